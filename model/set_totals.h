// A set's total: how many distinct items it holds, whichever other sets hold
// them too. TallySets fills it into every SetColumn; the legend, the JSON
// and the listing's "Regions" sheet show it.
#pragma once

namespace quorv {

struct TallyResult;

// Each set's total as the sum of the counts of every region holding it (a
// lone set's one region holds it all). Nothing for too many sets.
void SumSetTotals(TallyResult& tally);

}  // namespace quorv
