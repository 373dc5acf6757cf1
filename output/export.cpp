/*
 * Turns a recording into a one-slide presentation and starts the desktop's program on it.
 * ExportDiagram checks the picture, then the program, and only then creates a folder, so the first
 * two refusals leave nothing on disk. Messages, the program start and the folder's location come
 * through ExportSeams; the overload without seams fills in the desktop's own.
 */
#include "output/export.h"

#include "platform/presentation/pptx_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace quorv {

namespace {

bool HasPicture(const Metafile& emf)
{
    // A recording can exist and still have no area; both callers treat that as having no image.
    return !emf.isNull() && emf.widthPx() > 0 && emf.heightPx() > 0;
}

QString PrivateFolderRoot(const QString& requested)
{
    if (!requested.isEmpty())
        return requested;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

}  // namespace

std::optional<std::string> WritePresentationFile(const Metafile& emf, const std::string& path)
{
    if (!HasPicture(emf))
        return std::string(kNoImageMessage);
    pptx::PictureSlide slide;
    slide.emf = emf.bytes();
    // The frame is given in EMU: left, top, width and height, each converted from points.
    slide.frame = {kPictureLeftPt * pptx::kEmuPerPoint, kPictureTopPt * pptx::kEmuPerPoint,
                   kPictureWidthPt * pptx::kEmuPerPoint, kPictureHeightPt * pptx::kEmuPerPoint};
    return pptx::WritePictureSlidePptx(path, slide);
}

ExportSeams DesktopExportSeams()
{
    return {DesktopPresentationOpener(), ShowWarningMessage, QString()};
}

ExportOutcome ExportDiagram(QWidget* parent, const Metafile& emf, const ExportSeams& seams)
{
    if (!HasPicture(emf)) {
        seams.showMessage(parent, QCoreApplication::translate("Output", kNoImageMessage));
        return {ExportResult::NoImage, {}};
    }
    if (!seams.opener.hasDefaultApplication()) {
        seams.showMessage(parent, QCoreApplication::translate("Output", kNoPresentationProgramMessage));
        return {ExportResult::NoApplication, {}};
    }

    // QTemporaryDir makes the folder 0700 under an unpredictable name. It is
    // removed on every failure below and kept once the presentation program
    // has been started on the file inside.
    const QString root = PrivateFolderRoot(seams.folderRoot);
    QTemporaryDir folder(QDir(root).filePath(QStringLiteral("quorv-export-XXXXXX")));
    if (!folder.isValid()) {
        seams.showMessage(parent, QCoreApplication::translate("Output", "Cannot create a private folder in \"%1\": %2.")
                                      .arg(root, folder.errorString()));
        return {ExportResult::WriteFailed, {}};
    }
    const QString path = folder.filePath(QStringLiteral("quorv-diagram.pptx"));
    if (const auto error = WritePresentationFile(emf, path.toStdString())) {
        seams.showMessage(parent, QString::fromStdString(*error));
        return {ExportResult::WriteFailed, {}};
    }
    // Narrows the file to 0600 once it is written; the 0700 folder already keeps other users out
    // in the meantime.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // A default application was named earlier, yet starting it can still fail; the folder then
    // goes, together with the written file.
    if (!seams.opener.open(path)) {
        seams.showMessage(parent, QCoreApplication::translate("Output", kNoPresentationProgramMessage));
        return {ExportResult::NoApplication, {}};
    }
    // Has to come after open succeeds: the program may still be reading the file after this
    // function returns, when the destructor would otherwise delete the folder.
    folder.setAutoRemove(false);
    return {ExportResult::Opened, path};
}

void ExportDiagram(QWidget* parent, const Metafile& emf)
{
    ExportDiagram(parent, emf, DesktopExportSeams());
}

}  // namespace quorv
