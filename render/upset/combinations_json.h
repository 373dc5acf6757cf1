// The sets and non-empty combinations of the UpSet view's tally as JSON, for
// scripts: what `quorv --upset --json` writes. Combinations run in plot order,
// items in tally order.
#pragma once

#include "model/combination_tally.h"

#include <string>

namespace quorv {

// Masks are JSON numbers while every mask fits the 53 bits a double holds
// exactly (up to 53 sets); with more sets every mask is a string of its
// decimal digits, so no reader rounds one.
std::string CombinationsJson(const CombinationTally& tally);

}  // namespace quorv
