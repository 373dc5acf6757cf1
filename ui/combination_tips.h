// The tool tip of a bar of the UpSet plot: a first line naming the
// combination's sets and its item count, then its items as a region's tool
// tip lists them. The main window adds one per bar.
#pragma once

#include "model/combination_tally.h"

#include <QString>

namespace quorv::ui {

// "Genes A ∩ Genes C — 4 items", a line break, then the items, each followed
// by one space (the tip wraps them like a region's).
QString CombinationTipText(const CombinationTally& tally, const Combination& combination);

}  // namespace quorv::ui
