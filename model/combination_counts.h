// Combination counts: a table of two columns, a combination of sets written
// as their names joined by "&" ("A&B", as eulerr and UpSetR's fromExpression
// take them) and the whole number of items in exactly those sets, what one
// GROUP BY gives in any SQL engine. The diagram, the Euler and UpSet views
// and the statistics work from the counts alone; the items themselves are
// not known. Used by the shaped load.
#pragma once

#include "model/combination_tally.h"
#include "model/item_key.h"
#include "model/set_tally.h"
#include "model/table_shapes.h"
#include "platform/workbook/cell_block.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quorv {

struct CombinationCounts {
    int combinationColumn = 0;
    int countColumn = 1;
    // The sets' names, in the order they are first met; past 64 the table
    // names too many sets and nothing else is kept.
    std::vector<std::string> sets;
    bool tooManySets = false;
    // Each combination once, in the order first met, with its count (0
    // allowed; rows naming the same sets in another order add up).
    std::vector<std::pair<SetMask, int>> combinations;
    long long items = 0;  // the counts' sum
};

// Row 0 names the columns; every row below that holds text holds a
// combination and its count. Set names are trimmed of blanks around "&" and
// matched as items are. A count must be a whole number from 0 to
// 2,147,483,647, and so must each combination's sum and each set's total. Detect also asks for exactly
// two columns and one combination of two sets or more.
ShapeFit<CombinationCounts> FindCombinationCounts(const CellBlock& block, MatchSwitches switches, ShapeSearch search);

// The tallies of counts, with itemsKnown false: region counts and set
// totals, no texts. More than six sets (TallyCounts) or 64 (CombineCounts)
// give a too-many-sets result, as the tallies of cells do.
TallyResult TallyCounts(const CombinationCounts& counts);
CombinationTally CombineCounts(const CombinationCounts& counts);

}  // namespace quorv
