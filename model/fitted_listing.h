// The listing of the Euler view: the diagram's listing (TallyListing), its
// "Regions" sheet with each region's share of the fitted picture beside its
// count. Used by the load with the Euler view on and by `--euler --listing`.
#pragma once

#include "model/tally_listing.h"

#include <vector>

namespace quorv {

class FittedListing final : public ListingSource {
public:
    // sharesByMask: each region's fitted share of the picture's area, by mask.
    FittedListing(const TallyResult& tally, const std::vector<double>& sharesByMask);
    // With the overlaps tested, the "Statistics" sheet too.
    FittedListing(const TallyResult& tally, const std::vector<double>& sharesByMask, const OverlapStatistics& statistics);

    int HeaderCount() const override { return m_listing.HeaderCount(); }
    int ColumnCount() const override { return m_listing.ColumnCount(); }
    std::size_t ItemCount(int column) const override { return m_listing.ItemCount(column); }
    std::string_view Item(int column, std::size_t index) const override { return m_listing.Item(column, index); }
    const RegionsSheet& Regions() const override { return m_regions; }
    const StatisticsSheet* Statistics() const override { return m_listing.Statistics(); }

private:
    FittedListing(TallyListing listing, const TallyResult& tally, const std::vector<double>& sharesByMask);

    TallyListing m_listing;
    RegionsSheet m_regions;
};

}  // namespace quorv
