// Loads in the main window run in the background: tests that load wait here
// until the outcome has been shown, and compare what a load left behind.
#pragma once

#include "model/document.h"
#include "model/set_model.h"
#include "platform/workbook/cell_block.h"
#include "scripted_prompts.h"
#include "ui/quorva_dlg.h"

#include <QTest>

#include <string>
#include <vector>

// False when the load has not ended within a minute (a hung load).
inline bool WaitForLoad(CQuorvADlg& dlg)
{
    return QTest::qWaitFor([&dlg] { return !dlg.IsLoading(); }, 60000);
}

// What a load leaves behind that the user sees or a later command uses: the
// picture, the tool tips, the messages, the listings offered, the document's regions.
struct Seen {
    int setCount = 0;
    int tipSlotCount = 0;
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
    seen.setCount = dlg.m_nSetCount;
    seen.tipSlotCount = dlg.m_nTipSlotCount;
    for (int id = 1; id < quorv::kRegionSlots; ++id)
        if (dlg.m_ToolTip.HasTool(id))
            seen.tips.append(QString::number(id) + u'=' + dlg.m_ToolTip.ToolHeading(id) + u'|' + dlg.m_ToolTip.ToolText(id));
    const auto bytes = dlg.m_hDiagramEmf.bytes();
    seen.picture.assign(bytes.begin(), bytes.end());
    for (const PromptLog::Message& m : log.messages)
        seen.messages.append(QString::number(m.icon) + u':' + m.text);
    seen.listingsOpened = static_cast<int>(log.opened.size());
    seen.model = RegionsOf(dlg.CurrentDocument());
    return seen;
}
