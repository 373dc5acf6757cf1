// The cells of the set columns that hold an error value (#N/A, #REF!, ...):
// they hold no item, and the load says how many it skipped, so that a list
// is never shorter than its column without a word.
#pragma once

#include "model/set_tally.h"
#include "platform/workbook/cell_block.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorv {

std::int64_t ErrorCellsInSets(const CellBlock& block, const std::vector<SetColumn>& sets);

// What the command line says of them: "Skipped 3 cells holding an error
// value (such as #N/A or #REF!)."
std::string SkippedErrorCellsNote(std::int64_t count);

}  // namespace quorv
