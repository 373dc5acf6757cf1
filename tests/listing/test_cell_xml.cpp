// The listing's cell XML: how each awkward text is escaped, and that the
// workbook reader gives every text back as it was (or, for bytes that are
// not UTF-8, with U+FFFD in their place); cutting to what a cell holds;
// column names.
#include "platform/listing/cell_xml.h"
#include "tests/workbook/workbook_test_support.h"

#include <gtest/gtest.h>

namespace quorv {
namespace {

std::string Cell(std::string_view text)
{
    std::string xml;
    cell_xml::AppendTextCell(xml, "A1", text);
    return xml;
}

struct EscapeCase {
    std::string text;
    std::string escaped;   // the content of <t>
    std::string readBack;  // what the reader gives; the text itself when empty
};

const std::vector<EscapeCase>& EscapeCases()
{
    static const std::vector<EscapeCase> cases = {
        {"plain", "plain", {}},
        {"&<>\"'", "&amp;&lt;&gt;\"'", {}},
        {"]]>", "]]&gt;", {}},
        {"=HYPERLINK(\"http://example.invalid\",\"x\")", "=HYPERLINK(\"http://example.invalid\",\"x\")", {}},
        // Tab and line feed are XML characters; the other controls are not.
        {"a\tb\nc", "a\tb\nc", {}},
        {"bell\x07", "bell_x0007_", {}},
        {"cr\rlf\r\nx", "cr_x000D_lf_x000D_\nx", {}},
        {std::string("nul\0in", 6), "nul_x0000_in", {}},
        {"\x1f\x0b\x0c", "_x001F__x000B__x000C_", {}},
        {"del\x7f", "del\x7f", {}},
        // A literal escape keeps its underscore, so it reads back unchanged.
        {"_x0041_", "_x005F_x0041_", {}},
        {"_x005F_", "_x005F_x005F_", {}},
        {"a_xbeef_b", "a_x005F_xbeef_b", {}},
        // So does one whose closing underscore is an escape's.
        {"_x0041\x01", "_x005F_x0041_x0001_", {}},
        {"_x0041\xEF\xBF\xBE", "_x005F_x0041_xFFFE_", {}},
        {"_x0041\xEF\xBF\xBD", "_x0041\xEF\xBF\xBD", {}},
        {"_X0041_ _x004_ _x0041 _x00G1_", "_X0041_ _x004_ _x0041 _x00G1_", {}},
        {"Grüße 東京 \xF0\x9F\x98\x80", "Grüße 東京 \xF0\x9F\x98\x80", {}},
        {"\xEF\xBF\xBE\xEF\xBF\xBF", "_xFFFE__xFFFF_", {}},
        // Bytes that are not UTF-8: stray, overlong, surrogate, cut short.
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b", "a\xEF\xBF\xBD" "b"},
        {"\xC0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"end\xE6\x9D", "end\xEF\xBF\xBD\xEF\xBF\xBD", "end\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    return cases;
}

TEST(CellXml, EscapesWhatXmlCannotCarryAndReadsBackTheSameText)
{
    std::string sheet = "<sheetData>";
    int row = 1;
    for (const EscapeCase& c : EscapeCases()) {
        EXPECT_EQ(Cell(c.text), "<c r=\"A1\" s=\"1\" t=\"inlineStr\"><is><t>" + c.escaped + "</t></is></c>")
            << "text: " << c.text;
        sheet += "<row r=\"" + std::to_string(row) + "\">";
        cell_xml::AppendTextCell(sheet, cell_xml::CellRef(row - 1, 0), c.text);
        sheet += "</row>";
        ++row;
    }
    sheet += "</sheetData>";

    const CellBlock block = test::ReadOk(test::MakeXlsx(sheet));
    ASSERT_GE(block.rows, static_cast<int>(EscapeCases().size()));
    for (int r = 0; r < static_cast<int>(EscapeCases().size()); ++r) {
        const EscapeCase& c = EscapeCases()[static_cast<std::size_t>(r)];
        ASSERT_TRUE(block.at(r, 0)) << "row " << r + 1;
        EXPECT_EQ(*block.at(r, 0), c.readBack.empty() ? c.text : c.readBack) << "text: " << c.text;
    }
}

TEST(CellXml, OuterBlanksArePreservedAndAnEmptyTextLeavesABlankTextCell)
{
    const std::string preserved = "<c r=\"A1\" s=\"1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">";
    for (const std::string text : {" lead", "trail ", "\ttab", "line\n", " "})
        EXPECT_EQ(Cell(text).substr(0, preserved.size()), preserved) << text;
    // Other controls at the ends are escaped, which keeps them anyway.
    for (const std::string text : {"\rcr", "vt\x0b", "in side"})
        EXPECT_EQ(Cell(text).find("preserve"), std::string::npos) << text;
    EXPECT_EQ(Cell(""), "<c r=\"A1\" s=\"1\"/>");

    std::string sheet = "<sheetData><row r=\"1\">";
    cell_xml::AppendTextCell(sheet, "A1", "  two spaces and a tab\t");
    cell_xml::AppendTextCell(sheet, "B1", "\n");
    sheet += "</row></sheetData>";
    const CellBlock block = test::ReadOk(test::MakeXlsx(sheet));
    EXPECT_EQ(block.at(0, 0), "  two spaces and a tab\t");
    EXPECT_EQ(block.at(0, 1), "\n");
}

TEST(CellXml, TextsAreCutToWhatACellHoldsNeverInsideACharacter)
{
    const std::string fits(cell_xml::kMaxCellChars, 'x');
    const struct {
        std::string text;
        std::size_t fitting;
    } cases[] = {
        {fits, fits.size()},
        {fits + "y", fits.size()},
        {"\xC3\xA9" + fits, 2 + fits.size() - 1},               // é counts as one character
        {std::string(40000, '\x80'), cell_xml::kMaxCellChars},  // each stray byte becomes one
        {std::string(10000, 'x') + std::string(30000, ' '), cell_xml::kMaxCellChars},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cell_xml::FittingLength(c.text), c.fitting) << c.text.substr(0, 8);

    // The cut comes first, so the blank that ends the text is gone and with
    // it the need to preserve.
    const std::string cell = Cell(std::string(cell_xml::kMaxCellChars, 'x') + " tail");
    EXPECT_EQ(cell, "<c r=\"A1\" s=\"1\" t=\"inlineStr\"><is><t>" + std::string(cell_xml::kMaxCellChars, 'x') +
                        "</t></is></c>");
    EXPECT_LE(Cell(std::string(200000, '\x01')).size(), cell_xml::MaxTextCellBytes(std::string(200000, '\x01')));
}

TEST(CellXml, ColumnNamesAndReferences)
{
    const std::pair<int, std::string> names[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {701, "ZZ"},
                                                 {702, "AAA"}, {16383, "XFD"}};
    for (const auto& [column, name] : names) {
        char letters[3];
        EXPECT_EQ(std::string(letters, cell_xml::ColumnName(column, letters)), name) << column;
    }
    EXPECT_EQ(cell_xml::CellRef(0, 0), "A1");
    EXPECT_EQ(cell_xml::CellRef(1048575, 16383), "XFD1048576");
    std::string xml;
    cell_xml::AppendNumberCell(xml, "C7", 1204);
    EXPECT_EQ(xml, "<c r=\"C7\"><v>1204</v></c>");
}

}  // namespace
}  // namespace quorv
