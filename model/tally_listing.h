// The listing workbook's contents read straight from a tally: column j holds
// the items stored at position j, in tally order, and the "Regions" sheet
// names them. Used by the load and the command line's --listing; no item is
// copied.
#pragma once

#include "model/listing_regions.h"
#include "model/listing_statistics.h"
#include "model/overlap_statistics.h"
#include "model/set_tally.h"
#include "platform/listing/listing_writer.h"

#include <algorithm>

namespace quorv {

class TallyListing final : public ListingSource {
public:
    explicit TallyListing(const TallyResult& tally) : m_tally(tally), m_regions(MakeRegionsSheet(tally)) {}
    // With the overlaps tested, a third sheet shows the statistics.
    TallyListing(const TallyResult& tally, const OverlapStatistics& statistics) : TallyListing(tally)
    {
        std::vector<std::string> headers;
        for (const SetColumn& set : tally.sets)
            headers.push_back(set.header);
        m_statistics = MakeStatisticsSheet(statistics, headers);
        m_hasStatistics = true;
    }

    // Header 1 .. 2^n - 1 (one set: its one region); without sets the first sheet is empty.
    int HeaderCount() const override { return std::max(ListedRegionSlots(m_tally) - 1, 0); }
    int ColumnCount() const override { return HeaderCount(); }
    std::size_t ItemCount(int column) const override
    {
        return m_tally.itemStarts[static_cast<std::size_t>(column + 1)].size();
    }
    std::string_view Item(int column, std::size_t index) const override { return m_tally.Item(column + 1, index); }
    const RegionsSheet& Regions() const override { return m_regions; }
    const StatisticsSheet* Statistics() const override { return m_hasStatistics ? &m_statistics : nullptr; }

private:
    const TallyResult& m_tally;
    RegionsSheet m_regions;
    StatisticsSheet m_statistics;
    bool m_hasStatistics = false;
};

}  // namespace quorv
