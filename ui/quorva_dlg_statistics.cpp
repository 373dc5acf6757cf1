// CQuorvADlg's "Overlap &Statistics…": asks for the background (offering
// the one remembered for the workbook, else the distinct items loaded),
// shows the table of every tested combination and turns on a statistics
// line in the region tool tips of that workbook.
#include "ui/quorva_dlg.h"

#include "model/overlap_statistics.h"
#include "model/set_model.h"
#include "model/set_names.h"
#include "ui/background_settings.h"
#include "ui/overlap_statistics_dialog.h"

#include <bit>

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
    const long long offered = ui::SavedBackground(m_strWorkbookPath).value_or(InstalledDistinctItemCount(m_nSetCount));
    const std::optional<long long> background = m_prompts->AskBackground(this, offered);
    if (!background)
        return;
    ui::SaveBackground(m_strWorkbookPath, *background);
    m_nStatisticsBackground = *background;
    m_strStatisticsPath = m_strWorkbookPath;

    const OverlapStatistics statistics = ComputeInstalledOverlapStatistics(*background, m_nSetCount);
    for (const std::string& refusal : RefusalMessages(statistics))
        m_prompts->ShowMessage(this, QString::fromStdString(refusal), QMessageBox::Warning);
    ApplyStatisticsToTips(m_nSetCount);
    ui::OverlapStatisticsDialog dialog(statistics, std::span(g_setHeaders.data(), static_cast<std::size_t>(m_nSetCount)),
                                       this);
    m_prompts->RunDialog(dialog);
}

void CQuorvADlg::ApplyStatisticsToTips(int nSetCount)
{
    if (m_nStatisticsBackground < 1 || m_strStatisticsPath != m_strWorkbookPath || m_pUpSetPlot || nSetCount < 2 ||
        nSetCount > kMaxSets)
        return;
    // Each region's line tests the intersection of that region's sets.
    const OverlapStatistics statistics = ComputeInstalledOverlapStatistics(m_nStatisticsBackground, nSetCount);
    for (const CombinationStatistic& stat : statistics.combinations) {
        const int mask = static_cast<int>(stat.mask);
        if (m_ToolTip.HasTool(mask))
            m_ToolTip.SetToolStatistics(mask, QString::fromStdString(StatisticLine(stat)));
    }
}
