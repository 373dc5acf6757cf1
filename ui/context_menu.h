// The client area's context menu: the window's switches and view, Reload, the copy
// commands and the About box. Built once per window from one table, so that
// another item is one more row; the window sets each item's check mark and
// enabling from its state when the menu opens.
#pragma once

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace quorv::ui {

struct ContextMenu {
    std::vector<QAction*> actions;  // in menu order, separators included

    // The item that sends a command id; null when none does.
    QAction* Item(int commandId) const;
    // Fills an empty menu with the items.
    void AddTo(QMenu& menu) const;
};

// The items, owned by the window and added to it, so that their shortcuts
// (F5 for "&Reload") work in it whether or not the menu is open. Each item
// sends its command id to onCommand.
ContextMenu BuildContextMenu(QWidget& window, std::function<void(int)> onCommand);

}  // namespace quorv::ui
