#include "platform/workbook/sheet_builder.h"

#include "platform/workbook/read_error.h"
#include "platform/workbook/read_limits.h"

#include <algorithm>

namespace quorv {

std::string CellName(std::int64_t row, std::int64_t col)
{
    std::string letters;
    for (std::int64_t c = col + 1; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row + 1);
}

void SheetBuilder::ExpectCells(std::int64_t count) const
{
    if (count > limits::kMaxUsedCells - usedCells_)
        throw WorkbookError("the sheet holds too many cells (more than " +
                            std::to_string(limits::kMaxUsedCells) + ")");
}

void SheetBuilder::Use(std::int64_t row, std::int64_t col)
{
    if (row < 0 || col < 0 || row >= limits::kMaxRows || col >= limits::kMaxColumns)
        throw WorkbookError("a cell lies beyond the largest sheet (XFD1048576): row " +
                            std::to_string(row + 1) + ", column " + std::to_string(col + 1));
    ExpectCells(1);
    ++usedCells_;
    lastRow_ = std::max(lastRow_, row);
    lastCol_ = std::max(lastCol_, col);
}

void SheetBuilder::AddValue(std::int64_t row, std::int64_t col)
{
    Use(row, col);
}

void SheetBuilder::AddText(std::int64_t row, std::int64_t col, std::string text)
{
    Use(row, col);
    textBytes_ += static_cast<std::int64_t>(text.size());
    if (textBytes_ > limits::kMaxTextBytes)
        throw WorkbookError("the sheet holds too much text (more than " +
                            std::to_string(limits::kMaxTextBytes >> 20) + " MB)");
    texts_.push_back({static_cast<std::int32_t>(row), static_cast<std::int32_t>(col), std::move(text)});
}

CellBlock SheetBuilder::Build() &&
{
    // Two empty rows below and one empty column right of the last used cell,
    // as the block read through the spreadsheet application had.
    const std::int64_t rows = lastRow_ + 3;
    const std::int64_t cols = lastCol_ + 2;
    if (rows * cols > limits::kMaxBlockCells)
        throw WorkbookError("the sheet is too large: its used cells reach " + CellName(lastRow_, lastCol_) +
                            ", more than " + std::to_string(limits::kMaxBlockCells) + " cells");
    CellBlock block(static_cast<int>(rows), static_cast<int>(cols));
    // In file order, so a cell written twice keeps its last value.
    for (TextCell& cell : texts_)
        block.at(cell.row, cell.col) = std::move(cell.text);
    texts_.clear();
    return block;
}

}  // namespace quorv
