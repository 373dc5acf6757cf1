/*
 * Turns one constant table into the window's context menu. BuildContextMenu walks the table once,
 * gives each row an action, puts it in the main list or the UpSet submenu's list, and hands radio
 * rows to FileChoice, which records them with the value they choose. The command id stored as an
 * action's data is what Item later searches by. The Submenu row has to come before the first row
 * placed in the submenu, because the submenu is created when that row is reached.
 */
#include "ui/context_menu.h"

#include "res/resource.h"
#include "ui/main_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

#include <map>

namespace quorv::ui {

namespace {

enum class Check { None, Box, Choice, Submenu };  // Choice: one of its group's radio items
enum class Group { None, View, Sort, Rows, Bars };
enum class Where { Menu, UpSet };  // the menu itself, or the UpSet plot's submenu

// The fields from shortcut on have defaults, so a plain row gives just text, id and check. A row
// that needs a later field must spell out those before it.
struct ContextItem {
    const char* text;  // null: a separator
    int commandId;
    Check check;
    QKeyCombination shortcut = {};
    Where where = Where::Menu;
    Group group = Group::None;
    int value = 0;  // what a Choice item chooses in its group
};

// Fills the shortcut column in rows that set later fields; it equals the field's default, so the
// shortcut test in BuildContextMenu skips both alike.
constexpr QKeyCombination kNoShortcut{};

// Row order is menu order within each of the two lists. The macro only marks a text for
// translation; the lookup happens in BuildContextMenu under the same "ContextMenu" context, so the
// two context names must stay equal.
const ContextItem kContextItems[] = {
    {QT_TRANSLATE_NOOP("ContextMenu", "Show Set &Names"), res::ID_SHOW_SET_NAMES, Check::Box},
    {QT_TRANSLATE_NOOP("ContextMenu", "&Fit Labels"), res::ID_FIT_LABELS, Check::Box},
    {QT_TRANSLATE_NOOP("ContextMenu", "Co&lour-Blind-Safe Palette"), res::ID_SAFE_PALETTE, Check::Box},
    {QT_TRANSLATE_NOOP("ContextMenu", "&Title…"), res::ID_TITLE, Check::None},
    {nullptr, 0, Check::None},
    {QT_TRANSLATE_NOOP("ContextMenu", "&Diagram"), res::ID_DIAGRAM_VIEW, Check::Choice, kNoShortcut, Where::Menu,
     Group::View, static_cast<int>(ViewKind::Diagram)},
    {QT_TRANSLATE_NOOP("ContextMenu", "&Euler View"), res::ID_EULER_VIEW, Check::Choice, kNoShortcut, Where::Menu,
     Group::View, static_cast<int>(ViewKind::Euler)},
    {QT_TRANSLATE_NOOP("ContextMenu", "Up&Set View"), res::ID_UPSET_VIEW, Check::Choice, kNoShortcut, Where::Menu,
     Group::View, static_cast<int>(ViewKind::UpSet)},
    {QT_TRANSLATE_NOOP("ContextMenu", "C&ircles Only"), res::ID_EULER_CIRCLES, Check::Box},
    {QT_TRANSLATE_NOOP("ContextMenu", "UpSet &Options"), res::ID_UPSET_OPTIONS, Check::Submenu},
    {QT_TRANSLATE_NOOP("ContextMenu", "Bars by &Size"), res::ID_UPSET_SORT_SIZE, Check::Choice, kNoShortcut,
     Where::UpSet, Group::Sort, static_cast<int>(UpSetSort::Size)},
    {QT_TRANSLATE_NOOP("ContextMenu", "Bars by &Degree"), res::ID_UPSET_SORT_DEGREE, Check::Choice, kNoShortcut,
     Where::UpSet, Group::Sort, static_cast<int>(UpSetSort::Degree)},
    {QT_TRANSLATE_NOOP("ContextMenu", "Bars by S&ets"), res::ID_UPSET_SORT_SETS, Check::Choice, kNoShortcut,
     Where::UpSet, Group::Sort, static_cast<int>(UpSetSort::Sets)},
    {nullptr, 0, Check::None, kNoShortcut, Where::UpSet},
    {QT_TRANSLATE_NOOP("ContextMenu", "Sets in &File Order"), res::ID_UPSET_ROWS_FILE, Check::Choice, kNoShortcut,
     Where::UpSet, Group::Rows, static_cast<int>(UpSetRows::File)},
    {QT_TRANSLATE_NOOP("ContextMenu", "Sets by Si&ze"), res::ID_UPSET_ROWS_SIZE, Check::Choice, kNoShortcut,
     Where::UpSet, Group::Rows, static_cast<int>(UpSetRows::Size)},
    {nullptr, 0, Check::None, kNoShortcut, Where::UpSet},
    {QT_TRANSLATE_NOOP("ContextMenu", "&20 Bars"), res::ID_UPSET_BARS_20, Check::Choice, kNoShortcut, Where::UpSet,
     Group::Bars, 20},
    {QT_TRANSLATE_NOOP("ContextMenu", "&40 Bars"), res::ID_UPSET_BARS_40, Check::Choice, kNoShortcut, Where::UpSet,
     Group::Bars, 40},
    {QT_TRANSLATE_NOOP("ContextMenu", "&100 Bars"), res::ID_UPSET_BARS_100, Check::Choice, kNoShortcut, Where::UpSet,
     Group::Bars, 100},
    {QT_TRANSLATE_NOOP("ContextMenu", "&All Bars"), res::ID_UPSET_BARS_ALL, Check::Choice, kNoShortcut, Where::UpSet,
     Group::Bars, kAllUpSetBars},
    {nullptr, 0, Check::None, kNoShortcut, Where::UpSet},
    {QT_TRANSLATE_NOOP("ContextMenu", "Show Empty &Combinations"), res::ID_UPSET_EMPTY, Check::Box, kNoShortcut,
     Where::UpSet},
    {QT_TRANSLATE_NOOP("ContextMenu", "Show A&xes"), res::ID_UPSET_AXES, Check::Box, kNoShortcut, Where::UpSet},
    {QT_TRANSLATE_NOOP("ContextMenu", "Colour E&very Set"), res::ID_UPSET_COLOURS, Check::Box, kNoShortcut,
     Where::UpSet},
    {nullptr, 0, Check::None},
    {QT_TRANSLATE_NOOP("ContextMenu", "&Upper-case Items"), res::ID_UPPERCASE_ITEMS, Check::Box},
    {QT_TRANSLATE_NOOP("ContextMenu", "Strip &Blanks"), res::ID_STRIP_BLANKS, Check::Box},
    {QT_TRANSLATE_NOOP("ContextMenu", "&Header Row Names the Sets"), res::ID_NAMES_ROW, Check::Box},
    {QT_TRANSLATE_NOOP("ContextMenu", "&Reload"), res::ID_RELOAD, Check::None, QKeyCombination(Qt::Key_F5)},
    {nullptr, 0, Check::None},
    {QT_TRANSLATE_NOOP("ContextMenu", "&Copy Items"), res::ID_COPY_ITEMS, Check::None, QKeyCombination(Qt::CTRL | Qt::Key_C)},
    {QT_TRANSLATE_NOOP("ContextMenu", "Copy &Picture"), res::ID_COPY_PICTURE, Check::None},
    {QT_TRANSLATE_NOOP("ContextMenu", "Overlap &Statistics…"), res::ID_OVERLAP_STATISTICS, Check::None},
    {nullptr, 0, Check::None},
    {res::kAboutBoxText, res::IDM_ABOUTBOX, Check::None},
};

// Files a Choice item under its group, with the value it chooses.
void FileChoice(ContextMenu& menu, const ContextItem& item, QAction* action)
{
    // The cast turns the row's int back into its enum, so a row's group and value must belong
    // together: a value of UpSetRows in a Sort row would compile and choose a wrong order.
    switch (item.group) {
    case Group::View:
        menu.views.emplace_back(action, static_cast<ViewKind>(item.value));
        break;
    case Group::Sort:
        menu.sorts.emplace_back(action, static_cast<UpSetSort>(item.value));
        break;
    case Group::Rows:
        menu.rows.emplace_back(action, static_cast<UpSetRows>(item.value));
        break;
    case Group::Bars:
        menu.bars.emplace_back(action, item.value);
        break;
    // A Choice row that names no group ends up in none of the choice lists.
    case Group::None:
        break;
    }
}

}  // namespace

// Looks through the main list first, then the submenu's. Separators are passed over before their
// id is read, since they were never given one.
QAction* ContextMenu::Item(int commandId) const
{
    for (const std::vector<QAction*>* items : {&actions, &upsetActions})
        for (QAction* action : *items)
            if (!action->isSeparator() && CommandIdOf(action) == commandId)
                return action;
    return nullptr;
}

// The submenu comes along through its own menu action, which is one of these items; its entries
// were already put into it by BuildContextMenu and are not added here. QMenu takes no ownership of
// an added action, so the same items can fill a new menu each time.
void ContextMenu::AddTo(QMenu& menu) const
{
    for (QAction* action : actions)
        menu.addAction(action);
}

ContextMenu BuildContextMenu(QWidget& window)
{
    ContextMenu menu;
    // Exclusive: the choice made shows its radio mark and no other of its group does.
    std::map<Group, QActionGroup*> groups;
    for (const ContextItem& item : kContextItems) {
        QAction* action = nullptr;
        // A QMenu brings its own action, so this row creates none. It gets an id for Item to find,
        // but no check mark, shortcut or place among the window's own actions.
        if (item.check == Check::Submenu) {
            menu.upsetMenu = new QMenu(&window);
            menu.upsetMenu->setTitle(QCoreApplication::translate("ContextMenu", item.text));
            action = menu.upsetMenu->menuAction();
            action->setData(item.commandId);
        } else {
            action = new QAction(&window);
            // A null text must be tested before the translation below, which needs a real string.
            // Separators get no command id and are not added to the window.
            if (!item.text) {
                action->setSeparator(true);
            } else {
                action->setText(QCoreApplication::translate("ContextMenu", item.text));
                action->setData(item.commandId);
                // Box and Choice rows both become checkable; what makes a Choice a radio item is
                // the exclusive group it joins next.
                action->setCheckable(item.check != Check::None);
                if (item.check == Check::Choice) {
                    // The lookup inserts a null pointer for a group seen for the first time, and
                    // the reference lets the new group be stored in its place. The "&Diagram" row
                    // thus creates the View group, and the Euler and UpSet view rows join it.
                    QActionGroup*& group = groups[item.group];
                    if (!group) {
                        group = new QActionGroup(&window);
                        group->setExclusive(true);
                    }
                    group->addAction(action);
                    FileChoice(menu, item, action);
                }
                if (item.shortcut != kNoShortcut)
                    action->setShortcut(QKeySequence(item.shortcut));
                // A shortcut is live only for an action that belongs to a widget, so submenu
                // entries are added to the window here as well as to their menu.
                window.addAction(action);
            }
        }
        // Separators obey this column too, so one meant for the submenu must say Where::UpSet. The
        // submenu pointer is still null until the Submenu row has been handled.
        if (item.where == Where::UpSet) {
            menu.upsetMenu->addAction(action);
            menu.upsetActions.push_back(action);
        } else {
            menu.actions.push_back(action);
        }
    }
    return menu;
}

}  // namespace quorv::ui
