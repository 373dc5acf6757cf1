// "Save as": writes the latest recording, byte for byte, to an enhanced
// metafile the user names. The main window's "Save &as" command calls
// SaveDiagramAs(parent, emf); the dialog and the message box sit behind
// SaveAsSeams so tests run without either.
#pragma once

#include "output/user_message.h"
#include "platform/metafile/metafile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

namespace quorv {

// Appends ".EMF" unless the path's last four characters already spell it
// in any letter case: "diagram" -> "diagram.EMF", "diagram.Emf" stays,
// "diagram.png" -> "diagram.png.EMF".
QString WithEmfExtension(const QString& path);

// The save dialog's settings: save mode, default suffix "EMF", initial name
// "quorv", the overwrite question, and the two filters below.
QStringList SaveDialogNameFilters();
void ConfigureSaveDialog(QFileDialog& dialog);

struct SaveAsSeams {
    // The full path chosen in the save dialog, or nothing when cancelled.
    std::function<std::optional<QString>(QWidget* parent)> askPath;
    ShowMessageFn showMessage;
};

// A modal QFileDialog set up by ConfigureSaveDialog, and ShowWarningMessage.
SaveAsSeams DesktopSaveAsSeams();

enum class SaveResult { Cancelled, NoImage, WriteFailed, Saved };

// Asks for a path, then writes emf there through a temporary file and a
// rename. Before any recording it says "No image" and writes nothing; a
// failed write is reported with the path and the reason, and an existing
// file at the path is left as it was.
SaveResult SaveDiagramAs(QWidget* parent, const Metafile& emf, const SaveAsSeams& seams);
void SaveDiagramAs(QWidget* parent, const Metafile& emf);

}  // namespace quorv
