// The UpSet view's listing workbook read straight from its combination tally:
// one column per non-empty combination in the plot's order, headed by its
// sets' names (CombinationName), its items below; the "Regions" sheet numbers
// the combinations by column, then lists the sets. Used by the load with the
// view on and by `--upset --listing`; no item is copied.
#pragma once

#include "model/combination_tally.h"
#include "model/settings.h"
#include "platform/listing/listing_writer.h"

namespace quorv {

class CombinationListing final : public ListingSource {
public:
    // The combinations in the order of the plot the choices make (those
    // without items have no column).
    CombinationListing(const CombinationTally& tally, const UpSetChoices& choices);

    int HeaderCount() const override { return ColumnCount(); }
    // The same names as the "Regions" sheet gives the combination.
    std::string Header(int column) const override { return m_regions.regions[static_cast<std::size_t>(column)].sets; }
    int ColumnCount() const override { return static_cast<int>(m_columns.size()); }
    std::size_t ItemCount(int column) const override { return Of(column).itemStarts.size(); }
    std::string_view Item(int column, std::size_t index) const override { return Of(column).Item(index); }
    const RegionsSheet& Regions() const override { return m_regions; }

private:
    const Combination& Of(int column) const
    {
        return m_tally.combinations[static_cast<std::size_t>(m_columns[static_cast<std::size_t>(column)])];
    }

    const CombinationTally& m_tally;
    std::vector<int> m_columns;  // each column's combination in the tally
    RegionsSheet m_regions;
};

}  // namespace quorv
