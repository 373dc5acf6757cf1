/*
 * Builds one sentence that says how many items each cut listing column leaves out. The first
 * kNamedColumns cuts are named one by one, the rest are summed into a single closing part, and the
 * parts are then joined as an English list.
 */
#include "model/listing_cut_warning.h"

#include "model/set_names.h"

#include <algorithm>

namespace quorv {

namespace {

// Columns named one by one; a listing cut in more is rare, and a longer
// line would hide the advice at its end.
constexpr std::size_t kNamedColumns = 5;

std::string ItemsOf(std::size_t count)
{
    return GroupedCount(static_cast<long long>(count)) + (count == 1 ? " item" : " items");
}

}  // namespace

std::string ListingCutWarning(const ListingSource& listing, const std::vector<ListingCut>& cut)
{
    if (cut.empty())
        return {};
    const std::vector<RegionsSheet::Region>& regions = listing.Regions().regions;
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < std::min(cut.size(), kNamedColumns); ++i) {
        const auto column = static_cast<std::size_t>(cut[i].column);
        // Columns count from 0 here and from 1 in the text; a column past the regions takes its
        // name from the listing's header.
        const std::string name = column < regions.size() ? regions[column].sets : listing.Header(cut[i].column);
        parts.push_back(ItemsOf(cut[i].left) + " of " + name + " (column " + std::to_string(column + 1) + ")");
    }
    // With 7 cuts, five are named and this part adds up the items of the other 2.
    if (cut.size() > kNamedColumns) {
        std::size_t left = 0;
        for (std::size_t i = kNamedColumns; i < cut.size(); ++i)
            left += cut[i].left;
        parts.push_back(ItemsOf(left) + " of " + std::to_string(cut.size() - kNamedColumns) + " more columns");
    }
    std::string named;
    // Three parts read "A, B and C".
    for (std::size_t i = 0; i < parts.size(); ++i)
        named += (i == 0 ? "" : i + 1 < parts.size() ? ", " : " and ") + parts[i];
    const bool one = parts.size() == 1 && cut[0].left == 1;
    return "The listing workbook holds " + GroupedCount(static_cast<long long>(cut[0].written)) +
           " items under a column's header: " + named + (one ? " is" : " are") +
           " not in it; quorv --listing FILE.csv writes every item.";
}

}  // namespace quorv
