#include "ui/statistics_controller.h"

#include "model/document.h"
#include "model/overlap_statistics.h"
#include "model/set_model.h"
#include "ui/background_settings.h"
#include "ui/overlap_statistics_dialog.h"
#include "ui/user_prompts.h"

#include <string>
#include <vector>

namespace quorv::ui {

namespace {

// The statistics of the document's regions against the background, as the
// load made them when it was asked for the same background.
OverlapStatistics StatisticsOf(const Document& document, long long background)
{
    if (document.statistics && document.statistics->background == background)
        return *document.statistics;
    return ComputeOverlapStatistics(background, *document.regions);
}

}  // namespace

bool StatisticsController::CanTest(const Document* document)
{
    // After "Too many sets!" the regions shown are the load's before: not the document's own.
    return document && document->regions && !document->regions->tooManySets &&
           document->setCount == document->regions->setCount && document->setCount >= 2 &&
           document->setCount <= kMaxSets;
}

bool StatisticsController::Run(QWidget* parent, UserPrompts& prompts, const Document& document, const QString& path)
{
    if (!CanTest(&document))
        return false;
    const long long offered = SavedBackground(path).value_or(DistinctItemCount(*document.regions));
    const std::optional<long long> background = prompts.AskBackground(parent, offered);
    if (!background)
        return false;
    SaveBackground(path, *background);
    m_background = *background;
    m_path = path;

    const OverlapStatistics statistics = StatisticsOf(document, *background);
    for (const std::string& refusal : RefusalMessages(statistics))
        prompts.ShowMessage(parent, QString::fromStdString(refusal), QMessageBox::Warning);
    std::vector<std::string> headers;
    for (const SetColumn& set : document.regions->sets)
        headers.push_back(set.header);
    OverlapStatisticsDialog dialog(statistics, headers, parent);
    prompts.RunDialog(dialog);
    return true;
}

long long StatisticsController::BackgroundFor(const QString& path) const
{
    return path == m_path ? m_background : 0;
}

std::map<std::uint64_t, QString> StatisticsController::TipLines(const Document* document, const QString& path) const
{
    std::map<std::uint64_t, QString> lines;
    if (m_background < 1 || path != m_path || !CanTest(document))
        return lines;
    // Each region's line tests the intersection of that region's sets.
    for (const CombinationStatistic& stat : StatisticsOf(*document, m_background).combinations)
        lines[stat.mask] = QString::fromStdString(StatisticLine(stat));
    return lines;
}

}  // namespace quorv::ui
