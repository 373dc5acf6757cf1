/*
 * Picks one of two Qt devices at construction and sends each later call to it, so exactly one of
 * the pointers is set for the object's lifetime.
 */
#include "base/output_file.h"

#include "base/in_place_target.h"

namespace quorv {

OutputFile::OutputFile(const QString& path)
{
    if (IsInPlaceTarget(path.toStdString()))
        m_inPlace = std::make_unique<QFile>(path);
    else
        m_replacing = std::make_unique<QSaveFile>(path);
}

bool OutputFile::open(QIODevice::OpenMode mode)
{
    return device().open(mode);
}

QFileDevice& OutputFile::device()
{
    if (m_inPlace)
        return *m_inPlace;
    return *m_replacing;
}

bool OutputFile::commit()
{
    if (m_replacing)
        return m_replacing->commit();
    // A write error is sticky on the device; the flush shows one still buffered.
    const bool written = m_inPlace->isOpen() && m_inPlace->flush() && m_inPlace->error() == QFileDevice::NoError;
    // The outcome is taken before closing, which can reset the error, and the error is read once
    // more afterwards because closing can fail too.
    m_inPlace->close();
    return written && m_inPlace->error() == QFileDevice::NoError;
}

QString OutputFile::errorString() const
{
    if (m_inPlace)
        return m_inPlace->errorString();
    return m_replacing->errorString();
}

}  // namespace quorv
