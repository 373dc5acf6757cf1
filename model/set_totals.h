// A set's total: how many distinct items it holds, whichever other sets hold
// them too. TallySets fills it into every SetColumn; the legend, the JSON and
// the listing's "Regions" sheet show it.
#pragma once

#include "model/item_key.h"
#include "platform/workbook/cell_block.h"

namespace quorv {

struct TallyResult;

// Fills SetColumn::total of every set of a finished tally. With two sets or
// more each total is the sum of the counts of every region holding the set;
// a lone set has no regions tallied, so its items are counted in the block.
void FillSetTotals(TallyResult& tally, const CellBlock& block, MatchSwitches switches);

// The distinct non-blank items of one column of the block, its first row
// included, compared as the tally compares them.
int CountDistinctItems(const CellBlock& block, int column, MatchSwitches switches);

}  // namespace quorv
