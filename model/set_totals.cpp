#include "model/set_totals.h"

#include "model/item_index.h"
#include "model/set_tally.h"

#include <cstdint>
#include <stdexcept>

namespace quorv {

int CountDistinctItems(const CellBlock& block, int column, MatchSwitches switches)
{
    if (column < 0 || column >= block.cols)
        return 0;
    if (static_cast<std::size_t>(block.rows) >= UINT32_MAX)
        throw std::length_error("too many cells to count");
    ItemIndex index(static_cast<std::size_t>(block.rows));
    ItemKeyMaker makeKey(switches);
    for (int r = 0; r < block.rows; ++r) {
        const auto& cell = block.at(r, column);
        if (!cell)
            continue;
        const std::string_view key = makeKey(*cell);
        if (!key.empty())
            index.Intern(key, static_cast<std::uint32_t>(r));
    }
    return static_cast<int>(index.size());
}

void FillSetTotals(TallyResult& tally, const CellBlock& block, MatchSwitches switches)
{
    if (tally.tooManySets)
        return;
    if (tally.setCount == 1) {
        tally.sets[0].total = CountDistinctItems(block, tally.sets[0].column, switches);
        return;
    }
    // Every distinct item is tallied in exactly one region, so the regions
    // holding a set add up to its distinct items.
    for (std::size_t j = 0; j < tally.sets.size(); ++j) {
        int total = 0;
        for (int mask = 1; mask < tally.slotCount; ++mask)
            if (mask & (1 << j))
                total += tally.counts[static_cast<std::size_t>(RegionStoragePosition(tally.setCount, mask))];
        tally.sets[j].total = total;
    }
}

}  // namespace quorv
