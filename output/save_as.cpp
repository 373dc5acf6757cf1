/*
 * Asks for a path, settles its extension and has the recording copied there. SaveDiagramAs reaches
 * the dialog and the message box only through SaveAsSeams, which DesktopSaveAsSeams fills with the
 * real ones. Cancelling ends it silently; a missing recording or a failed copy is shown to the
 * user.
 */
#include "output/save_as.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace quorv {

QString WithEmfExtension(const QString& path)
{
    static const QString kExtension = QStringLiteral(".EMF");
    // A path shorter than four characters is compared whole, so it simply gets the extension.
    if (path.right(kExtension.size()).toUpper() == kExtension)
        return path;
    return path + kExtension;
}

QStringList SaveDialogNameFilters()
{
    return {QCoreApplication::translate("Output", "enhanced metafile format graphics (*.emf)"),
            QCoreApplication::translate("Output", "All Files (*.*)")};
}

void ConfigureSaveDialog(QFileDialog& dialog)
{
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog adds this to a name typed without a suffix, so its overwrite question covers
    // "diagram.EMF" and WithEmfExtension then leaves the name alone.
    dialog.setDefaultSuffix(QStringLiteral("EMF"));
    dialog.setNameFilters(SaveDialogNameFilters());
    // The dialog's own overwrite question covers the name it returns; a
    // ".EMF" appended afterwards is written without asking again.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.selectFile(QStringLiteral("quorv"));
}

SaveAsSeams DesktopSaveAsSeams()
{
    SaveAsSeams seams;
    seams.askPath = [](QWidget* parent) -> std::optional<QString> {
        QFileDialog dialog(parent);
        ConfigureSaveDialog(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    };
    seams.showMessage = ShowWarningMessage;
    return seams;
}

SaveResult SaveDiagramAs(QWidget* parent, const Metafile& emf, const SaveAsSeams& seams)
{
    const std::optional<QString> chosen = seams.askPath(parent);
    if (!chosen || chosen->isEmpty())
        return SaveResult::Cancelled;
    // Tested after the dialog, so cancelling without a recording brings up no message.
    if (emf.isNull()) {
        seams.showMessage(parent, QCoreApplication::translate("Output", kNoImageMessage));
        return SaveResult::NoImage;
    }
    if (const auto error = emf.copyTo(WithEmfExtension(*chosen).toStdString())) {
        seams.showMessage(parent, QString::fromStdString(*error));
        return SaveResult::WriteFailed;
    }
    return SaveResult::Saved;
}

void SaveDiagramAs(QWidget* parent, const Metafile& emf)
{
    SaveDiagramAs(parent, emf, DesktopSaveAsSeams());
}

}  // namespace quorv
