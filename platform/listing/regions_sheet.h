// The listing workbook's second sheet, "Regions": what each column of the
// first sheet is. One row per region (its number, which is its column on the
// first sheet, the names of its sets, its item count), then one row per set
// (its number, header and total). Filled from a tally by the load; written by
// the listing writer after the first sheet.
#pragma once

#include <string>
#include <vector>

namespace quorv {

struct RegionsSheet {
    struct Region {
        int number = 0;    // storage position: the region's column on the first sheet
        std::string sets;  // the headers of its sets, joined with " ∩ "
        int count = 0;     // items in exactly these sets
    };
    struct Set {
        int number = 0;  // 1 .. 6, left to right
        std::string header;
        int total = 0;  // items in the set, whichever other sets hold them too
    };
    std::vector<Region> regions;  // in storage-position order
    std::vector<Set> sets;
};

// The header cells of the two tables.
inline constexpr const char* kRegionsSheetName = "Regions";
inline constexpr const char* kRegionTableHeader[3] = {"Region", "Sets", "Items"};
inline constexpr const char* kSetTableHeader[3] = {"Set", "Name", "Total"};

// The sheet's worksheet part: the region table from row 1, an empty row, then
// the set table. Numbers are number cells; every text goes in as a string in
// the text format, so a header such as "=cmd|..." stays text.
std::string RegionsSheetXml(const RegionsSheet& sheet);

}  // namespace quorv
