/*
 * Adds up the error cells of the set columns alone, so errors in a column that is no set go
 * uncounted, and words the total.
 */
#include "model/skipped_cells.h"

namespace quorv {

std::int64_t ErrorCellsInSets(const CellBlock& block, const std::vector<SetColumn>& sets)
{
    std::int64_t count = 0;
    for (const SetColumn& set : sets)
        count += block.ErrorCells(set.column);
    return count;
}

std::string SkippedErrorCellsNote(std::int64_t count)
{
    return "Skipped " + std::to_string(count) + (count == 1 ? " cell" : " cells") +
           " holding an error value (such as #N/A or #REF!).";
}

}  // namespace quorv
