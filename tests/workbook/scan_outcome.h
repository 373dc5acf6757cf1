// What a reader does with a workbook's bytes, for the tests that hold a
// scanner against the general XML reader it falls back to: the block, or the
// message, or why the scanner refused.
#pragma once

#include "platform/workbook/cell_block.h"
#include "platform/workbook/markup_scanner.h"
#include "platform/workbook/read_error.h"
#include "platform/workbook/zip_archive.h"
#include "workbook_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace quorv::test {

struct Outcome {
    std::optional<CellBlock> block;
    std::string error;     // a WorkbookError's message, or why the scanner refused
    bool refused = false;  // ScanRefused
    bool malformed = false;
};

template <typename Read>
Outcome Run(const Bytes& bytes, Read read)
{
    Outcome outcome;
    try {
        const ZipArchive zip(bytes);
        outcome.block = read(zip);
    } catch (const ScanRefused& refusal) {
        outcome.refused = true;
        outcome.malformed = refusal.malformed;
        outcome.error = refusal.why;
    } catch (const WorkbookError& error) {
        outcome.error = error.what();
    }
    return outcome;
}

// Same size, the same text in every cell either block stores, and as many
// error cells in each column.
inline void ExpectSameBlock(const CellBlock& actual, const CellBlock& expected)
{
    ASSERT_EQ(actual.rows, expected.rows);
    ASSERT_EQ(actual.cols, expected.cols);
    for (int c = 0; c < actual.cols; ++c)
        ASSERT_EQ(actual.ErrorCells(c), expected.ErrorCells(c)) << "error cells of column " << c + 1;
    const std::size_t cols = std::max(actual.StoredColumns(), expected.StoredColumns());
    for (int c = 0; c < static_cast<int>(cols); ++c) {
        const std::size_t rows = std::max(actual.StoredRows(c), expected.StoredRows(c));
        for (int r = 0; r < static_cast<int>(rows); ++r)
            ASSERT_EQ(actual.at(r, c), expected.at(r, c)) << "row " << r + 1 << ", column " << c + 1;
    }
}

}  // namespace quorv::test
