#include "ui/context_menu.h"

#include "res/resource.h"
#include "ui/main_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

namespace quorv::ui {

namespace {

struct ContextItem {
    const char* text;  // null: a separator
    int commandId;
    bool checkable;
    QKeyCombination shortcut;
};

constexpr QKeyCombination kNoShortcut{};

const ContextItem kContextItems[] = {
    {QT_TRANSLATE_NOOP("ContextMenu", "Show Set &Names"), res::ID_SHOW_SET_NAMES, true, kNoShortcut},
    {QT_TRANSLATE_NOOP("ContextMenu", "&Fit Labels"), res::ID_FIT_LABELS, true, kNoShortcut},
    {QT_TRANSLATE_NOOP("ContextMenu", "Up&Set View"), res::ID_UPSET_VIEW, true, kNoShortcut},
    {nullptr, 0, false, kNoShortcut},
    {QT_TRANSLATE_NOOP("ContextMenu", "&Upper-case Items"), res::ID_UPPERCASE_ITEMS, true, kNoShortcut},
    {QT_TRANSLATE_NOOP("ContextMenu", "Strip &Blanks"), res::ID_STRIP_BLANKS, true, kNoShortcut},
    {QT_TRANSLATE_NOOP("ContextMenu", "&Reload"), res::ID_RELOAD, false, QKeyCombination(Qt::Key_F5)},
    {nullptr, 0, false, kNoShortcut},
    {QT_TRANSLATE_NOOP("ContextMenu", "&Copy Items"), res::ID_COPY_ITEMS, false, QKeyCombination(Qt::CTRL | Qt::Key_C)},
    {QT_TRANSLATE_NOOP("ContextMenu", "Copy &Picture"), res::ID_COPY_PICTURE, false, kNoShortcut},
    {QT_TRANSLATE_NOOP("ContextMenu", "Overlap &Statistics…"), res::ID_OVERLAP_STATISTICS, false, kNoShortcut},
    {nullptr, 0, false, kNoShortcut},
    {res::kAboutBoxText, res::IDM_ABOUTBOX, false, kNoShortcut},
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

ContextMenu BuildContextMenu(QWidget& window, std::function<void(int)> onCommand)
{
    ContextMenu menu;
    for (const ContextItem& item : kContextItems) {
        auto* action = new QAction(&window);
        if (!item.text) {
            action->setSeparator(true);
        } else {
            action->setText(QCoreApplication::translate("ContextMenu", item.text));
            action->setData(item.commandId);
            action->setCheckable(item.checkable);
            if (item.shortcut != kNoShortcut)
                action->setShortcut(QKeySequence(item.shortcut));
            QObject::connect(action, &QAction::triggered, &window,
                             [onCommand, id = item.commandId] { onCommand(id); });
            window.addAction(action);
        }
        menu.actions.push_back(action);
    }
    return menu;
}

}  // namespace quorv::ui
