// Builds the cell block of a text file (delimited text, gene sets, plain
// lists): a text file has no sheet's grid, so nothing but the block's own
// 32-bit numbering bounds its rows; memory does long before. Short texts
// that repeat (the 0s and 1s of a membership table, the set names of a
// table of pairs) are kept once. Used by the text readers.
#pragma once

#include "platform/workbook/cell_block.h"
#include "base/progress.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace quorv {

class TextBlockBuilder {
public:
    // Room for about that many texts: see CellBlock::ReserveTexts.
    void ReserveTexts(std::size_t count, std::size_t bytes) { block_.ReserveTexts(count, bytes); }
    // Room for about that many rows in each column, while the columns'
    // room together stays within `cells` (a wide line does not reserve rows
    // for every field of a long file).
    void ReserveRows(std::size_t rows, std::size_t cells)
    {
        rowsAhead_ = rows;
        cellsAhead_ = cells;
    }

    // A text cell; row and column are 0-based, the text is not empty.
    // Throws WorkbookError past the block's numbering (2^31 rows or
    // columns, 4 GiB of text).
    void Add(std::int64_t row, std::int64_t col, std::string_view text)
    {
        if (row > lastRow_ || col > lastCol_)
            Extend(row, col);
        if (static_cast<std::size_t>(col) >= block_.StoredColumns() && rowsAhead_ <= cellsAhead_) {
            block_.ReserveRows(static_cast<int>(col), rowsAhead_);
            cellsAhead_ -= rowsAhead_;
        }
        block_.SetText(static_cast<int>(row), static_cast<int>(col), Keep(text));
    }

    // The block from A1 to the last cell, padded as a sheet's is (two rows
    // below, one column right); a file without cells gives an empty A1.
    CellBlock Build() &&
    {
        block_.rows = static_cast<int>(lastRow_ + 3);
        block_.cols = static_cast<int>(lastCol_ + 2);
        return std::move(block_);
    }

private:
    // A text of up to seven bytes, its length in the top byte: never 0.
    static std::uint64_t ShortKey(std::string_view text)
    {
        std::uint64_t key = static_cast<std::uint64_t>(text.size()) << 56;
        for (std::size_t i = 0; i < text.size(); ++i)
            key |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
        return key;
    }
    std::uint32_t Keep(std::string_view text);
    void Extend(std::int64_t row, std::int64_t col);

    static constexpr std::size_t kShortSlots = 4096;  // a power of two
    static constexpr std::size_t kMaxShortTexts = kShortSlots / 2;
    struct ShortSlot {
        std::uint64_t key = 0;
        std::uint32_t text = 0;
    };

    CellBlock block_;
    std::int64_t lastRow_ = 0;
    std::int64_t lastCol_ = 0;
    std::vector<ShortSlot> shortTexts_ = std::vector<ShortSlot>(kShortSlots);
    std::size_t shortCount_ = 0;
    std::vector<std::uint32_t> oneByteTexts_ = std::vector<std::uint32_t>(256, CellBlock::kNoText);
    std::size_t rowsAhead_ = 0;
    std::size_t cellsAhead_ = 0;
};

// How far a text reader has got through its text, told to a ReadProgress
// in the file's bytes a slice at a time (a look costs two relaxed atomics);
// a cancel stops the reader there with ReadCancelled.
class TextReadProgress {
public:
    // `fileBytes` of the file stand for the `textBytes` of its text (which
    // a decoding may have made longer); `doneBefore` of them are read already.
    TextReadProgress(ReadProgress* progress, std::size_t textBytes, std::int64_t fileBytes, std::int64_t doneBefore = 0)
        : progress_(progress), textBytes_(textBytes), fileBytes_(fileBytes), doneBefore_(doneBefore)
    {
    }
    void At(std::size_t pos)
    {
        if (pos < next_)
            return;
        ThrowIfCancelled(progress_);
        ReportDone(progress_, doneBefore_ + static_cast<std::int64_t>(static_cast<double>(pos) /
                                                                      static_cast<double>(textBytes_) *
                                                                      static_cast<double>(fileBytes_)));
        next_ = pos + kStep;
    }

private:
    static constexpr std::size_t kStep = std::size_t{256} << 10;
    ReadProgress* progress_;
    std::size_t textBytes_;
    std::int64_t fileBytes_;
    std::int64_t doneBefore_;
    std::size_t next_ = kStep;
};

}  // namespace quorv
