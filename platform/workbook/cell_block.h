// The block of cells a workbook reader hands to the set model: the first
// sheet from A1, each cell either text (UTF-8) or not text (empty, error).
// Numbers, dates and truth values arrive as the text they read as
// (value_text.h). Built by SheetBuilder, read by the tally.
#pragma once

#include "base/huge_pages.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorv {

// All texts live in one buffer; a cell holds the number of its text, so a
// text used by many cells (a shared string, a repeated cell) is kept once.
// Columns are stored separately and only as far down as their last used
// row: the rows and the column that pad the block beyond the used cells are
// never stored, which is why `rows` may pass the grid's last row by two and
// `cols` its last column by one.
class CellBlock {
public:
    static constexpr std::uint32_t kNoText = 0xFFFFFFFFu;

    int rows = 0;
    int cols = 0;

    CellBlock() = default;
    CellBlock(int r, int c) : rows(r), cols(c) {}

    // The number of the text in (row, col), or kNoText.
    std::uint32_t TextIndex(int row, int col) const
    {
        if (col < 0 || static_cast<std::size_t>(col) >= columns_.size())
            return kNoText;
        const std::vector<std::uint32_t>& column = columns_[static_cast<std::size_t>(col)];
        return row >= 0 && static_cast<std::size_t>(row) < column.size() ? column[static_cast<std::size_t>(row)]
                                                                          : kNoText;
    }
    std::string_view Text(std::uint32_t index) const
    {
        return std::string_view(arena_).substr(starts_[index], starts_[index + 1] - starts_[index]);
    }
    std::optional<std::string_view> at(int row, int col) const
    {
        const std::uint32_t index = TextIndex(row, col);
        return index == kNoText ? std::nullopt : std::optional<std::string_view>(Text(index));
    }

    // Texts 0 .. SharedTexts() - 1 may be used by many cells; every later
    // text by one cell, unless a reader repeats it.
    std::uint32_t TextCount() const { return static_cast<std::uint32_t>(starts_.size() - 1); }
    std::uint32_t SharedTexts() const { return sharedTexts_; }
    std::size_t TextBytes() const { return arena_.size(); }
    // All texts one after the other: Text(i) lies within it.
    std::string_view AllText() const { return arena_; }
    // Rows stored for a column: cells below read as not text.
    std::size_t StoredRows(int col) const
    {
        return col >= 0 && static_cast<std::size_t>(col) < columns_.size() ? columns_[static_cast<std::size_t>(col)].size()
                                                                            : 0;
    }
    std::size_t StoredColumns() const { return columns_.size(); }

    // Cells of a column that hold an error value (#N/A, #DIV/0!, ...): not
    // text, so no item, and counted so that the load can say it skipped them.
    std::int64_t ErrorCells(int col) const
    {
        return col >= 0 && static_cast<std::size_t>(col) < errorCells_.size() ? errorCells_[static_cast<std::size_t>(col)]
                                                                               : 0;
    }
    void AddErrorCells(int col, std::int64_t count)
    {
        if (static_cast<std::size_t>(col) >= errorCells_.size())
            errorCells_.resize(static_cast<std::size_t>(col) + 1, 0);
        errorCells_[static_cast<std::size_t>(col)] += count;
    }

    // For readers and tests. AddText keeps a text and gives its number;
    // SetText puts a text into a cell (the cell must lie inside the block
    // once it is finished, which the reader sees to).
    std::uint32_t AddText(std::string_view text)
    {
        arena_.append(text);
        starts_.push_back(static_cast<std::uint32_t>(arena_.size()));
        return TextCount() - 1;
    }
    void SetText(int row, int col, std::uint32_t index)
    {
        if (static_cast<std::size_t>(col) >= columns_.size())
            columns_.resize(static_cast<std::size_t>(col) + 1);
        std::vector<std::uint32_t>& column = columns_[static_cast<std::size_t>(col)];
        if (static_cast<std::size_t>(row) >= column.size())
            column.resize(static_cast<std::size_t>(row) + 1, kNoText);
        column[static_cast<std::size_t>(row)] = index;
    }
    void SetText(int row, int col, std::string_view text) { SetText(row, col, AddText(text)); }
    // The same text in rows [row, row + rows) of a column.
    void FillText(int row, int rows, int col, std::uint32_t index)
    {
        if (static_cast<std::size_t>(col) >= columns_.size())
            columns_.resize(static_cast<std::size_t>(col) + 1);
        std::vector<std::uint32_t>& column = columns_[static_cast<std::size_t>(col)];
        const auto first = static_cast<std::size_t>(row);
        const std::size_t end = first + static_cast<std::size_t>(rows);
        if (column.size() < end)
            column.resize(end, kNoText);
        std::fill(column.begin() + static_cast<std::ptrdiff_t>(first), column.begin() + static_cast<std::ptrdiff_t>(end),
                  index);
    }
    void MarkSharedTexts() { sharedTexts_ = TextCount(); }
    // Room for that many text bytes: memory that is reserved but never
    // written costs address space only, and spares the copies of growing.
    // The tally reads the texts in column order, far apart in the arena.
    void ReserveTexts(std::size_t count, std::size_t bytes)
    {
        starts_.reserve(count + 1);
        arena_.reserve(bytes);
        AdviseHugePages(starts_.data(), starts_.capacity() * sizeof(std::uint32_t));
        AdviseHugePages(arena_.data(), arena_.capacity());
    }

private:
    std::string arena_;
    std::vector<std::uint32_t> starts_{0};  // text i is arena_[starts_[i], starts_[i + 1])
    std::vector<std::vector<std::uint32_t>> columns_;
    std::vector<std::int64_t> errorCells_;  // by column
    std::uint32_t sharedTexts_ = 0;
};

}  // namespace quorv
