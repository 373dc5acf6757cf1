// The sets and the combinations of the UpSet view's tally as JSON, for
// scripts: what `quorv --upset --json` writes. Combinations run in the
// plot's order, every one ranked whatever the number of bars drawn (those
// without items, when ranked, with a count of 0); items in tally order.
#pragma once

#include "model/combination_order.h"
#include "model/combination_tally.h"

#include <string>

namespace quorv {

// Masks are JSON numbers while every mask fits the 53 bits a double holds
// exactly (up to 53 sets); with more sets every mask is a string of its
// decimal digits, so no reader rounds one.
std::string CombinationsJson(const CombinationTally& tally, const CombinationOrder& order);
// In the order of a new window's plot.
std::string CombinationsJson(const CombinationTally& tally);

}  // namespace quorv
