/*
 * Fills the sheet from a tally: the sets with their totals, then one row per region in storage
 * order. A tally with too many sets gives an empty sheet.
 */
#include "model/listing_regions.h"

#include "model/set_names.h"
#include "model/set_tally.h"

#include <vector>

namespace quorv {

RegionsSheet MakeRegionsSheet(const TallyResult& tally)
{
    RegionsSheet sheet;
    if (tally.tooManySets)
        return sheet;
    std::vector<std::string> headers;
    for (const SetColumn& set : tally.sets) {
        headers.push_back(set.header);
        sheet.sets.push_back({static_cast<int>(headers.size()), set.header, set.total});
    }
    // The first sheet's columns run by storage position, so this table does too.
    const int slots = ListedRegionSlots(tally);
    // Inverts ListedRegionPosition, which maps mask to position, so that rows can be made by
    // position. Mask 0, in no set, is left out.
    std::vector<int> maskAt(static_cast<std::size_t>(slots), 0);
    for (int mask = 1; mask < slots; ++mask)
        maskAt[static_cast<std::size_t>(ListedRegionPosition(tally, mask))] = mask;
    for (int position = 1; position < slots; ++position) {
        const int mask = maskAt[static_cast<std::size_t>(position)];
        sheet.regions.push_back({position, RegionSetNames(mask, headers), tally.counts[static_cast<std::size_t>(position)]});
    }
    return sheet;
}

}  // namespace quorv
