/*
 * Builds the statistics member in one string, with the combinations in the order the vector holds
 * them and an empty array when there are none.
 */
#include "app/statistics_json.h"

#include "model/overlap_statistics.h"

namespace quorv {

std::string StatisticsJsonMember(const OverlapStatistics& statistics)
{
    std::string out = ",\n  \"statistics\": [";
    bool first = true;
    for (const CombinationStatistic& stat : statistics.combinations) {
        out += first ? "\n    " : ",\n    ";
        first = false;
        out += "{\"sets\": [";
        for (std::size_t i = 0; i < stat.sets.size(); ++i)
            out += (i ? ", " : "") + std::to_string(stat.sets[i]);
        // The p and q values are passed on as logarithms, because turning them into plain doubles
        // first would make a very small probability 0.
        out += "], \"observed\": " + std::to_string(stat.observed) + ", \"expected\": " + NumberText(stat.expected) +
               ", \"fold\": " + NumberText(stat.fold) + ", \"p\": " + ProbabilityText(stat.logP) +
               ", \"q\": " + ProbabilityText(stat.logQ) + "}";
    }
    out += first ? "]" : "\n  ]";
    return out;
}

}  // namespace quorv
