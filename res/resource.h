// The program's fixed texts and numbers: the command ids its menus' items
// carry, the dialog results, the window's and the About box's caption and
// size, the messages and the icon. Used by the application start-up (app/)
// and the main window and About box (ui/).
#pragma once

#include <QtGlobal>

namespace quorv::res {

// Dialog results and commands of the dialog keys (Enter, Esc / "E&xit").
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Context-menu entry that opens the About box.
inline constexpr int IDM_ABOUTBOX = 0x0010;

inline constexpr int ID_LOAD = 32777;
inline constexpr int ID_DISPLAYMODE_TOTALNUMBER = 32779;
inline constexpr int ID_DISPLAYMODE_TEXT = 32780;
inline constexpr int ID_DISPLAYMODE_SEQUENCENUMBER = 32781;
inline constexpr int ID_UPPERCASE_ITEMS = 32782;
inline constexpr int ID_STRIP_BLANKS = 32783;
inline constexpr int ID_SAVEAS = 32786;
inline constexpr int ID_EXPORT = 32789;

// Commands of the client area's context menu beyond the menu bar's.
inline constexpr int ID_SHOW_SET_NAMES = 32800;
inline constexpr int ID_RELOAD = 32801;
inline constexpr int ID_COPY_ITEMS = 32802;
inline constexpr int ID_COPY_PICTURE = 32803;
inline constexpr int ID_UPSET_VIEW = 32804;
inline constexpr int ID_DIAGRAM_VIEW = 32805;
inline constexpr int ID_EULER_VIEW = 32806;
inline constexpr int ID_EULER_CIRCLES = 32807;
// Row 1 only names the sets: a matching switch of its own, read by the load.
inline constexpr int ID_NAMES_ROW = 32808;
inline constexpr int ID_FIT_LABELS = 32810;
inline constexpr int ID_OVERLAP_STATISTICS = 32820;
inline constexpr int ID_SAFE_PALETTE = 32830;
inline constexpr int ID_TITLE = 32831;
// The UpSet plot's submenu and its choices.
inline constexpr int ID_UPSET_OPTIONS = 32840;
inline constexpr int ID_UPSET_SORT_SIZE = 32841;
inline constexpr int ID_UPSET_SORT_DEGREE = 32842;
inline constexpr int ID_UPSET_SORT_SETS = 32843;
inline constexpr int ID_UPSET_ROWS_FILE = 32844;
inline constexpr int ID_UPSET_ROWS_SIZE = 32845;
inline constexpr int ID_UPSET_BARS_20 = 32846;
inline constexpr int ID_UPSET_BARS_40 = 32847;
inline constexpr int ID_UPSET_BARS_100 = 32848;
inline constexpr int ID_UPSET_BARS_ALL = 32849;
inline constexpr int ID_UPSET_EMPTY = 32850;
inline constexpr int ID_UPSET_AXES = 32851;
inline constexpr int ID_UPSET_COLOURS = 32852;

// The window shows these through QCoreApplication::translate with the
// context given here; the English text is the source.
// Started for an automation client ("-Embedding"), without a session bus to serve it on.
inline constexpr const char* kAutomationStartFailedText = QT_TRANSLATE_NOOP(
    "Quorv", "Quorv was started for an automation client but cannot reach the session bus, so the client cannot use it.");
inline constexpr const char* kAboutBoxText = QT_TRANSLATE_NOOP("ContextMenu", "&About Quorv...");

// Main window: caption with its trailing blank, size in dialog units of an
// 8-point dialog font.
inline constexpr const char* kMainCaption = QT_TRANSLATE_NOOP("Quorv", "Quorv Diagram ");
inline constexpr int kMainWidthDlu = 472;
inline constexpr int kMainHeightDlu = 333;
inline constexpr int kDialogFontPoints = 8;

// About box.
inline constexpr const char* kAboutCaption = QT_TRANSLATE_NOOP("Quorv", "About QuorvA");
inline constexpr const char* kAboutVersionText = QT_TRANSLATE_NOOP("Quorv", "QuorvA Version 1.1");
inline constexpr int kAboutWidthDlu = 235;
inline constexpr int kAboutHeightDlu = 55;

// Fixed messages of the main window's commands.
inline constexpr const char* kTooManySetsText = QT_TRANSLATE_NOOP("Quorv", "Too many sets!");
// Under it, when the diagram refused: where more sets can be drawn.
inline constexpr const char* kTooManySetsHint =
    QT_TRANSLATE_NOOP("Quorv", "UpSet View, in the right-click menu, draws up to 64 sets.");

// Painted in the empty window, before any diagram: what to do on one line, how
// the workbook is laid out on the next, so neither breaks mid-thought.
inline constexpr const char* kEmptyWindowHint = QT_TRANSLATE_NOOP(
    "Quorv", "Load a workbook (Alt+L) or drop one here\nOne list per column, its name in the top cell");

// The program's icon, compiled in from res/quorv.qrc.
inline constexpr const char* kAppIconPath = ":/quorv/quorv.svg";

}  // namespace quorv::res
