#include "ui/context_menu.h"

#include "res/resource.h"
#include "ui/main_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

namespace quorv::ui {

namespace {

enum class Check { None, Box, ViewChoice };  // ViewChoice: one of the radio group of views

struct ContextItem {
    const char* text;  // null: a separator
    int commandId;
    Check check;
    QKeyCombination shortcut;
    ViewKind view = ViewKind::Diagram;  // the view a ViewChoice item chooses
};

constexpr QKeyCombination kNoShortcut{};

const ContextItem kContextItems[] = {
    {QT_TRANSLATE_NOOP("ContextMenu", "Show Set &Names"), res::ID_SHOW_SET_NAMES, Check::Box, kNoShortcut},
    {QT_TRANSLATE_NOOP("ContextMenu", "&Fit Labels"), res::ID_FIT_LABELS, Check::Box, kNoShortcut},
    {nullptr, 0, Check::None, kNoShortcut},
    {QT_TRANSLATE_NOOP("ContextMenu", "&Diagram"), res::ID_DIAGRAM_VIEW, Check::ViewChoice, kNoShortcut, ViewKind::Diagram},
    {QT_TRANSLATE_NOOP("ContextMenu", "&Euler View"), res::ID_EULER_VIEW, Check::ViewChoice, kNoShortcut, ViewKind::Euler},
    {QT_TRANSLATE_NOOP("ContextMenu", "Up&Set View"), res::ID_UPSET_VIEW, Check::ViewChoice, kNoShortcut, ViewKind::UpSet},
    {QT_TRANSLATE_NOOP("ContextMenu", "C&ircles Only"), res::ID_EULER_CIRCLES, Check::Box, kNoShortcut},
    {nullptr, 0, Check::None, kNoShortcut},
    {QT_TRANSLATE_NOOP("ContextMenu", "&Upper-case Items"), res::ID_UPPERCASE_ITEMS, Check::Box, kNoShortcut},
    {QT_TRANSLATE_NOOP("ContextMenu", "Strip &Blanks"), res::ID_STRIP_BLANKS, Check::Box, kNoShortcut},
    {QT_TRANSLATE_NOOP("ContextMenu", "&Reload"), res::ID_RELOAD, Check::None, QKeyCombination(Qt::Key_F5)},
    {nullptr, 0, Check::None, kNoShortcut},
    {QT_TRANSLATE_NOOP("ContextMenu", "&Copy Items"), res::ID_COPY_ITEMS, Check::None, QKeyCombination(Qt::CTRL | Qt::Key_C)},
    {QT_TRANSLATE_NOOP("ContextMenu", "Copy &Picture"), res::ID_COPY_PICTURE, Check::None, kNoShortcut},
    {QT_TRANSLATE_NOOP("ContextMenu", "Overlap &Statistics…"), res::ID_OVERLAP_STATISTICS, Check::None, kNoShortcut},
    {nullptr, 0, Check::None, kNoShortcut},
    {res::kAboutBoxText, res::IDM_ABOUTBOX, Check::None, kNoShortcut},
};

}  // namespace

QAction* ContextMenu::Item(int commandId) const
{
    for (QAction* action : actions)
        if (!action->isSeparator() && CommandIdOf(action) == commandId)
            return action;
    return nullptr;
}

void ContextMenu::AddTo(QMenu& menu) const
{
    for (QAction* action : actions)
        menu.addAction(action);
}

ContextMenu BuildContextMenu(QWidget& window)
{
    ContextMenu menu;
    // Exclusive: the view chosen shows its radio mark and no other does.
    auto* views = new QActionGroup(&window);
    views->setExclusive(true);
    for (const ContextItem& item : kContextItems) {
        auto* action = new QAction(&window);
        if (!item.text) {
            action->setSeparator(true);
        } else {
            action->setText(QCoreApplication::translate("ContextMenu", item.text));
            action->setData(item.commandId);
            action->setCheckable(item.check != Check::None);
            if (item.check == Check::ViewChoice) {
                views->addAction(action);
                menu.views.emplace_back(action, item.view);
            }
            if (item.shortcut != kNoShortcut)
                action->setShortcut(QKeySequence(item.shortcut));
            window.addAction(action);
        }
        menu.actions.push_back(action);
    }
    return menu;
}

}  // namespace quorv::ui
