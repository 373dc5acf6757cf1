/*
 * Appends the document to one string: an opening with the sets that leaves the combinations array
 * open, one object per ranked combination, then the closing brackets. The order gives sequence,
 * masks and counts, while item texts are fetched from the tally through each entry's index. An
 * order must therefore come from the same tally it is passed with.
 */
#include "render/upset/combinations_json.h"

#include "render/document_json.h"

namespace quorv {

namespace {

constexpr int kExactDoubleBits = 53;

}  // namespace

std::string CombinationsJson(const CombinationTally& tally, const CombinationOrder& order)
{
    std::string out = JsonSetsOpening(tally.setCount, tally.sets, "combinations", tally.itemsKnown);

    // Decided from the number of sets, not per mask, so one document never mixes numbers and
    // strings.
    const bool masksAsNumbers = tally.setCount <= kExactDoubleBits;
    for (std::size_t c = 0; c < order.combinations.size(); ++c) {
        const RankedCombination& ranked = order.combinations[c];
        const std::string mask = std::to_string(ranked.mask);
        out += c ? ",\n    " : "\n    ";
        out += "{\"mask\": " + (masksAsNumbers ? mask : "\"" + mask + "\"") + ", \"sets\": [";
        bool first = true;
        for (const int set : SetsOf(ranked.mask)) {
            out += (first ? "" : ", ") + std::to_string(set);
            first = false;
        }
        out += "], \"count\": " + std::to_string(ranked.count);
        if (tally.itemsKnown) {
            out += ", \"items\": [";
            // A negative index marks an entry with no combination in the tally, whose item list
            // stays empty.
            if (ranked.index >= 0) {
                const Combination& combination = tally.combinations[static_cast<std::size_t>(ranked.index)];
                for (std::size_t i = 0; i < combination.itemStarts.size(); ++i)
                    out += (i ? ", " : "") + JsonString(std::string(combination.Item(i)));
            }
            out += "]";
        }
        out += "}";
    }
    out += order.combinations.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

std::string CombinationsJson(const CombinationTally& tally)
{
    return CombinationsJson(tally, OrderCombinations(tally, UpSetChoices{}));
}

}  // namespace quorv
