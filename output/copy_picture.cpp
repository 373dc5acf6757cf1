/*
 * Offers one recording to the clipboard in several formats at once, leaving the pasting program to
 * choose. PictureMimeData encodes the forms, and CopyPictureToClipboard hands the result over only
 * when there is a recording.
 */
#include "output/copy_picture.h"

#include "output/picture_files.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace quorv {

std::unique_ptr<QMimeData> PictureMimeData(const Metafile& emf)
{
    if (emf.isNull())
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    const QByteArray png = EncodePicturePng(emf);
    if (!png.isEmpty())
        data->setData(QString::fromLatin1(kPngMimeType), png);
    const QByteArray svg = EncodePictureSvg(emf);
    if (!svg.isEmpty())
        data->setData(QString::fromLatin1(kSvgMimeType), svg);
    const auto bytes = emf.bytes();
    // This constructor copies the recording's bytes, so the clipboard data stays valid after emf
    // is gone; both names share the one copy.
    const QByteArray emfBytes(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    data->setData(QString::fromLatin1(kEmfMimeType), emfBytes);
    data->setData(QString::fromLatin1(kOfficeEmfMimeType), emfBytes);
    return data;
}

bool CopyPictureToClipboard(const Metafile& emf)
{
    std::unique_ptr<QMimeData> data = PictureMimeData(emf);
    if (!data)
        return false;
    QGuiApplication::clipboard()->setMimeData(data.release());  // the clipboard takes it over
    return true;
}

}  // namespace quorv
