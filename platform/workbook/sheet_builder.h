// Collects the cells a reader finds, in any order, into the CellBlock the set
// model reads: from A1 to the last used cell plus two empty rows and one
// empty column. Enforces the cell, grid and text limits.
#pragma once

#include "platform/workbook/cell_block.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorv {

class SheetBuilder {
public:
    // Row and column are 0-based. A text cell may hold "" (a formula that
    // yields an empty string is still text).
    void AddText(std::int64_t row, std::int64_t col, std::string_view text);
    // A text that several cells will use (a shared string, a repeated cell):
    // kept once, put into cells with AddTextAt. Its bytes count against the
    // text limit at each use, as if each cell held its own copy.
    std::uint32_t KeepText(std::string_view text) { return block_.AddText(text); }
    void AddTextAt(std::int64_t row, std::int64_t col, std::uint32_t text);
    // Marks the texts kept so far as the shared strings of the sheet.
    void MarkSharedTexts() { block_.MarkSharedTexts(); }
    // Room for about that many texts: see CellBlock::ReserveTexts.
    void ReserveTexts(std::size_t count, std::size_t bytes) { block_.ReserveTexts(count, bytes); }
    std::uint32_t TextCount() const { return block_.TextCount(); }

    // A cell holding a value that reads as no text (one a reader cannot
    // read, a formula whose text result never came): it widens the block.
    void AddValue(std::int64_t row, std::int64_t col);
    // A cell holding an error value: it widens the block, reads as not text
    // and is counted in its column (CellBlock::ErrorCells).
    void AddError(std::int64_t row, std::int64_t col);
    // Refuses up front when `count` more used cells would pass the limit, so
    // repeated cells are never expanded first and counted afterwards.
    void ExpectCells(std::int64_t count) const;

    // A run of used cells in a row: `repeat` cells from `col`, each holding
    // the text (isText), an error value (isError) or another value.
    struct CellRun {
        std::int64_t col = 0;
        std::int64_t repeat = 1;
        bool isText = false;
        std::string_view text;
        bool isError = false;
    };
    // A row's runs (in column order), repeated down `rows` rows from `row`:
    // the cells AddText, AddTextAt, AddError and AddValue would add one by one, a
    // repeated text kept once, refused as they would refuse the first cell
    // that breaks a limit. Where no limit breaks, column by column at once.
    void AddRows(std::int64_t row, std::int64_t rows, std::span<const CellRun> runs);

    std::int64_t UsedCells() const { return usedCells_; }

    // The block; a sheet with no used cell gives the block of an empty A1.
    CellBlock Build() &&;

private:
    void Use(std::int64_t row, std::int64_t col);
    // Counts the rows' `cells` and their text as Use and CountText would, when
    // none of them breaks a limit; false, with nothing counted, otherwise.
    bool ClaimRows(std::int64_t row, std::int64_t rows, std::int64_t cells, std::span<const CellRun> runs);
    void CountText(std::size_t bytes);

    CellBlock block_;
    std::int64_t lastRow_ = 0;
    std::int64_t lastCol_ = 0;
    std::int64_t usedCells_ = 0;
    std::int64_t textBytes_ = 0;
    // Set once the used cells span more than the block may hold: the sheet
    // is refused when it ends (its extent is then known), and nothing more
    // is stored meanwhile.
    bool tooLarge_ = false;
    std::vector<std::uint32_t> kept_;  // AddRows' kept texts, one per run
};

// "A1"-style name of a 0-based cell position, for messages.
std::string CellName(std::int64_t row, std::int64_t col);

}  // namespace quorv
