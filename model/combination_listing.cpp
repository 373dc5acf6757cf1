#include "model/combination_listing.h"

namespace quorv {

CombinationListing::CombinationListing(const CombinationTally& tally) : m_tally(tally)
{
    for (std::size_t c = 0; c < tally.combinations.size(); ++c) {
        const Combination& combination = tally.combinations[c];
        // The "Regions" sheet numbers each combination by its column.
        m_regions.regions.push_back({static_cast<int>(c) + 1, CombinationName(tally, combination.mask), combination.count});
    }
    for (std::size_t s = 0; s < tally.sets.size(); ++s)
        m_regions.sets.push_back({static_cast<int>(s) + 1, tally.sets[s].header, tally.sets[s].total});
}

}  // namespace quorv
