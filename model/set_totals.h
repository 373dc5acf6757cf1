// A set's total: how many distinct items it holds, whichever other sets hold
// them too. TallySets fills it into every SetColumn (a lone set, which has no
// regions, is counted there as it is indexed); the legend, the JSON and the
// listing's "Regions" sheet show it.
#pragma once

namespace quorv {

struct TallyResult;

// With two sets or more: each set's total as the sum of the counts of every
// region holding it. Nothing for fewer sets or too many.
void SumSetTotals(TallyResult& tally);

}  // namespace quorv
