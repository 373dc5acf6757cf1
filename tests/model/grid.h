// Builds cell blocks for the model tests from rows written out in the test:
// nullopt stands for any cell that is not text (empty, number, date, ...).
#pragma once

#include "platform/workbook/cell_block.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace quorv::test {

using Cell = std::optional<std::string>;
using Rows = std::vector<std::vector<Cell>>;

// Pads short rows with non-text cells and adds the empty row a reader puts
// below the used cells.
inline CellBlock MakeBlock(const Rows& rows)
{
    std::size_t cols = 0;
    for (const auto& row : rows)
        cols = std::max(cols, row.size());
    CellBlock block(static_cast<int>(rows.size()) + 1, static_cast<int>(cols));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c])
                block.SetText(static_cast<int>(r), static_cast<int>(c), *rows[r][c]);
    return block;
}

// Builds a block from columns (each listed top to bottom), which reads better
// for set data.
inline CellBlock MakeBlockFromColumns(const Rows& columns)
{
    std::size_t height = 0;
    for (const auto& col : columns)
        height = std::max(height, col.size());
    Rows rows(height, std::vector<Cell>(columns.size()));
    for (std::size_t c = 0; c < columns.size(); ++c)
        for (std::size_t r = 0; r < columns[c].size(); ++r)
            rows[r][c] = columns[c][r];
    return MakeBlock(rows);
}

}  // namespace quorv::test
