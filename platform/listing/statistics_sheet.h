// The listing workbook's third sheet, "Statistics", written only when a
// background was given: one row per tested combination of sets, with its
// observed and expected overlap, fold, p and q. Filled by the model; written
// by the listing writer after the "Regions" sheet.
#pragma once

#include <string>
#include <vector>

namespace quorv {

struct StatisticsSheet {
    struct Row {
        std::string sets;  // the headers of its sets, joined with " ∩ "
        long long observed = 0;
        // Decimal numbers as they go into the cells: a p below the range of
        // a double keeps its digits rather than becoming 0.
        std::string expected, fold, p, q;
    };
    std::vector<Row> rows;
};

inline constexpr const char* kStatisticsSheetName = "Statistics";
inline constexpr const char* kStatisticsTableHeader[6] = {"Sets", "Observed", "Expected", "Fold", "p", "q"};

// The sheet's worksheet part: the header row, then one row per combination;
// the names are text cells, everything else number cells.
std::string StatisticsSheetXml(const StatisticsSheet& sheet);

}  // namespace quorv
