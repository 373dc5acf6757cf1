// .ods cells: repeats, paragraphs, comments and value types.
#include "platform/workbook/workbook_reader.h"
#include "workbook_test_support.h"

#include <gtest/gtest.h>

namespace quorv::test {
namespace {

// Reads small .ods sheets built from row markup and compares the resulting blocks with the
// expected cells. The checks expect a block two rows and one column larger than the used area, so
// used cells up to B2 give 4 by 3. The constant here adds 1,048,574 empty rows, which with two
// data rows fill the grid's 1,048,576; they must not count as used.
const std::string kTrailingRepeats =
    // What spreadsheet programs write after the data of a styled sheet.
    R"(<table:table-row table:number-rows-repeated="1048574">)"
    R"(<table:table-cell table:number-columns-repeated="16384"/></table:table-row>)";

TEST(OdsReader, RepeatedCellsAndRowsExpandUpToTheLastUsedCell)
{
    // Both data rows come from one repeated row, whose 2 used and 16,382 empty columns make up the
    // full width of 16,384.
    const CellBlock block = ReadOk(MakeOds(
        R"(<table:table-column table:number-columns-repeated="16384"/>)"
        R"(<table:table-row table:number-rows-repeated="2">)"
        R"(<table:table-cell table:number-columns-repeated="2" office:value-type="string"><text:p>x</text:p></table:table-cell>)"
        R"(<table:table-cell table:number-columns-repeated="16382"/></table:table-row>)" +
        kTrailingRepeats));
    ExpectBlock(block, 4, 3, {{"A1", "x"}, {"B1", "x"}, {"A2", "x"}, {"B2", "x"}});
}

TEST(OdsReader, ParagraphsSpacesAndCommentsOfACell)
{
    const CellBlock block = ReadOk(MakeOds(
        R"(<table:table-row>)"
        R"(<table:table-cell office:value-type="string"><text:p>one</text:p><text:p>two</text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="string"><office:annotation><text:p>a comment</text:p></office:annotation>)"
        R"(<draw:custom-shape><text:p>shape text</text:p></draw:custom-shape>)"
        R"(<text:p>a<text:s text:c="3"/>b<text:tab/>c<text:line-break/>d <text:span>e</text:span></text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="string" office:string-value="from attribute"><text:p>shown</text:p></table:table-cell>)"
        R"(<table:covered-table-cell office:value-type="string"><text:p>covered</text:p></table:covered-table-cell>)"
        R"(</table:table-row>)"));
    // B1 leaves out the comment and the shape's text, and turns the space, tab and line-break
    // elements into characters. C1 takes the attribute over the shown paragraph, and D1 keeps its
    // text although the cell is covered.
    ExpectBlock(block, 3, 5, {{"A1", "one\ntwo"}, {"B1", "a   b\tc\nd e"}, {"C1", "from attribute"}, {"D1", "covered"}});
}

TEST(OdsReader, ValuesReadAsTheirTextNotAsShown)
{
    const CellBlock block = ReadOk(MakeOds(
        R"(<table:table-row><table:table-cell office:value-type="string"><text:p>s</text:p></table:table-cell></table:table-row>)"
        R"(<table:table-header-rows><table:table-row>)"
        R"(<table:table-cell office:value-type="float" office:value="3"><text:p>3.00</text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="date" office:date-value="2024-01-01"><text:p>01/01/24</text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="boolean" office:boolean-value="true"><text:p>WAHR</text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="percentage" office:value="0.5" table:number-columns-repeated="2"><text:p>50%</text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="float"><text:p>7</text:p></table:table-cell>)"  // no value: not text
        R"(</table:table-row></table:table-header-rows>)"));
    // F2 has no value attribute and yields no text, yet it still counts as used: columns A to F
    // plus one make 7. Row 2 sits in a header-rows wrapper but follows row 1 like an ordinary row.
    ExpectBlock(block, 4, 7,
                {{"A1", "s"}, {"A2", "3"}, {"B2", "2024-01-01"}, {"C2", "TRUE"}, {"D2", "0.5"}, {"E2", "0.5"}});
}

TEST(OdsReader, ARowRepeatedDownToTheGridsLastRowIsReadable)
{
    // The block reaches two rows below the grid's last row; those rows are
    // never stored, and the repeated text is kept once.
    const CellBlock block = ReadOk(MakeOds(
        R"(<table:table-row table:number-rows-repeated="1048576">)"
        R"(<table:table-cell office:value-type="string" table:number-columns-repeated="2"><text:p>x</text:p></table:table-cell>)"
        R"(</table:table-row>)"));
    EXPECT_EQ(block.rows, 1048578);
    EXPECT_EQ(block.cols, 3);
    EXPECT_EQ(block.TextCount(), 1u);
    // Indexes start at 0, so this is B1048576, in the grid's last row. The next line asks for the
    // row below it, which is inside the block but empty.
    EXPECT_EQ(block.at(1048575, 1), std::optional<std::string_view>("x"));
    EXPECT_EQ(block.at(1048576, 0), std::nullopt);
    EXPECT_EQ(block.StoredRows(1), 1048576u);
}

TEST(OdsReader, OnlyTheFirstTableIsRead)
{
    // The markup closes the table that MakeOds opened and starts another. The second table's text
    // is in D1, so reading it as well would widen the block beyond 2 columns.
    Bytes bytes = MakeOds(
        R"(<table:table-row><table:table-cell office:value-type="string"><text:p>first</text:p></table:table-cell></table:table-row>)"
        R"(</table:table><table:table table:name="Two"><table:table-row><table:table-cell table:number-columns-repeated="3"/>)"
        R"(<table:table-cell office:value-type="string"><text:p>second</text:p></table:table-cell></table:table-row>)");
    ExpectBlock(ReadOk(bytes), 3, 2, {{"A1", "first"}});
}

}  // namespace
}  // namespace quorv::test
