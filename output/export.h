// "Export": writes the latest recording into a new one-slide presentation
// and opens it in the desktop's presentation program. The main window's
// "&Export" command calls ExportDiagram(parent, emf); the command line's
// --pptx calls WritePresentationFile.
#pragma once

#include "output/presentation_opener.h"
#include "output/user_message.h"
#include "platform/metafile/metafile.h"

#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace quorv {

// Where the picture goes on the 720 x 540 pt slide, in points.
inline constexpr int kPictureLeftPt = 0;
inline constexpr int kPictureTopPt = 0;
inline constexpr int kPictureWidthPt = 718;
inline constexpr int kPictureHeightPt = 514;

// Shown (context "Output") when no program takes the presentation.
inline constexpr char kNoPresentationProgramMessage[] = QT_TRANSLATE_NOOP(
    "Output", "No program is set up to open presentations (.pptx files), so the slide cannot be shown.");

// Writes a presentation holding emf on its one slide to path. Returns an
// error sentence ("No image" before any recording), or nothing on success.
std::optional<std::string> WritePresentationFile(const Metafile& emf, const std::string& path);

struct ExportSeams {
    PresentationOpener opener;
    ShowMessageFn showMessage;
    // Folder that receives the private export folder; empty means the
    // user's runtime folder, or the temp folder when there is none.
    QString folderRoot;
};

ExportSeams DesktopExportSeams();

enum class ExportResult { NoImage, NoApplication, WriteFailed, Opened };

struct ExportOutcome {
    ExportResult result = ExportResult::NoImage;
    QString path;  // the presentation handed to the desktop, when Opened
};

// Before any recording: "No image", nothing started or written. Without a
// presentation program: kNoPresentationProgramMessage and nothing else. Otherwise
// the presentation goes to a new file (0600) in a new private (0700) folder
// that is kept for the program that opens it.
ExportOutcome ExportDiagram(QWidget* parent, const Metafile& emf, const ExportSeams& seams);
void ExportDiagram(QWidget* parent, const Metafile& emf);

}  // namespace quorv
