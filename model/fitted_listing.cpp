/*
 * Copies the regions sheet of a tally listing and writes each region's fitted share into the copy.
 * Both public constructors build the TallyListing and hand it to the private one, which does the
 * filling.
 */
#include "model/fitted_listing.h"

#include "model/set_model.h"

#include <utility>

namespace quorv {

FittedListing::FittedListing(const TallyResult& tally, const std::vector<double>& sharesByMask)
    : FittedListing(TallyListing(tally), tally, sharesByMask)
{
}

FittedListing::FittedListing(const TallyResult& tally, const std::vector<double>& sharesByMask,
                             const OverlapStatistics& statistics)
    : FittedListing(TallyListing(tally, statistics), tally, sharesByMask)
{
}

FittedListing::FittedListing(TallyListing listing, const TallyResult& tally, const std::vector<double>& sharesByMask)
    : m_listing(std::move(listing)), m_regions(m_listing.Regions())
{
    m_regions.fittedShares = true;
    // The sheet runs by storage position; the shares by mask.
    for (int mask = 1; mask < ListedRegionSlots(tally); ++mask) {
        const int position = ListedRegionPosition(tally, mask);
        // Positions count from one; a mask with no row in the sheet is passed over.
        if (position < 1 || static_cast<std::size_t>(position) > m_regions.regions.size())
            continue;
        // A mask beyond the end of the shares gets 0.
        m_regions.regions[static_cast<std::size_t>(position - 1)].fittedShare =
            static_cast<std::size_t>(mask) < sharesByMask.size() ? sharesByMask[static_cast<std::size_t>(mask)] : 0;
    }
}

}  // namespace quorv
