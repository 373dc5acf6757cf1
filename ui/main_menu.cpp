/*
 * Builds the menu bar and ties its commands to numeric ids. WithId stores the id in the action's
 * data and CommandIdOf reads it back, so that callers can work with ids alone. WaitsForLoad and
 * DisplayModeForCommand then classify such an id without needing the menu.
 */
#include "ui/main_menu.h"

#include "model/settings.h"
#include "res/resource.h"

#include <QAction>
#include <QCoreApplication>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace quorv::ui {

namespace {

QAction* WithId(QAction* action, int commandId)
{
    action->setData(commandId);
    return action;
}

// Needs menu.displayMode and menu.displayModeGroup to exist, so BuildMainMenu creates both before
// the first mode item.
QAction* AddModeItem(MainMenu& menu, const QString& text, int commandId)
{
    QAction* action = WithId(menu.displayMode->addAction(text), commandId);
    action->setCheckable(true);
    menu.displayModeGroup->addAction(action);
    return action;
}

}  // namespace

MainMenu BuildMainMenu(QMenuBar& bar)
{
    MainMenu menu;
    menu.load = WithId(bar.addAction(QCoreApplication::translate("MainMenu", "&Load")), res::ID_LOAD);

    menu.displayMode = bar.addMenu(QCoreApplication::translate("MainMenu", "Display Mode"));
    // Owned by the menu, and so deleted with it.
    menu.displayModeGroup = new QActionGroup(menu.displayMode);
    menu.displayModeGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    menu.totalNumber = AddModeItem(menu, QCoreApplication::translate("MainMenu", "Total Number"), res::ID_DISPLAYMODE_TOTALNUMBER);
    menu.text = AddModeItem(menu, QCoreApplication::translate("MainMenu", "Text"), res::ID_DISPLAYMODE_TEXT);
    menu.sequenceNumber = AddModeItem(menu, QCoreApplication::translate("MainMenu", "Sequence Number"), res::ID_DISPLAYMODE_SEQUENCENUMBER);
    // An exclusive group checks nothing by itself; this sets the mode shown at the start.
    menu.totalNumber->setChecked(true);

    menu.saveAs = WithId(bar.addAction(QCoreApplication::translate("MainMenu", "Save &as")), res::ID_SAVEAS);
    menu.exportDiagram = WithId(bar.addAction(QCoreApplication::translate("MainMenu", "&Export")), res::ID_EXPORT);
    menu.exit = WithId(bar.addAction(QCoreApplication::translate("MainMenu", "E&xit")), res::IDCANCEL);
    return menu;
}

int CommandIdOf(const QAction* action)
{
    // An action without data gives 0 as well, since an empty QVariant converts to 0.
    return action ? action->data().toInt() : 0;
}

// Ids not listed give false, as the display modes and Exit do, so a new command that must wait has
// to be added here.
bool WaitsForLoad(int commandId)
{
    switch (commandId) {
    case res::ID_LOAD:
    case res::ID_SAVEAS:
    case res::ID_EXPORT:
    case res::ID_UPPERCASE_ITEMS:
    case res::ID_STRIP_BLANKS:
    case res::ID_NAMES_ROW:
    case res::ID_UPSET_VIEW:
    case res::ID_DIAGRAM_VIEW:
    case res::ID_EULER_VIEW:
    case res::ID_EULER_CIRCLES:
    case res::ID_RELOAD:
    case res::ID_COPY_ITEMS:
    case res::ID_COPY_PICTURE:
    case res::ID_OVERLAP_STATISTICS:
        return true;
    default:
        return false;
    }
}

int DisplayModeForCommand(int commandId)
{
    if (commandId == res::ID_DISPLAYMODE_TOTALNUMBER)
        return DisplayTotalNumber;
    if (commandId == res::ID_DISPLAYMODE_SEQUENCENUMBER)
        return DisplaySequenceNumber;
    // Any id but the two above ends here, not just the Text command's, so callers should pass
    // display mode ids only.
    return DisplayText;
}

}  // namespace quorv::ui
