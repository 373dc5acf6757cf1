// The output commands' fixed messages and the message box that shows them
// (exclamation icon, one OK button, the program's name as caption).
// Used by "Save as" and "Export" as the default of their message seam.
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class QWidget;

namespace quorv {

// Shown when a command needs a recording and none has been made yet.
// Shown translated (context "Output") by the window.
inline constexpr char kNoImageMessage[] = QT_TRANSLATE_NOOP("Output", "No image");

// The title of every message box of the program, whatever its executable is called.
inline constexpr char kMessageCaption[] = "Quorv";

using ShowMessageFn = std::function<void(QWidget* parent, const QString& text)>;

void ShowWarningMessage(QWidget* parent, const QString& text);

}  // namespace quorv
