/*
 * Builds the JSON pieces that the views' documents share, with their separators and indentation.
 * JsonSetsOpening stops inside an open list and WriteRegionFields inside an open object, so the
 * caller must close both. StatisticsJsonMember brings its own leading comma and closes its list,
 * so it belongs directly after a finished member.
 */
#include "render/document_json.h"

#include "model/overlap_statistics.h"
#include "model/set_model.h"

namespace quorv {

std::string JsonSetsOpening(int setCount, const std::vector<SetColumn>& sets, const std::string& listKey,
                            bool itemsKnown)
{
    std::string out = itemsKnown ? "{\n" : "{\n  \"itemsKnown\": false,\n";
    out += "  \"setCount\": " + std::to_string(setCount) + ",\n  \"sets\": [";
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const SetColumn& set = sets[i];
        out += i ? ",\n    " : "\n    ";
        out += "{\"number\": " + std::to_string(i + 1) + ", \"column\": " + JsonString(set.letter) +
               ", \"header\": " + JsonString(set.header) + ", \"total\": " + std::to_string(set.total) + "}";
    }
    // Without sets the list closes on its own line as "[]"; otherwise the bracket goes on a new
    // line below the last set.
    out += sets.empty() ? "],\n  \"" : "\n  ],\n  \"";
    return out + listKey + "\": [";
}

void WriteRegionFields(const TallyResult& tally, int mask, JsonWriter& out)
{
    const int setCount = tally.setCount;
    // The tally's tables are indexed by position, not by mask; the mask serves only to name the
    // member sets.
    const int position = ListedRegionPosition(tally, mask);
    const auto pos = static_cast<std::size_t>(position);
    out << "{\"mask\": " << mask << ", \"position\": " << position << ", \"sets\": [";
    bool first = true;
    for (int set = 1; set <= setCount; ++set) {
        // Bit s - 1 stands for set s: with three sets, mask 5 (binary 101) lists 1 and 3.
        if (mask & (1 << (set - 1))) {
            out << (first ? "" : ", ") << set;
            first = false;
        }
    }
    out << "], \"count\": " << tally.counts[pos];
    // Leaving here still keeps the object open, just as the full path does, so callers close it
    // the same way.
    if (!tally.itemsKnown)
        return;
    out << ", \"items\": [";
    for (std::size_t i = 0; i < tally.itemStarts[pos].size(); ++i) {
        if (i)
            out << ", ";
        out.String(tally.Item(position, i));
    }
    out << "]";
}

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
        out += "], \"observed\": " + std::to_string(stat.observed) + ", \"expected\": " + NumberText(stat.expected) +
               ", \"fold\": " + NumberText(stat.fold) + ", \"p\": " + ProbabilityText(stat.logP) +
               ", \"q\": " + ProbabilityText(stat.logQ) + "}";
    }
    // If first is still true no combination was written, and the list closes as "[]".
    out += first ? "]" : "\n  ]";
    return out;
}

}  // namespace quorv
