// The .xlsx scanner against the general XML reader it falls back to: every
// fixture, the markup real writers produce in its allowed spellings, damaged
// sheets, and sheets long enough to cross the inflater's pieces. Where the
// scanner reads, its block is the reader's; where it refuses, the load still
// gives the reader's block or message.
#include "platform/workbook/read_error.h"
#include "platform/workbook/sheet_scanner.h"
#include "platform/workbook/workbook_reader.h"
#include "platform/workbook/xlsx_reader.h"
#include "platform/workbook/zip_archive.h"
#include "scan_outcome.h"
#include "workbook_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quorv::test {
namespace {

// Runs the scanner with no second attempt by the general reader, so a refusal stays visible in the
// Outcome. ScannerRefusal depends on this: it expects no block here even for sheets that the
// general reader can read.
Outcome Scanned(const Bytes& bytes)
{
    return Run(bytes, [](const ZipArchive& zip) { return ReadXlsxScanned(zip); });
}

// The general reader's result is the yardstick. No expected cells are written out in this file, so
// a case shows that the two readers agree, and a new case needs only its markup.
Outcome Reference(const Bytes& bytes)
{
    return Run(bytes, [](const ZipArchive& zip) { return ReadXlsxReference(zip); });
}

// The scanner reads the bytes itself, to the reader's block.
void ExpectScannedLikeReference(const Bytes& bytes)
{
    // The reference runs first, so a fixture or variant that the general reader cannot read fails
    // with that reader's message before the scanner is blamed for anything.
    const Outcome reference = Reference(bytes);
    // ASSERT_TRUE returns from this helper only, not from the test that called it. In the fixture
    // loop the remaining files are therefore still compared after one has failed, and the
    // dereferences at the end are reached only when both blocks exist.
    ASSERT_TRUE(reference.block) << "the reader refuses: " << reference.error;
    const Outcome scanned = Scanned(bytes);
    ASSERT_TRUE(scanned.block) << "the scanner refuses: " << scanned.error;
    ExpectSameBlock(*scanned.block, *reference.block);
}

TEST(SheetScanner, ReadsEveryXlsxFixtureAsTheReaderDoes)
{
    std::vector<std::filesystem::path> files{DataPath("sets.xlsx"), DataPath("offset.xlsx"),
                                             DataPath("../../../examples/three-sets.xlsx"),
                                             DataPath("../../../examples/six-sets.xlsx")};
    // The fuzzing corpus is searched when the test runs, so an .xlsx file added there joins the
    // comparison without a change here. It must be one that both readers accept, because a refusal
    // by either fails the test. The iterator used here throws if the directory cannot be opened.
    for (const auto& entry : std::filesystem::directory_iterator(DataPath("../../fuzz/corpus/xlsx")))
        if (entry.path().extension() == ".xlsx")
            files.push_back(entry.path());
    for (const auto& file : files) {
        // Directory order is unspecified and the helper's messages do not name the file, so the
        // trace is what ties a failure to its fixture.
        SCOPED_TRACE(file.string());
        ExpectScannedLikeReference(ReadFileBytes(file.string()));
    }
}

struct Variant {
    const char* name;
    std::string sheet;  // the whole sheet part
    // The si elements of the shared-string table, in index order, or nullopt for a sheet whose
    // cells use no shared strings.
    std::optional<std::string> sharedStrings;
};

// GoogleTest finds this overload by the argument's type and prints the short name in place of the
// whole sheet markup.
void PrintTo(const Variant& variant, std::ostream* out)
{
    *out << variant.name;
}

// Has to stay above kVariants and kRefusals. Those are filled during dynamic initialization, which
// follows the order of definition within a file, and their sheets are built from this string.
const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// Puts the given rows into an otherwise plain sheet, so that a case differs from ordinary markup
// just in the part it passes. The argument is inserted as it stands, without escaping, which lets
// the refusal cases pass broken markup.
std::string Sheet(const std::string& sheetData)
{
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           "\r\n<worksheet xmlns=\"" + kMain + "\"><sheetData>" + sheetData + "</sheetData></worksheet>";
}

class ScannerVariant : public ::testing::TestWithParam<Variant> {};

TEST_P(ScannerVariant, GivesTheReadersBlock)
{
    ExpectScannedLikeReference(MakeXlsxWithSheetPart(GetParam().sheet, GetParam().sharedStrings));
}

// The names say which spelling is tried. Where a case is about position, its texts name the cell
// they should land in: after the explicit C4 an unreferenced cell holds "d4", and the unnumbered
// row after row 4 holds "a5". An empty cell without a reference still takes up a column, so "c1"
// follows "a1" and one bare c element.
const std::vector<Variant> kVariants = {
    {"prefixed_elements",
     "<x:worksheet xmlns:x=\"" + kMain + "\" xmlns:r=\"urn:r\"><x:sheetData><x:row r=\"1\">"
     "<x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>a</x:t></x:is></x:c><x:c r=\"B1\" r:id=\"x\" t=\"s\"><x:v>0</x:v></x:c>"
     "</x:row></x:sheetData></x:worksheet>",
     "<si><t>shared</t></si>"},
    {"quotes_blanks_and_line_ends",
     Sheet("<row\r\n r = '1' >\n\t<c r='A1'\tt = \"inlineStr\" ><is ><t >a b</t ></is></c >"
           "<c\nr=\"B1\"\nt='inlineStr'/><c r='C1' t='inlineStr'><is><t>two\r\nlines\rhere</t></is></c></row>\r\n"), std::nullopt},
    {"references_in_text_and_attributes",
     Sheet("<row r=\"&#49;\"><c r=\"&#65;1\" t=\"inline&#83;tr\"><is><t>&lt;&amp;&gt;&quot;&apos;&#65;&#x42;&#x1F600;&#13;</t></is></c>"
           "<c r='B1' t='&#115;'><v>&#48;</v></c></row>"),
     "<si><t>zero</t></si>"},
    {"cdata", Sheet("<row><c t=\"inlineStr\"><is><t><![CDATA[a<b>&amp;]]]>x</t></is></c>"
                    "<c t=\"str\"><f>1</f><v><![CDATA[f]]></v></c></row>"), std::nullopt},
    {"rich_runs_phonetics_and_escapes",
     Sheet("<row><c t=\"s\"><v>0</v></c><c t=\"s\"><v> 1 </v></c><c t=\"inlineStr\"><is><r><rPr><b/></rPr><t>Bo</t></r>"
           "<r><t xml:space=\"preserve\"> ld_x000D__x005F_x0041_</t></r><rPh sb=\"0\" eb=\"1\"><t>ph</t></rPh></is></c></row>"),
     "<si><t>東京</t><rPh><t>トウキョウ</t></rPh></si><si><r><t>x</t></r><r><t>y</t></r></si>"},
    {"cells_and_rows_without_references",
     Sheet("<row><c t=\"inlineStr\"><is><t>a1</t></is></c><c/><c t=\"inlineStr\"><is><t>c1</t></is></c></row>"
           "<row r=\"4\"><c r=\"C4\" t=\"inlineStr\"><is><t>c4</t></is></c><c t=\"inlineStr\"><is><t>d4</t></is></c></row>"
           "<row><c t=\"inlineStr\"><is><t>a5</t></is></c></row>"), std::nullopt},
    {"value_kinds_and_empty_elements",
     Sheet("<row r=\"2\"><c r=\"A2\"><v>1</v></c><c r=\"B2\" t=\"b\"><v>1</v></c><c r=\"C2\" t=\"e\"><v>#N/A</v></c>"
           "<c r=\"D2\" t=\"inlineStr\"><is><t/></is></c><c r=\"E2\" t=\"inlineStr\"><is/></c><c r=\"F2\" t=\"str\"><v/></c>"
           "<c r=\"G2\" t=\"s\"/><c r=\"H2\" s=\"4\"/><c r=\"I2\" t=\"inlineStr\"/></row>"),
     "<si><t/></si>"},
    {"whatever_a_cell_holds_besides",
     Sheet("<row><c r=\"A1\" t=\"str\"><f t=\"shared\" ref=\"A1:A2\" si=\"0\">B1&amp;\"x\"</f><v>1<x/>2</v>"
           "<extLst><ext><v>no</v><is><t>no</t></is></ext></extLst></c>"
           "<c r=\"B1\" t=\"inlineStr\"><v>ignored</v><is><t>first</t></is><is><t>last</t></is></c></row>"
           "<foo><c r=\"A3\" t=\"inlineStr\"><is><t>nested</t></is></c></foo>"), std::nullopt},
    {"cells_outside_sheet_data_are_not_read",
     R"(<?xml version="1.0"?><worksheet xmlns:o="urn:o"><sheetPr><c r="A9" t="inlineStr"><is><t>no</t></is></c></sheetPr>)"
     R"(<o:sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>yes</t></is></c></row></o:sheetData>)"
     R"(<c r="B9" t="inlineStr"><is><t>no</t></is></c></worksheet>)", std::nullopt},
    {"utf8_text_and_byte_order_mark",
     "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?><worksheet><sheetData><row><c t=\"inlineStr\"><is>"
     "<t>\xC3\xA9\xE6\x9D\xB1\xF0\x9F\x98\x80\x7F\xC2\x80</t></is></c></row></sheetData></worksheet>", std::nullopt},
    {"namespaces_declared_inside",
     "<worksheet xmlns=\"" + kMain + "\"><sheetData xmlns:a=\"urn:a\"><a:row r=\"2\" xmlns:b=\"urn:b\" b:x=\"1\">"
     "<b:c r=\"B2\" t=\"inlineStr\" xmlns=\"\"><is><t>b2</t></is></b:c></a:row></sheetData></worksheet>", std::nullopt},
};

// The case name becomes part of the test's name, so it must be unique in the list and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Markup, ScannerVariant, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SheetScanner, TokensAcrossTheInflatersPiecesAndLongerThanThem)
{
    // Cells of every length up to one far longer than a piece of the
    // inflated stream, so tokens end at every offset of a piece.
    std::string rows;
    // The text length is r % 97, so it runs from 0 to 96 and starts again: row 96 has 96 letters,
    // row 97 an empty text, row 98 one letter. The letter changes with r % 26, so text carried
    // over from a neighbouring row would show up in the comparison.
    for (int r = 1; r <= 3000; ++r) {
        rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\" t=\"inlineStr\"><is><t>" +
                std::string(static_cast<std::size_t>(r % 97), static_cast<char>('a' + r % 26)) + "</t></is></c>";
        // Rows 1000, 2000 and 3000 get a text of 300,000 characters in column B, with ordinary
        // cells before and after it, so reading has to pick up correctly again behind each long
        // token.
        if (r % 1000 == 0)
            rows += "<c r=\"B" + std::to_string(r) + "\" t=\"inlineStr\"><is><t>" + std::string(300000, 'L') +
                    "</t></is></c>";
        // The index alternates between 1 and 0, so the shared-string table passed below needs
        // exactly its two entries.
        rows += "<c r=\"C" + std::to_string(r) + "\" t=\"s\"><v>" + std::to_string(r % 2) + "</v></c></row>";
    }
    ExpectScannedLikeReference(MakeXlsxWithSheetPart(Sheet(rows), "<si><t>x</t></si><si><t>y</t></si>"));
}

struct Refusal {
    const char* name;
    std::string sheet;
    // True says that the general reader refuses the sheet as well, for whatever reason. Some of
    // these are well-formed XML with an impossible value, such as row number 0 or a shared string
    // that does not exist.
    bool malformed;  // else: not understood, and the reader reads it
};

void PrintTo(const Refusal& refusal, std::ostream* out)
{
    *out << refusal.name;
}

class ScannerRefusal : public ::testing::TestWithParam<Refusal> {};

// Makes three reads of the same bytes: the scanner alone, the general reader alone, and the normal
// load. The third must match the second, whatever the scanner said.
TEST_P(ScannerRefusal, LeavesTheAnswerToTheReader)
{
    const Bytes bytes = MakeXlsxWithSheetPart(GetParam().sheet);
    const Outcome scanned = Scanned(bytes);
    EXPECT_FALSE(scanned.block);
    const Outcome reference = Reference(bytes);
    // Checks the table itself: the general reader must refuse exactly the cases marked malformed,
    // or the expectations below would rest on a wrong flag.
    EXPECT_EQ(!reference.block, GetParam().malformed) << reference.error;
    // Only what the reader refuses too may the scanner call malformed.
    if (!GetParam().malformed) {
        // A sheet that is merely not understood must be refused without the malformed verdict. For
        // malformed sheets nothing is asked about the verdict, since the scanner may give up on
        // them either way.
        EXPECT_TRUE(scanned.refused && !scanned.malformed) << scanned.error;
    }

    // The load gives what the reader alone gives.
    const WorkbookReadResult loaded = ReadWorkbookBytes(bytes);
    // Must be an ASSERT, because the comparison below dereferences both blocks once the reference
    // is known to have one.
    ASSERT_EQ(loaded.block.has_value(), reference.block.has_value()) << loaded.error;
    if (reference.block)
        ExpectSameBlock(*loaded.block, *reference.block);
    else
        EXPECT_EQ(loaded.error, reference.error);
}

std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// A valid row placed behind the unusual markup, so that a sheet the general reader accepts still
// has a cell to compare.
const std::string kCell = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>x</t></is></c></row>)";

// The cut_short case keeps 120 characters. The XML declaration, the line end and the start of the
// worksheet tag take 75, so the cut falls inside the namespace value, 45 characters in, and the
// root tag is never closed. Changing Sheet or kMain moves that point.
const std::vector<Refusal> kRefusals = {
    {"comment", Sheet("<!-- a comment -->" + kCell), false},
    {"processing_instruction", Sheet("<?mso-application progid?>" + kCell), false},
    {"name_beyond_ascii", Sheet("<\xC3\xA9l/>" + kCell), false},
    {"local_name_not_a_name", Sheet("<x:3 xmlns:x=\"urn:x\"/>" + kCell), true},
    {"other_encoding_declared", R"(<?xml version="1.0" encoding="ISO-8859-1"?><worksheet><sheetData>)" + kCell +
                                    "</sheetData></worksheet>", false},
    {"document_type", "<!DOCTYPE worksheet><worksheet><sheetData>" + kCell + "</sheetData></worksheet>", true},
    {"mismatched_end_tag", Sheet("<row><c></row></c>"), true},
    {"attribute_twice", Sheet(R"(<row r="1" r="2"/>)"), true},
    {"undeclared_prefix", Sheet("<p:row/>"), true},
    {"not_utf8", Sheet("<row><c t=\"inlineStr\"><is><t>\xFF</t></is></c></row>"), true},
    {"overlong_utf8", Sheet("<row><c t=\"inlineStr\"><is><t>\xC0\xAF</t></is></c></row>"), true},
    {"control_character", Sheet("<row><c t=\"inlineStr\"><is><t>\x01</t></is></c></row>"), true},
    {"cdata_end_in_text", Sheet("<row>]]></row>"), true},
    {"undeclared_entity", Sheet("<row><c><v>&nbsp;</v></c></row>"), true},
    {"reference_to_nul", Sheet("<row><c><v>&#0;</v></c></row>"), true},
    {"lt_in_attribute", Sheet(R"(<row r="<"/>)"), true},
    {"attributes_without_blank", Sheet(R"(<c r="A1"t="s"/>)"), true},
    {"unquoted_attribute", Sheet("<c r=A1/>"), true},
    {"text_after_root", Sheet(kCell) + "x", true},
    {"second_root", Sheet(kCell) + "<worksheet/>", true},
    {"cut_short", Sheet(kCell).substr(0, 120), true},
    {"no_root", R"(<?xml version="1.0"?>)", true},
    {"empty", "", true},
    {"bad_cell_reference", Sheet(R"(<row><c r="a1" t="inlineStr"><is><t>x</t></is></c></row>)"), true},
    {"bad_row_number", Sheet(R"(<row r="0"/>)"), true},
    {"missing_shared_string", Sheet(R"(<row><c t="s"><v>3</v></c></row>)"), true},
    {"nested_too_deeply", Sheet(Repeat("<x>", 200) + Repeat("</x>", 200)), true},
};

INSTANTIATE_TEST_SUITE_P(Markup, ScannerRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorv::test
