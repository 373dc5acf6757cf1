// Repeated rows and cells added at once must leave the block, the kept
// texts and the refusal exactly as adding their cells one by one does; both
// .ods readers rely on it, so their differential test cannot see a fault here.
#include "platform/workbook/read_error.h"
#include "platform/workbook/sheet_builder.h"
#include "scan_outcome.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quorv {
namespace {

using Run = SheetBuilder::CellRun;

// One step of a case: the same runs placed in `rows` consecutive rows, starting at `row`.
struct Rows {
    std::int64_t row;
    std::int64_t rows;
    std::vector<Run> runs;
};

struct Result {
    std::optional<CellBlock> block;
    std::string error;
};

// Runs the steps on a new builder with the given way of adding. A refusal may come from a step or
// from Build itself; both are caught as WorkbookError and leave the result with a message and no
// block.
template <typename Add>
Result Build(const std::vector<Rows>& steps, Add add)
{
    Result result;
    try {
        SheetBuilder sheet;
        for (const Rows& step : steps)
            add(sheet, step);
        // Build is called on an rvalue, so the builder is used up and must not be touched
        // afterwards.
        result.block = std::move(sheet).Build();
    } catch (const WorkbookError& e) {
        result.error = e.what();
    }
    return result;
}

// The cells one by one, row by row, as the readers added them before.
void OneByOne(SheetBuilder& sheet, const Rows& step)
{
    std::int64_t perRow = 0;
    for (const Run& run : step.runs)
        perRow += run.repeat;
    if (step.runs.empty())
        return;
    // The total is announced before any text is kept or any cell is added. A step of 4 rows with
    // runs of 1, 1 and 2 cells announces 4 * 4 = 16.
    sheet.ExpectCells(perRow * step.rows);
    std::vector<std::uint32_t> kept(step.runs.size(), CellBlock::kNoText);
    // A text bound for more than one cell is kept once and then placed by its index. One for a
    // single cell stays at kNoText here and goes through AddText below.
    for (std::size_t j = 0; j < step.runs.size(); ++j)
        if (step.runs[j].isText && (step.rows > 1 || step.runs[j].repeat > 1))
            kept[j] = sheet.KeepText(step.runs[j].text);
    // Goes row by row and left to right within a row. The order matters, as the test compares the
    // texts in sequence.
    for (std::int64_t i = 0; i < step.rows; ++i)
        for (std::size_t j = 0; j < step.runs.size(); ++j)
            for (std::int64_t k = 0; k < step.runs[j].repeat; ++k) {
                const Run& run = step.runs[j];
                if (kept[j] != CellBlock::kNoText)
                    sheet.AddTextAt(step.row + i, run.col + k, kept[j]);
                else if (run.isText)
                    sheet.AddText(step.row + i, run.col + k, run.text);
                else
                    sheet.AddValue(step.row + i, run.col + k);
            }
}

// The way under test: the whole step in a single call.
void AtOnce(SheetBuilder& sheet, const Rows& step)
{
    sheet.AddRows(step.row, step.rows, step.runs);
}

Run Text(std::int64_t col, std::string_view text, std::int64_t repeat = 1)
{
    return {col, repeat, true, text};
}

// Cells that hold a value but no text, so the run's text stays empty.
Run Values(std::int64_t col, std::int64_t repeat = 1)
{
    return {col, repeat, false, {}};
}

TEST(SheetBuilderRows, AtOnceAsCellByCell)
{
    // 1048576 characters. Counted for each cell, the 600 rows that use it come to 629145600,
    // although the text itself is kept once.
    const std::string megabyte(1 << 20, 'm');
    struct Case {
        const char* name;
        std::vector<Rows> steps;
        bool refused;
    };
    // The refused cases each aim at a different limit. Ten rows from 1048570 end at index 1048579,
    // ten columns from 16380 at 16389, and 17 values in 1048576 rows make 17825792 cells. In the
    // last case a million texts are few enough, but column index 19 makes the block at least 20
    // columns wide, or 20 million cells.
    const Case cases[] = {
        {"one row of values, texts, a repeated text and an empty one",
         {{0, 1, {Values(0, 2), Text(2, "a"), Text(3, "r", 3), Text(6, ""), Text(7, "b")}}},
         false},
        {"repeated rows below a plain one",
         {{0, 1, {Text(0, "head"), Text(1, "x")}},
          {1, 4, {Text(0, "down"), Values(1), Text(2, "wide", 2)}},
          {5, 1, {Text(1, "last")}}},
         false},
        {"a gap of rows and columns", {{3, 2, {Values(5)}}, {9, 1, {Text(12, "far")}}}, false},
        {"rows past the last row of a sheet", {{1048570, 10, {Text(0, "x")}}}, true},
        {"columns past the last column", {{0, 2, {Text(16380, "x", 10)}}}, true},
        {"more cells than a sheet may hold", {{0, 1048576, {Values(0, 17)}}}, true},
        {"more text than a sheet may hold, midway",
         {{0, 1, {Text(0, "before")}}, {1, 600, {Text(0, megabyte)}}},
         true},
        {"a block wider than it may be", {{0, 1000000, {Text(19, "x")}}}, true},
    };
    for (const Case& c : cases) {
        const Result expected = Build(c.steps, OneByOne);
        const Result actual = Build(c.steps, AtOnce);
        // Checks the yardstick first: if adding one by one did not refuse or accept as the case
        // says, agreement between the two ways would prove little.
        ASSERT_EQ(expected.block.has_value(), !c.refused) << c.name << ": " << expected.error;
        // Both messages are empty when neither way refuses, so this holds for accepted cases too.
        EXPECT_EQ(actual.error, expected.error) << c.name;
        ASSERT_EQ(actual.block.has_value(), expected.block.has_value()) << c.name;
        // A refused case ends here, as there are no blocks to compare.
        if (!expected.block)
            continue;
        test::ExpectSameBlock(*actual.block, *expected.block);
        // The texts in the same order too: the tally reads them in it.
        EXPECT_EQ(actual.block->AllText(), expected.block->AllText()) << c.name;
        EXPECT_EQ(actual.block->TextCount(), expected.block->TextCount()) << c.name;
    }
}

}  // namespace
}  // namespace quorv
