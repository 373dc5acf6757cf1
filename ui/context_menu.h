// The client area's context menu: the window's switches, palette, title and
// view, the UpSet plot's submenu of orders, bars, axes and colours, Reload, the copy
// commands and the About box. Built once per window from one table, so that
// another item is one more row; each item carries its command id, by which
// the window connects it to its slot, and the window sets each item's check
// mark and enabling from its state when the menu opens.
#pragma once

#include "model/settings.h"

#include <utility>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace quorv::ui {

struct ContextMenu {
    std::vector<QAction*> actions;  // in menu order, separators and the submenu's item included
    // The UpSet plot's submenu (owned by the window) and its items in order.
    QMenu* upsetMenu = nullptr;
    std::vector<QAction*> upsetActions;

    // The items of each one-of-a-kind choice, each radio-marked as one group,
    // with the value it chooses.
    std::vector<std::pair<QAction*, ViewKind>> views;
    std::vector<std::pair<QAction*, UpSetSort>> sorts;
    std::vector<std::pair<QAction*, UpSetRows>> rows;
    std::vector<std::pair<QAction*, int>> bars;  // kAllUpSetBars for "All Bars"

    // The item that sends a command id, in the menu or its submenu; null when none does.
    QAction* Item(int commandId) const;
    // Fills an empty menu with the items.
    void AddTo(QMenu& menu) const;
};

// The items, owned by the window and added to it, so that their shortcuts
// (F5 for "&Reload") work in it whether or not the menu is open.
ContextMenu BuildContextMenu(QWidget& window);

}  // namespace quorv::ui
