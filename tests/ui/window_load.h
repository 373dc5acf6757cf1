// Loads in the main window run in the background: tests that load wait here
// until the outcome has been shown, and compare what a load left behind.
#pragma once

#include "model/document.h"
#include "model/set_model.h"
#include "platform/workbook/cell_block.h"
#include "scripted_prompts.h"
#include "ui/context_menu.h"
#include "ui/main_menu.h"
#include "ui/quorva_dlg.h"

#include <QAction>
#include <QTest>

#include <string>
#include <vector>

// The window's action that sends a command id, in its menu bar or its
// context menu; null for none.
inline QAction* CommandAction(const CQuorvADlg& dlg, int commandId)
{
    const quorv::ui::MainMenu& menu = dlg.Menu();
    for (QAction* action : {menu.load, menu.totalNumber, menu.text, menu.sequenceNumber, menu.saveAs,
                            menu.exportDiagram, menu.exit})
        if (quorv::ui::CommandIdOf(action) == commandId)
            return action;
    return dlg.ContextMenuItems().Item(commandId);
}

// Triggers the action of a command id as its menu item or key would; false
// when the window has no such action.
inline bool Trigger(CQuorvADlg& dlg, int commandId)
{
    QAction* action = CommandAction(dlg, commandId);
    if (!action)
        return false;
    action->trigger();
    return true;
}

// The set count of the last load: 0 before any (or for none), 7 after "Too
// many sets!" of the diagram.
inline int SetCountOf(const CQuorvADlg& dlg)
{
    return dlg.CurrentDocument() ? dlg.CurrentDocument()->setCount : 0;
}

// The picture is laid out in the drawing area, its tips placed.
inline bool PicturePlaced(const CQuorvADlg& dlg)
{
    return !dlg.Drawing()->PictureRect().isEmpty();
}

// False when the load has not ended within a minute (a hung load).
inline bool WaitForLoad(CQuorvADlg& dlg)
{
    return QTest::qWaitFor([&dlg] { return !dlg.IsLoading(); }, 60000);
}

// What a load leaves behind that the user sees or a later command uses: the
// picture, the tool tips, the messages, the listings offered, the document's regions.
struct Seen {
    int setCount = 0;
    QStringList tips;
    std::vector<std::uint8_t> picture;
    QStringList messages;
    int listingsOpened = 0;
    std::vector<std::string> model;  // count and text of every position of the document's regions

    bool operator==(const Seen&) const = default;
};

// A block's size and its text cells, as "row,column=text", to compare two reads.
inline std::vector<std::string> CellsOf(const quorv::CellBlock& block)
{
    std::vector<std::string> cells{std::to_string(block.rows) + "x" + std::to_string(block.cols)};
    for (int r = 0; r < block.rows; ++r)
        for (int c = 0; c < block.cols; ++c)
            if (const auto text = block.at(r, c))
                cells.push_back(std::to_string(r) + "," + std::to_string(c) + "=" + std::string(*text));
    return cells;
}

// Count and text of every position of a document's regions; none without.
inline std::vector<std::string> RegionsOf(const std::shared_ptr<const quorv::Document>& document)
{
    std::vector<std::string> model;
    if (!document || !document->regions)
        return model;
    for (std::size_t p = 0; p < quorv::kRegionSlots; ++p)
        model.push_back(std::to_string(document->regions->counts[p]) + ":" + document->regions->texts[p]);
    return model;
}

inline Seen SeenIn(const CQuorvADlg& dlg, const PromptLog& log)
{
    Seen seen;
    seen.setCount = SetCountOf(dlg);
    const quorv::ui::RegionToolTips& tips = dlg.Drawing()->Tips();
    for (int id = 1; id < quorv::kRegionSlots; ++id)
        if (tips.HasTool(id))
            seen.tips.append(QString::number(id) + u'=' + tips.ToolHeading(id) + u'|' + tips.ToolText(id));
    const auto bytes = dlg.Drawing()->Picture().bytes();
    seen.picture.assign(bytes.begin(), bytes.end());
    for (const PromptLog::Message& m : log.messages)
        seen.messages.append(QString::number(m.icon) + u':' + m.text);
    seen.listingsOpened = static_cast<int>(log.opened.size());
    seen.model = RegionsOf(dlg.CurrentDocument());
    return seen;
}
