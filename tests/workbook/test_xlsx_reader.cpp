// .xlsx features real programs write but the fixtures may not show: cells and
// rows without references, inline strings, phonetic runs, escapes, value types.
#include "platform/workbook/workbook_reader.h"
#include "platform/workbook/xlsx_cells.h"
#include "workbook_test_support.h"

#include <gtest/gtest.h>

namespace quorv::test {
namespace {

TEST(XlsxReader, CellsAndRowsWithoutReferencesFollowTheirPredecessor)
{
    const CellBlock block = ReadOk(MakeXlsx(
        R"(<row><c t="inlineStr"><is><t>a1</t></is></c><c t="inlineStr"><is><t>b1</t></is></c></row>)"
        R"(<row r="3"><c r="C3" t="inlineStr"><is><t>c3</t></is></c><c t="inlineStr"><is><t>d3</t></is></c></row>)"
        R"(<row><c t="inlineStr"><is><t>a4</t></is></c></row>)"));
    ExpectBlock(block, 6, 5, {{"A1", "a1"}, {"B1", "b1"}, {"C3", "c3"}, {"D3", "d3"}, {"A4", "a4"}});
}

TEST(XlsxReader, EachCellTypeReadsAsItsText)
{
    const CellBlock block = ReadOk(MakeXlsx(
        R"(<row r="1">)"
        R"(<c r="A1" t="s"><v>0</v></c>)"                           // shared string
        R"(<c r="B1" t="str"><f>"x"&amp;"y"</f><v>xy</v></c>)"      // string formula result
        R"(<c r="C1" t="inlineStr"><is><r><t>in</t></r><r><rPr><b/></rPr><t>line</t></r></is></c>)"
        R"(<c r="D1"><v>42</v></c>)"                                // number
        R"(<c r="E1" t="n"><v>1.5</v></c>)"
        R"(<c r="F1" t="b"><v>1</v></c>)"                           // boolean
        R"(<c r="G1" t="e"><f>1/0</f><v>#DIV/0!</v></c>)"           // error: not text, counted
        R"(<c r="H1" t="d"><v>2024-03-01T00:00:00</v></c>)"         // ISO date
        R"(<c r="I1" s="3"/>)"                                      // style only: unused
        R"(<c r="J1" t="s"><v>1</v></c>)"
        R"(<c r="K1" t="x"><v>1</v></c>)"                           // a type of no spreadsheet: not text
        R"(<c r="L1"><v>forty-two</v></c>)"                         // no number: not text
        R"(</row>)",
        R"(<si><t>shared</t></si><si><t/></si>)"));
    // J1 holds an empty shared string: still text; the extent ends at L1.
    ExpectBlock(block, 3, 13,
                {{"A1", "shared"}, {"B1", "xy"}, {"C1", "inline"}, {"D1", "42"}, {"E1", "1.5"}, {"F1", "TRUE"},
                 {"H1", "2024-03-01"}, {"J1", ""}});
    EXPECT_EQ(block.ErrorCells(6), 1);
}

TEST(XlsxReader, EscapesDecodeWhereverTheyStandAndNothingElseChanges)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"_", "_"},
        {"a_b_x0041_", "a_bA"},
        {"__x0041_", "_A"},
        {"x_x0041__", "xA_"},
        {"_x004", "_x004"},
        {"_x00G1_ _x00411", "_x00G1_ _x00411"},
        {"_x005F_x0041_", "_x0041_"},
        {"_x000D__x000a_", "\r\n"},
        {"_xd83d__xDE00_!", "\xF0\x9F\x98\x80!"},
        {"\xE6\x9D\xB1_x4EAC_", "\xE6\x9D\xB1\xE4\xBA\xAC"},
    };
    for (const auto& [escaped, decoded] : cases)
        EXPECT_EQ(xlsx::DecodeEscapes(escaped), decoded) << escaped;
    // A lone surrogate, a NUL and a long run of escapes between plain text.
    EXPECT_EQ(xlsx::DecodeEscapes("_xD83D_a"), "\xEF\xBF\xBD" "a");
    EXPECT_EQ(xlsx::DecodeEscapes("a_x0000_b"), std::string("a\0b", 3));
    std::string many = "<", manyDecoded = "<";
    for (int i = 0; i < 40; ++i) {
        many += "_x00E9_";
        manyDecoded += "\xC3\xA9";
    }
    EXPECT_EQ(xlsx::DecodeEscapes(many + ">" + many), manyDecoded + ">" + manyDecoded);
}

TEST(XlsxReader, SharedStringsJoinRunsSkipPhoneticsAndDecodeEscapes)
{
    const CellBlock block = ReadOk(MakeXlsx(
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c></row>)",
        R"(<si><r><t>Bo</t></r><r><rPr><b/></rPr><t>ld</t></r></si>)"
        R"(<si><t>東京</t><rPh sb="0" eb="2"><t>トウキョウ</t></rPh></si>)"
        R"(<si><t xml:space="preserve">a_x000D_b _x005F_x0041_ _x00e9_</t></si>)"));
    ExpectBlock(block, 3, 4, {{"A1", "Bold"}, {"B1", "東京"}, {"C1", "a\rb _x0041_ é"}});
}

TEST(XlsxReader, EmptySheetGivesTheBlockOfAnEmptyA1)
{
    ExpectBlock(ReadOk(MakeXlsx("")), 3, 2, {});
}

TEST(XlsxReader, CellsInTheGridsLastRowOrColumnAreRead)
{
    // The block reaches past the grid by its two empty rows and one empty
    // column, which are never stored.
    const CellBlock low = ReadOk(MakeXlsx(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>top</t></is></c></row>)"
                                          R"(<row r="1048576"><c r="A1048576" t="inlineStr"><is><t>low</t></is></c></row>)"));
    EXPECT_EQ(low.rows, 1048578);
    EXPECT_EQ(low.cols, 2);
    EXPECT_EQ(low.at(1048575, 0), std::optional<std::string_view>("low"));
    const CellBlock right = ReadOk(MakeXlsx(R"(<row r="1"><c r="XFD1" t="inlineStr"><is><t>right</t></is></c></row>)"));
    EXPECT_EQ(right.rows, 3);
    EXPECT_EQ(right.cols, 16385);
    EXPECT_EQ(right.at(0, 16383), std::optional<std::string_view>("right"));
}

TEST(XlsxReader, LargestReferenceIsAccepted)
{
    // XFD1048576 is on the grid; the block it implies is refused for its
    // size, not for the reference.
    const WorkbookReadResult result = ReadWorkbookBytes(
        MakeXlsx(R"(<row r="1048576"><c r="XFD1048576" t="inlineStr"><is><t>x</t></is></c></row>)"));
    EXPECT_FALSE(result.block);
    EXPECT_NE(result.error.find("the sheet is too large"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace quorv::test
