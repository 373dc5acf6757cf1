/*
 * Turns a combination tally into listing columns: the constructor ranks the combinations once and
 * keeps just their indices, so the tally passed in must outlive the listing.
 */
#include "model/combination_listing.h"

#include "model/combination_order.h"

namespace quorv {

CombinationListing::CombinationListing(const CombinationTally& tally, const UpSetChoices& choices) : m_tally(tally)
{
    // A combination without items comes back with index -1, which cannot index the tally below, so
    // these are switched off whatever the choices say.
    UpSetChoices listed = choices;
    listed.empty = false;
    for (const RankedCombination& ranked : OrderCombinations(tally, listed).combinations) {
        const Combination& combination = tally.combinations[static_cast<std::size_t>(ranked.index)];
        m_columns.push_back(ranked.index);
        // The "Regions" sheet numbers each combination by its column.
        m_regions.regions.push_back({static_cast<int>(m_columns.size()), CombinationName(tally, combination.mask),
                                     combination.count});
    }
    for (std::size_t s = 0; s < tally.sets.size(); ++s)
        m_regions.sets.push_back({static_cast<int>(s) + 1, tally.sets[s].header, tally.sets[s].total});
}

}  // namespace quorv
