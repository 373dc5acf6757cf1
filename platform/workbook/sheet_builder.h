// Collects the cells a reader finds, in any order, and turns them into the
// CellBlock the set model reads: from A1 to the last used cell plus two empty
// rows and one empty column. Enforces the cell, grid and text limits.
#pragma once

#include "platform/workbook/cell_block.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorv {

class SheetBuilder {
public:
    // Row and column are 0-based. A text cell may hold "" (a formula that
    // yields an empty string is still text).
    void AddText(std::int64_t row, std::int64_t col, std::string text);
    // A cell holding a number, date, boolean or error: it widens the block
    // but reads as not text.
    void AddValue(std::int64_t row, std::int64_t col);
    // Refuses up front when `count` more used cells would pass the limit, so
    // repeated cells are never expanded first and counted afterwards.
    void ExpectCells(std::int64_t count) const;

    std::int64_t UsedCells() const { return usedCells_; }

    // The block; a sheet with no used cell gives the block of an empty A1.
    CellBlock Build() &&;

private:
    struct TextCell {
        std::int32_t row;
        std::int32_t col;
        std::string text;
    };
    void Use(std::int64_t row, std::int64_t col);

    std::vector<TextCell> texts_;
    std::int64_t lastRow_ = 0;
    std::int64_t lastCol_ = 0;
    std::int64_t usedCells_ = 0;
    std::int64_t textBytes_ = 0;
};

// "A1"-style name of a 0-based cell position, for messages.
std::string CellName(std::int64_t row, std::int64_t col);

}  // namespace quorv
