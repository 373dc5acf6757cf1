// Tables that hold their sets otherwise than in columns: a membership matrix
// (one row per item, one column of marks per set) and item-set pairs (one
// row per membership). Each is found in a block, or said not to fit and why,
// and turned into the columns shape: row 0 names the sets, their items
// follow, and every text is the table's own (none is copied). Row 0 of such
// a table names its columns and is never data. Used by the shaped load.
#pragma once

#include "model/item_key.h"
#include "platform/workbook/cell_block.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quorv {

// How hard a finder looks. Detect: only what no table of lists looks like,
// so that a book of lists is never taken for another shape. Forced: the user
// said which shape it is; only what the shape needs to be read at all.
enum class ShapeSearch { Detect, Forced };

struct MatrixLayout {
    int itemColumn = 0;
    std::vector<int> setColumns;  // left to right
    std::size_t items = 0;        // rows that hold an item
    // For each set column, the rows whose mark makes their item a member:
    // noted as the marks are told, so the table is read once.
    std::vector<std::vector<std::uint32_t>> memberRows;
};

struct PairsLayout {
    int itemColumn = 0;
    int setColumn = 0;
    std::size_t pairs = 0;  // rows that hold a pair
    // The sets' columns, built as the pairs are read: the text of the set's
    // name, then its items' texts.
    std::vector<std::vector<std::uint32_t>> columns;
};

template <class Layout>
struct ShapeFit {
    std::optional<Layout> layout;  // when it fits
    std::string whyNot;            // when it does not: a short reason
};

// A matrix: an item column (the first column with a header that holds no
// marks) and set columns whose cells below the header are all marks of one
// kind: 1/0, TRUE/FALSE, yes/no (any case), or x and blank. Other columns
// (ratings, dates) are attributes and are left out. Detect also asks for two
// set columns or more, a mark on every row for all but x, and an item on
// every row.
ShapeFit<MatrixLayout> FindMatrix(const CellBlock& block, ShapeSearch search);

// Pairs: the first two columns that hold text, the item and then its set's
// name, a pair on every row (set names matched as items are). Detect also
// asks for exactly two columns, 2 to 64 set names that are not numbers, each
// named on two rows or more on average.
ShapeFit<PairsLayout> FindPairs(const CellBlock& block, MatchSwitches switches, ShapeSearch search);

// The sets in columns, named in row 0. A matrix keeps each set in its own
// column (so its letter is the table's); pairs put the sets in the order
// their names first appear, from column A.
CellBlock MatrixToColumns(CellBlock block, MatrixLayout layout);
CellBlock PairsToColumns(CellBlock block, PairsLayout layout);

// Column letters in runs: {2, 3, 4, 6} -> "C–E, G".
std::string ColumnRuns(const std::vector<int>& columns);

// For the finders of two-column tables (pairs, counts): the columns that
// hold text, left to right, or, in `whyNot`, why they are not the two such
// a table has (`roles` names them: "the item, then its set's name").
std::vector<int> TwoColumnsOfText(const CellBlock& block, ShapeSearch search, const char* shape, const char* roles,
                                  std::string& whyNot);

// The pieces of the finders' reasons: "row 3" for row 2 counted from 0; a
// cell's text without the blanks (spaces, tabs) around it.
std::string RowName(std::size_t row);
std::string_view TrimBlanks(std::string_view text);

}  // namespace quorv
