#include "render/upset/combinations_json.h"

#include "render/document_json.h"

namespace quorv {

namespace {

constexpr int kExactDoubleBits = 53;

}  // namespace

std::string CombinationsJson(const CombinationTally& tally)
{
    std::string out = JsonSetsOpening(tally.setCount, tally.sets, "combinations", tally.itemsKnown);

    const bool masksAsNumbers = tally.setCount <= kExactDoubleBits;
    for (std::size_t c = 0; c < tally.combinations.size(); ++c) {
        const Combination& combination = tally.combinations[c];
        const std::string mask = std::to_string(combination.mask);
        out += c ? ",\n    " : "\n    ";
        out += "{\"mask\": " + (masksAsNumbers ? mask : "\"" + mask + "\"") + ", \"sets\": [";
        bool first = true;
        for (const int set : SetsOf(combination.mask)) {
            out += (first ? "" : ", ") + std::to_string(set);
            first = false;
        }
        out += "], \"count\": " + std::to_string(combination.count);
        if (tally.itemsKnown) {
            out += ", \"items\": [";
            for (std::size_t i = 0; i < combination.itemStarts.size(); ++i)
                out += (i ? ", " : "") + JsonString(std::string(combination.Item(i)));
            out += "]";
        }
        out += "}";
    }
    out += tally.combinations.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

}  // namespace quorv
