// The listing workbook of a tally whose items are not known (combination
// counts): its first sheet says so in its one cell, and the other sheets
// (the regions or combinations with their counts, the sets with their
// totals, the statistics) are those of the listing it stands in for. Used by
// every listing of a document made from counts.
#pragma once

#include "platform/listing/listing_writer.h"

#include <memory>
#include <string>

namespace quorv {

inline constexpr const char* kItemsNotKnown = "The items are not known: the file gave only the counts of its combinations.";

class ItemlessListing final : public ListingSource {
public:
    // Keeps the listing it stands in for.
    explicit ItemlessListing(std::unique_ptr<const ListingSource> listing) : m_listing(std::move(listing)) {}

    int HeaderCount() const override { return 1; }
    std::string Header(int) const override { return kItemsNotKnown; }
    int ColumnCount() const override { return 0; }
    std::size_t ItemCount(int) const override { return 0; }
    std::string_view Item(int, std::size_t) const override { return {}; }
    const RegionsSheet& Regions() const override { return m_listing->Regions(); }
    const StatisticsSheet* Statistics() const override { return m_listing->Statistics(); }

private:
    std::unique_ptr<const ListingSource> m_listing;
};

}  // namespace quorv
