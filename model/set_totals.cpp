#include "model/set_totals.h"

#include "model/set_tally.h"

namespace quorv {

void SumSetTotals(TallyResult& tally)
{
    // Every distinct item is tallied in exactly one region, so the regions
    // holding a set add up to its distinct items.
    const int slots = ListedRegionSlots(tally);
    for (std::size_t j = 0; j < tally.sets.size(); ++j) {
        int total = 0;
        for (int mask = 1; mask < slots; ++mask)
            if (mask & (1 << j))
                total += tally.counts[static_cast<std::size_t>(ListedRegionPosition(tally, mask))];
        tally.sets[j].total = total;
    }
}

}  // namespace quorv
