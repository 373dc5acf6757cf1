// The tally of the UpSet view: any number of sets up to 64, and only the
// combinations of sets that hold items, each with its items in tally order.
// Same set columns, keys and first-occurrence texts as TallySets. Used by the
// load with the view on, the plot, its tool tips, the listing and the JSON.
#pragma once

#include "model/item_key.h"
#include "model/set_tally.h"
#include "platform/workbook/cell_block.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorv {

// Bit j: set j + 1.
using SetMask = std::uint64_t;

inline constexpr int kMaxCombinationSets = 64;
// Set count reported when the first row names more than 64 sets.
inline constexpr int kTooManyCombinationSets = kMaxCombinationSets + 1;

struct Combination {
    SetMask mask = 0;
    int count = 0;  // its distinct items
    // Raw texts of first occurrence in tally order, each followed by one
    // space, as the diagram's region texts are.
    std::string text;
    std::vector<std::size_t> itemStarts;  // where each item starts in text

    std::string_view Item(std::size_t i) const;  // without its trailing space
    std::vector<std::string> Items() const;
};

struct CombinationTally {
    bool tooManySets = false;  // a 65th set column was found; nothing else is filled
    bool itemsKnown = true;    // as TallyResult::itemsKnown: false for counts alone, whose texts are empty
    int setCount = 0;          // 0..64, or kTooManyCombinationSets
    std::vector<SetColumn> sets;
    // The combinations that hold at least one item, in plot order
    // (PlotsBefore). One set gives one combination; none gives none.
    std::vector<Combination> combinations;
};

// Tallies like TallySets, without its limit of six sets and its storage
// positions: items are tallied in order of first occurrence (by set, then
// row) into the combination of exactly the sets that hold them. Costs in
// proportion to the cells, whatever the number of sets. `progress`, when
// given, counts the cells indexed and can stop the tally (ReadCancelled), as
// TallySets does; so does `header`.
CombinationTally TallyCombinations(const CellBlock& block, MatchSwitches switches, ReadProgress* progress = nullptr,
                                   HeaderRow header = HeaderRow::IsItem);

// Plot order: more items first; on equal counts fewer sets first; then by
// set order, comparing the sets' numbers from the lowest ({1, 2} before
// {1, 3} before {2, 3}).
bool PlotsBefore(const Combination& a, const Combination& b);

// The numbers (1-based, ascending) of the sets in a mask.
std::vector<int> SetsOf(SetMask mask);

// Each set's size: the distinct items that it holds, whichever other sets
// hold them too. By set, in set order.
std::vector<int> SetSizes(const CombinationTally& tally);

// The headers of a combination's sets joined by " ∩ ", as the plot's tool
// tip and the listing's header name it.
std::string CombinationName(const CombinationTally& tally, SetMask mask);

}  // namespace quorv
