// CQuorvADlg's "Overlap &Statistics…": asks for the background (offering
// the one remembered for the workbook, else the distinct items loaded),
// shows the table of every tested combination and turns on a statistics
// line in the region tool tips of that workbook.
#include "ui/quorva_dlg.h"

#include "model/overlap_statistics.h"
#include "model/set_model.h"
#include "model/set_tally.h"
#include "ui/background_settings.h"
#include "ui/overlap_statistics_dialog.h"

#include <string>
#include <vector>

using namespace quorv;

bool CQuorvADlg::CanShowStatistics() const
{
    return !IsLoading() && !m_pUpSetPlot && !m_strWorkbookPath.isEmpty() && m_nSetCount >= 2 &&
           m_nSetCount <= kMaxSets;
}

void CQuorvADlg::OnOverlapStatistics()
{
    if (!CanShowStatistics())
        return;
    const TallyResult& regions = *m_document->regions;
    const long long offered = ui::SavedBackground(m_strWorkbookPath).value_or(DistinctItemCount(regions));
    const std::optional<long long> background = m_prompts->AskBackground(this, offered);
    if (!background)
        return;
    ui::SaveBackground(m_strWorkbookPath, *background);
    m_nStatisticsBackground = *background;
    m_strStatisticsPath = m_strWorkbookPath;

    const OverlapStatistics statistics = ComputeOverlapStatistics(*background, regions);
    for (const std::string& refusal : RefusalMessages(statistics))
        m_prompts->ShowMessage(this, QString::fromStdString(refusal), QMessageBox::Warning);
    ApplyStatisticsToTips(m_nSetCount);
    std::vector<std::string> headers;
    for (const SetColumn& set : regions.sets)
        headers.push_back(set.header);
    ui::OverlapStatisticsDialog dialog(statistics, headers, this);
    m_prompts->RunDialog(dialog);
}

void CQuorvADlg::ApplyStatisticsToTips(int nSetCount)
{
    if (m_nStatisticsBackground < 1 || m_strStatisticsPath != m_strWorkbookPath || m_pUpSetPlot || nSetCount < 2 ||
        nSetCount > kMaxSets || !m_document || !m_document->regions)
        return;
    // Each region's line tests the intersection of that region's sets.
    const OverlapStatistics statistics = ComputeOverlapStatistics(m_nStatisticsBackground, *m_document->regions);
    for (const CombinationStatistic& stat : statistics.combinations) {
        const int mask = static_cast<int>(stat.mask);
        if (m_ToolTip.HasTool(mask))
            m_ToolTip.SetToolStatistics(mask, QString::fromStdString(StatisticLine(stat)));
    }
}
