// A named output written through Qt's devices: into a temporary file beside
// the target that replaces it only once complete (a failure leaves an
// existing file as it was, a new file gets the user's usual mode, a replaced
// one keeps its own), or, for a device or a pipe, straight into the target.
#pragma once

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <memory>

namespace quorv {

class OutputFile {
public:
    explicit OutputFile(const QString& path);

    bool open(QIODevice::OpenMode mode);
    // What the output is written into; valid for the object's lifetime.
    QFileDevice& device();
    // Puts the written output in place; false when any write failed.
    bool commit();
    QString errorString() const;

private:
    std::unique_ptr<QSaveFile> m_replacing;
    std::unique_ptr<QFile> m_inPlace;
};

}  // namespace quorv
