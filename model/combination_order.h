// The order of the UpSet plot: its rows (the sets, in file order or largest
// first) and its bars (the combinations, by size, by degree or by the sets
// they hold), with the combinations that hold no item ranked among them when
// asked. The plot, its JSON and the listing all take their order from here.
#pragma once

#include "model/combination_tally.h"
#include "model/settings.h"

#include <vector>

namespace quorv {

// Empty combinations are ranked only up to this many combinations in all:
// every combination of up to 16 sets; with more sets, those of as few sets
// as keep within it (with 64 sets, those of up to three sets).
inline constexpr int kMaxRankedCombinations = 65535;

struct RankedCombination {
    SetMask mask = 0;
    int count = 0;
    int index = -1;  // in tally.combinations; -1 for a combination without items
    friend bool operator==(const RankedCombination&, const RankedCombination&) = default;
};

struct CombinationOrder {
    // The sets (0-based, as in the tally) from the top row down.
    std::vector<int> rows;
    // Every combination ranked, first bar first.
    std::vector<RankedCombination> combinations;
};

// The rows: file order, or largest set first (equal sizes in file order).
std::vector<int> RowOrder(const CombinationTally& tally, UpSetRows rows);

// The tally's combinations in the plot's order, and with `choices.empty` the
// combinations without items as well (see kMaxRankedCombinations). "Set
// order" in every rule is the order of the rows. With the default choices
// this is the tally's own order.
CombinationOrder OrderCombinations(const CombinationTally& tally, const UpSetChoices& choices);

// The largest number of sets an empty combination may hold to be ranked,
// for a plot of setCount sets (kMaxRankedCombinations).
int MaxEmptyDegree(int setCount);

}  // namespace quorv
