/*
 * Makes one row per tested combination, in the order of the statistics. Probabilities are written
 * from their logarithms, so those too small for a double still show digits.
 */
#include "model/listing_statistics.h"

#include "model/overlap_statistics.h"
#include "model/set_names.h"

namespace quorv {

StatisticsSheet MakeStatisticsSheet(const OverlapStatistics& statistics, std::span<const std::string> headers)
{
    StatisticsSheet sheet;
    for (const CombinationStatistic& stat : statistics.combinations) {
        sheet.rows.push_back({RegionSetNames(stat.mask, headers), stat.observed, NumberText(stat.expected),
                              NumberText(stat.fold), ProbabilityText(stat.logP), ProbabilityText(stat.logQ)});
    }
    return sheet;
}

}  // namespace quorv
