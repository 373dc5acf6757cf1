// The block of cells a workbook reader hands to the set model: the first
// sheet from A1, each cell either text (UTF-8) or not text (empty, number,
// date, boolean, error).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorv {

struct CellBlock {
    int rows = 0;
    int cols = 0;
    std::vector<std::optional<std::string>> cells;  // row-major, rows * cols

    CellBlock() = default;
    CellBlock(int r, int c) : rows(r), cols(c), cells(static_cast<std::size_t>(r) * static_cast<std::size_t>(c)) {}

    const std::optional<std::string>& at(int row, int col) const
    {
        return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col)];
    }
    std::optional<std::string>& at(int row, int col)
    {
        return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col)];
    }
};

}  // namespace quorv
