// The main window's menu bar: "&Load", the "Display Mode" popup with its radio
// group, "Save &as", "&Export", "E&xit". Each item carries its command id, the
// menu's own numbering; the window connects each item to its slot.
#pragma once

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

namespace quorv::ui {

struct MainMenu {
    QAction* load = nullptr;
    QMenu* displayMode = nullptr;
    QActionGroup* displayModeGroup = nullptr;
    QAction* totalNumber = nullptr;
    QAction* text = nullptr;
    QAction* sequenceNumber = nullptr;
    QAction* saveAs = nullptr;
    QAction* exportDiagram = nullptr;
    QAction* exit = nullptr;
};

// Fills an empty menu bar; "Total Number" starts marked.
MainMenu BuildMainMenu(QMenuBar& bar);

// The command id an item sends; 0 for an action without one.
int CommandIdOf(const QAction* action);

// Commands that wait while a load runs: those that start a load, change how
// it matches items or which view it tallies for, or save, export or copy the
// picture or a region's items.
// Display modes and set names do not wait: they record again from the model
// in place, which a load only replaces when it has finished.
bool WaitsForLoad(int commandId);

// Display mode chosen by a command of the range 32779..32781: "Total Number"
// gives 0, "Sequence Number" 2, and every other id 1 ("Text").
int DisplayModeForCommand(int commandId);

}  // namespace quorv::ui
