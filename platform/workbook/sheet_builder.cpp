/*
 * Counts every used cell and its text against the limits, tracks the furthest row and column, and
 * stores texts and error counts in the block. AddRows first tries to claim a whole run of rows
 * through ClaimRows and fill it column by column; when the claim fails it goes through the
 * single-cell methods, whose checks throw at the first offending cell. Once the extent outgrows
 * the block, tooLarge_ stops the storing while the counting goes on, and Build throws. Build comes
 * last, since it moves the block out.
 */
#include "platform/workbook/sheet_builder.h"

#include "platform/workbook/read_error.h"
#include "platform/workbook/read_limits.h"

#include <algorithm>

namespace quorv {

namespace {

// Two empty rows below and one empty column right of the last used cell,
// as the block read through the spreadsheet application had. They are part
// of the block's size but never stored.
std::int64_t BlockCells(std::int64_t lastRow, std::int64_t lastCol)
{
    // Both indexes are 0-based, hence one more than the margins: a last cell B3 (2, 1) gives 5 x 3
    // = 15 cells.
    return (lastRow + 3) * (lastCol + 2);
}

}  // namespace

std::string CellName(std::int64_t row, std::int64_t col)
{
    std::string letters;
    // Letters have no zero digit, so each step works on c - 1. Column 27 starts with c = 28: 27 %
    // 26 gives B, then c = 1 gives A, making "AB".
    for (std::int64_t c = col + 1; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row + 1);
}

void SheetBuilder::ExpectCells(std::int64_t count) const
{
    // Subtracting from the limit avoids an overflow that adding a huge count could cause;
    // usedCells_ itself never passes the limit.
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
    // The extent only grows, so tooLarge_ never turns back to false and needs computing only when
    // a cell widens the block.
    if (row > lastRow_ || col > lastCol_) {
        lastRow_ = std::max(lastRow_, row);
        lastCol_ = std::max(lastCol_, col);
        tooLarge_ = BlockCells(lastRow_, lastCol_) > limits::kMaxBlockCells;
    }
}

void SheetBuilder::CountText(std::size_t bytes)
{
    textBytes_ += static_cast<std::int64_t>(bytes);
    if (textBytes_ > limits::kMaxTextBytes)
        throw WorkbookError("the sheet holds too much text (more than " +
                            std::to_string(limits::kMaxTextBytes >> 20) + " MB)");
}

bool SheetBuilder::ClaimRows(std::int64_t row, std::int64_t rows, std::int64_t cells, std::span<const CellRun> runs)
{
    // Totals are gathered in locals and the members change only after every check has passed, so a
    // false return leaves the builder as it was for the cell-by-cell pass.
    std::int64_t lastCol = 0;
    std::int64_t textBytes = 0;
    for (const CellRun& run : runs) {
        lastCol = std::max(lastCol, run.col + run.repeat - 1);
        std::int64_t bytes = 0;
        // A long text with a large repeat could overflow 64 bits, which counts as a failed claim.
        // A 3-byte text repeated 4 times over 10 rows claims 120 bytes.
        if (run.isText && (__builtin_mul_overflow(static_cast<std::int64_t>(run.text.size()), run.repeat, &bytes) ||
                           __builtin_add_overflow(textBytes, bytes, &textBytes)))
            return false;
    }
    if (__builtin_mul_overflow(textBytes, rows, &textBytes))
        return false;
    if (row < 0 || rows < 1 || row + rows > limits::kMaxRows || lastCol >= limits::kMaxColumns ||
        cells > limits::kMaxUsedCells - usedCells_ || textBytes > limits::kMaxTextBytes - textBytes_)
        return false;
    usedCells_ += cells;
    textBytes_ += textBytes;
    const std::int64_t lastRow = row + rows - 1;
    if (lastRow > lastRow_ || lastCol > lastCol_) {
        lastRow_ = std::max(lastRow_, lastRow);
        lastCol_ = std::max(lastCol_, lastCol);
        tooLarge_ = BlockCells(lastRow_, lastCol_) > limits::kMaxBlockCells;
    }
    return true;
}

void SheetBuilder::AddRows(std::int64_t row, std::int64_t rows, std::span<const CellRun> runs)
{
    if (runs.empty())
        return;
    std::int64_t perRow = 0;
    for (const CellRun& run : runs)
        perRow += run.repeat;
    const std::int64_t cells = perRow * rows;  // bounded: the callers count each run against the cell limit
    // Throws before any text is kept or any cell is expanded.
    ExpectCells(cells);
    // kNoText marks runs without a kept text; the loops below use it to choose between a shared
    // text and a single one.
    kept_.assign(runs.size(), CellBlock::kNoText);
    for (std::size_t j = 0; j < runs.size(); ++j)
        if (runs[j].isText && (rows > 1 || runs[j].repeat > 1))
            kept_[j] = KeepText(runs[j].text);

    if (ClaimRows(row, rows, cells, runs)) {
        // Nothing can be refused now, so the order of filling is free.
        if (tooLarge_)
            return;
        for (std::size_t j = 0; j < runs.size(); ++j) {
            const CellRun& run = runs[j];
            // A run that is neither text nor error stores nothing here: ClaimRows has already
            // counted it and widened the extent.
            for (std::int64_t k = 0; k < run.repeat; ++k) {
                const int col = static_cast<int>(run.col + k);
                if (kept_[j] != CellBlock::kNoText)
                    block_.FillText(static_cast<int>(row), static_cast<int>(rows), col, kept_[j]);
                else if (run.isText)  // a cell of its own: one row, one column
                    block_.SetText(static_cast<int>(row), col, block_.AddText(run.text));
                else if (run.isError)
                    block_.AddErrorCells(col, rows);
            }
        }
        return;
    }
    // Row by row and cell by cell, so that the refusal names its cell.
    for (std::int64_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < runs.size(); ++j) {
            const CellRun& run = runs[j];
            for (std::int64_t k = 0; k < run.repeat; ++k) {
                if (kept_[j] != CellBlock::kNoText)
                    AddTextAt(row + i, run.col + k, kept_[j]);
                else if (run.isText)
                    AddText(row + i, run.col + k, run.text);
                else if (run.isError)
                    AddError(row + i, run.col + k);
                else
                    AddValue(row + i, run.col + k);
            }
        }
}

void SheetBuilder::AddValue(std::int64_t row, std::int64_t col)
{
    Use(row, col);
}

void SheetBuilder::AddError(std::int64_t row, std::int64_t col)
{
    Use(row, col);
    if (!tooLarge_)
        block_.AddErrorCells(static_cast<int>(col), 1);
}

void SheetBuilder::AddText(std::int64_t row, std::int64_t col, std::string_view text)
{
    // The position is checked before the text, and both are counted even when tooLarge_ keeps the
    // text from being stored.
    Use(row, col);
    CountText(text.size());
    if (!tooLarge_)
        block_.SetText(static_cast<int>(row), static_cast<int>(col), block_.AddText(text));
}

void SheetBuilder::AddTextAt(std::int64_t row, std::int64_t col, std::uint32_t text)
{
    Use(row, col);
    CountText(block_.Text(text).size());
    if (!tooLarge_)
        block_.SetText(static_cast<int>(row), static_cast<int>(col), text);
}

CellBlock SheetBuilder::Build() &&
{
    // The named cell joins the furthest row and the furthest column, so it need not be used
    // itself: A100 and D1 give D100.
    if (tooLarge_)
        throw WorkbookError("the sheet is too large: its used cells reach " + CellName(lastRow_, lastCol_) +
                            ", more than " + std::to_string(limits::kMaxBlockCells) + " cells");
    block_.rows = static_cast<int>(lastRow_ + 3);
    block_.cols = static_cast<int>(lastCol_ + 2);
    // A member is not moved implicitly on return; without std::move the whole block would be
    // copied.
    return std::move(block_);
}

}  // namespace quorv
