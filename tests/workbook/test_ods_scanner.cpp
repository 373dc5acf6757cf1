// The .ods scanner against the general XML reader it falls back to: every
// .ods fixture and hostile file, the markup writers produce in its allowed
// spellings, damaged content, and content long enough to cross the
// inflater's pieces. Where the scanner reads, its block is the reader's;
// where it refuses, the load still gives the reader's block or message.
#include "hostile_cases.h"
#include "platform/workbook/markup_scanner.h"
#include "platform/workbook/ods_reader.h"
#include "platform/workbook/read_error.h"
#include "platform/workbook/zip_archive.h"
#include "scan_outcome.h"
#include "workbook_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quorv::test {
namespace {

// Calls the scanner with no fallback behind it, so a refusal shows up in the outcome instead of
// being covered by the reader's answer.
Outcome Scanned(const Bytes& bytes)
{
    return Run(bytes, [](const ZipArchive& zip) { return ReadOdsScanned(zip); });
}

// The general reader alone, which serves as the yardstick: the checks below compare the scanner
// and the load with it, not with expected cells written out by hand.
Outcome Reference(const Bytes& bytes)
{
    return Run(bytes, [](const ZipArchive& zip) { return ReadOdsReference(zip); });
}

// The entry point that joins the two. Its outcome must not reveal which of them did the reading.
Outcome Loaded(const Bytes& bytes)
{
    return Run(bytes, [](const ZipArchive& zip) { return ReadOds(zip); });
}

// Whatever the scanner does with the bytes, the load answers as the reader
// does; where the scanner reads, it reads the reader's block, and only what
// the reader refuses may it call malformed.
void ExpectLoadLikeReference(const Bytes& bytes)
{
    // The reader runs first because its outcome decides what the other two may do. All three runs
    // get the same bytes.
    const Outcome reference = Reference(bytes);
    const Outcome scanned = Scanned(bytes);
    // The check goes one way. A scanner that gives up on a file the reader reads passes here,
    // since the load then falls back; a scanner that reads what the reader refuses does not.
    if (scanned.block) {
        // An ASSERT, because the next line dereferences both blocks. It returns from this helper
        // only, and the calling test goes on with its next file.
        ASSERT_TRUE(reference.block) << "the reader refuses what the scanner reads: " << reference.error;
        ExpectSameBlock(*scanned.block, *reference.block);
    }
    // Refusing and calling malformed are different claims. A plain refusal says nothing about the
    // file, while malformed says that the reader would fail on it too.
    if (scanned.malformed) {
        EXPECT_FALSE(reference.block) << "the scanner calls malformed what the reader reads: " << scanned.error;
    }
    // The load is compared even when the scanner refused or was stopped by bad content, as that is
    // where the fallback has to supply the answer.
    const Outcome loaded = Loaded(bytes);
    // Past this line either both have a block or neither has, so testing the reader's block alone
    // is enough to choose between comparing blocks and comparing messages.
    ASSERT_EQ(loaded.block.has_value(), reference.block.has_value()) << loaded.error;
    if (reference.block)
        ExpectSameBlock(*loaded.block, *reference.block);
    else
        EXPECT_EQ(loaded.error, reference.error);
}

// The scanner reads the bytes itself, to the reader's block.
void ExpectScannedLikeReference(const Bytes& bytes)
{
    // A reader that refuses means the input does not belong in this check, so that is reported
    // before the scanner is run at all.
    const Outcome reference = Reference(bytes);
    ASSERT_TRUE(reference.block) << "the reader refuses: " << reference.error;
    const Outcome scanned = Scanned(bytes);
    // This is what sets the helper apart from ExpectLoadLikeReference: a refusal fails here.
    // Without it a scanner that refused everything would pass the fixture and markup tests by way
    // of the fallback.
    ASSERT_TRUE(scanned.block) << "the scanner refuses: " << scanned.error;
    ExpectSameBlock(*scanned.block, *reference.block);
    // The builder got the same calls: a repeated text is kept once.
    EXPECT_EQ(scanned.block->TextCount(), reference.block->TextCount());
}

// Sorts the hostile cases by content. Bytes that do not even open as an archive throw
// WorkbookError, which counts as "not an .ods" rather than ending the test; an exception of
// another type still escapes.
bool IsOds(const Bytes& bytes)
{
    try {
        return LooksLikeOds(ZipArchive(bytes));
    } catch (const WorkbookError&) {
        return false;
    }
}

TEST(OdsScanner, ReadsEveryOdsFixtureAsTheReaderDoes)
{
    // Two fixtures are named outright and the fuzz corpus is added from its directory, so a new
    // .ods put there is tested without a change here. The iterator does not descend into
    // subdirectories, and it throws if the directory does not exist, which fails the test.
    std::vector<std::filesystem::path> files{DataPath("sets.ods"), DataPath("offset.ods")};
    for (const auto& entry : std::filesystem::directory_iterator(DataPath("../../fuzz/corpus/ods")))
        if (entry.path().extension() == ".ods")
            files.push_back(entry.path());
    for (const auto& file : files) {
        // Directory order is unspecified, so the trace is what ties a failure to its file.
        SCOPED_TRACE(file.string());
        ExpectScannedLikeReference(ReadFileBytes(file.string()));
    }
}

TEST(OdsScanner, EveryHostileOdsAnswersAsTheReader)
{
    // The encrypted workbook is a fixture on disk, while the other files are made in memory by the
    // hostile cases, so it has to be added by hand.
    std::vector<std::pair<std::string, Bytes>> files{{"encrypted.ods", ReadFileBytes(DataPath("encrypted.ods"))}};
    for (const HostileCase& hostile : HostileCases()) {
        Bytes bytes = hostile.make();
        // The test for .ods has to come before the move, which leaves the bytes unusable for it.
        if (IsOds(bytes))
            files.emplace_back(hostile.name, std::move(bytes));
    }
    // Guards the filter above. If IsOds began to turn cases away, the loop would shrink and still
    // pass; this demands the encrypted file and at least three hostile ones.
    ASSERT_GE(files.size(), 4u);
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        ExpectLoadLikeReference(bytes);
        // Agreement alone would also hold if both sides read the file, so the absence of a block
        // is checked separately.
        EXPECT_FALSE(Loaded(bytes).block);
    }
}

// Each declaration begins with a space so that the string can follow an element name directly. It
// must stay defined above kVariants, kRow and kRefusals: they are built during static
// initialisation, which runs in order of definition within a file, and most of their entries go
// through Content, which reads this string.
const std::string kNamespaces = R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
                                R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0")"
                                R"( xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0")"
                                R"( xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0")"
                                R"( xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0")";

// A whole content.xml around the body of <office:spreadsheet>.
std::string Content(const std::string& spreadsheet)
{
    // The XML declaration has to be the very first thing in the result, so nothing may be put
    // before it here. A caller that wants a byte order mark adds it in front of the whole string.
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           "\n<office:document-content" + kNamespaces + R"( office:version="1.3"><office:body><office:spreadsheet>)" +
           spreadsheet + "</office:spreadsheet></office:body></office:document-content>";
}

// Wraps the rows in the one table of the spreadsheet. The argument is pasted in as markup, so it
// can just as well hold columns, row groups or comments.
std::string Table(const std::string& rows)
{
    return Content(R"(<table:table table:name="One">)" + rows + "</table:table>");
}

// The paragraph is not escaped. Callers rely on that to pass spans, references, CDATA and even
// bytes that are not UTF-8; plain text containing < or & would have to be escaped by the caller.
std::string TextCell(const std::string& paragraph)
{
    return R"(<table:table-cell office:value-type="string"><text:p>)" + paragraph + "</text:p></table:table-cell>";
}

// Packs the smallest archive these tests need: the media type and the content, with no styles or
// manifest. What a test sees therefore comes from content.xml.
Bytes OdsWithContent(const std::string& content)
{
    return MakeZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", content}});
}

struct Variant {
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores and wants each name once per suite.
    const char* name;
    std::string content;  // the whole content.xml
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Variant.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const Variant& variant, std::ostream* out)
{
    *out << variant.name;
}

class OdsScannerVariant : public ::testing::TestWithParam<Variant> {};

// Uses the strict check, so each variant has to be read by the scanner itself and not merely
// loaded through the fallback.
TEST_P(OdsScannerVariant, GivesTheReadersBlock)
{
    ExpectScannedLikeReference(OdsWithContent(GetParam().content));
}

// Markup that both sides must read; what the scanner may leave to the reader goes in kRefusals
// instead. Even the documents with no usable table must give a block, not an error. The repeat
// counts are chosen to be large yet accepted: the first row of repeated_rows_and_cells covers 2 +
// 2 + 1 + 2 + 16370 = 16377 columns, and its rows come to 3 + 4 + 1 + 1048560 = 1048568. Space
// counts such as "x", "-4" and "2x" must not stop the reading, unlike a bad row or cell repeat.
const std::vector<Variant> kVariants = {
    {"paragraphs_spans_spaces_tabs_breaks",
     Table("<table:table-row>" + TextCell("a<text:s/>b<text:s text:c=\"3\"/>c<text:tab/>d<text:line-break/>e") +
           R"(<table:table-cell><text:p>one</text:p><text:h>two</text:h><text:p><text:span>th<text:span>r</text:span>ee</text:span></text:p></table:table-cell>)" +
           TextCell(R"(<text:a xlink:href="x" xmlns:xlink="urn:l">link</text:a><text:s text:c="0"/>|<text:s text:c="x"/>|)"
                    R"(<text:s text:c="-4"/>|<text:s text:c="99999"/>|<text:s text:c="2x"/>|<text:p>inner</text:p>)") +
           "</table:table-row>")},
    {"spaces_tabs_and_breaks_outside_a_paragraph_do_nothing",
     Table(R"(<table:table-row><table:table-cell office:value-type="string"><text:s text:c="4"/><text:tab/>)"
           R"(<text:line-break/>loose text<text:p>in</text:p>after</table:table-cell></table:table-row>)")},
    {"annotations_and_shapes_skipped",
     Table("<table:table-row>" +
           TextCell(R"(a<office:annotation><text:p>note</text:p></office:annotation>b<draw:frame><draw:text-box>)"
                    R"(<text:p>shape</text:p></draw:text-box></draw:frame>c)") +
           R"(<table:table-cell><office:annotation><text:p>only a note</text:p></office:annotation></table:table-cell>)"
           R"(<table:table-cell><draw:g/></table:table-cell>)" + TextCell("d") + "</table:table-row>")},
    {"value_types_errors_and_string_values",
     Table(R"(<table:table-row><table:table-cell office:value-type="float" office:value="1"><text:p>1</text:p></table:table-cell>)"
           R"(<table:table-cell office:value-type="string" office:string-value="attr &amp; more"><text:p>shown</text:p></table:table-cell>)"
           R"(<table:table-cell office:value-type="string" calcext:value-type="error"><text:p>#N/A</text:p></table:table-cell>)"
           R"(<table:table-cell office:value-type="string"/><table:table-cell office:value-type=""><text:p>typed empty</text:p></table:table-cell>)"
           R"(<table:table-cell table:formula="of:=1"/><table:table-cell office:string-value="no type"/>)"
           R"(<table:table-cell office:value-type="boolean" table:number-columns-repeated="3"/>)"
           R"(<table:table-cell office:value-type="string" office:string-value=""><text:p>x</text:p></table:table-cell>)"
           R"(</table:table-row>)")},
    {"repeated_rows_and_cells",
     Table(R"(<table:table-column table:number-columns-repeated="1024"/><table:table-row table:number-rows-repeated="3">)"
           R"(<table:table-cell table:number-columns-repeated="2"/>)"
           R"(<table:table-cell office:value-type="string" table:number-columns-repeated="2"><text:p>r</text:p></table:table-cell>)" +
           TextCell("once") + R"(<table:table-cell office:value-type="float" table:number-columns-repeated="2"/>)"
           R"(<table:table-cell table:number-columns-repeated="16370"/></table:table-row>)"
           R"(<table:table-row table:number-rows-repeated="4"><table:table-cell table:number-columns-repeated="3"/></table:table-row>)"
           R"(<table:table-row><table:covered-table-cell table:number-columns-repeated="2"/>)" + TextCell("last") +
           R"(<table:covered-table-cell office:value-type="string"><text:p>covered</text:p></table:covered-table-cell>)"
           R"(</table:table-row><table:table-row table:number-rows-repeated="1048560"><table:table-cell/></table:table-row>)")},
    {"row_groups_header_rows_and_what_is_skipped",
     Table(R"(<table:table-columns><table:table-column/></table:table-columns>)"
           R"(<table:table-header-rows><table:table-row>)" + TextCell("head") + "</table:table-row></table:table-header-rows>"
           R"(<table:table-row-group><table:table-row-group><table:table-row>)" + TextCell("grouped") +
           R"(<text:p>between cells</text:p><table:table-row>)" + TextCell("row in a row") +
           "</table:table-row></table:table-row></table:table-row-group></table:table-row-group>"
           R"(<table:shapes><table:table-row>)" + TextCell("shape row") + "</table:table-row></table:shapes>"
           R"(<office:forms><table:table-row>)" + TextCell("form row") + "</table:table-row></office:forms>"
           R"(<table:table-column><table:table-row>)" + TextCell("column row") + "</table:table-row></table:table-column>"
           R"(<table:table-cell><table:table-row>)" + TextCell("row in a loose cell") + "</table:table-row></table:table-cell>"
           "<table:table-row>" + TextCell("end") + "</table:table-row>")},
    {"only_the_first_table_of_the_spreadsheet",
     Content(R"(<table:table table:name="A"><table:table-row>)" + TextCell("first") +
             R"(</table:table-row></table:table><table:table table:name="B"><table:table-row>)" + TextCell("second") +
             "</table:table-row></table:table>")},
    {"tables_before_the_spreadsheet_are_not_read",
     R"(<office:document-content)" + kNamespaces + R"(><office:automatic-styles><table:table><table:table-row>)" +
         TextCell("style") + R"(</table:table-row></table:table></office:automatic-styles><office:body><office:spreadsheet/>)"
         R"(<table:table><table:table-row>)" + TextCell("after") + "</table:table-row></table:table></office:body></office:document-content>"},
    {"no_spreadsheet_at_all",
     R"(<office:document-content)" + kNamespaces + R"(><office:body><table:table><table:table-row>)" + TextCell("x") +
         "</table:table-row></table:table></office:body></office:document-content>"},
    {"prefixes_of_any_name_and_the_default_namespace",
     R"(<doc:document-content xmlns:doc="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:t="urn:oasis:names:tc:opendocument:xmlns:table:1.0")"
     R"( xmlns:p="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><doc:body><doc:spreadsheet><t:table><t:table-row>)"
     R"(<t:table-cell doc:value-type="string" t:number-columns-repeated="2"><p:p>a<p:s p:c="2"/>b</p:p></t:table-cell>)"
     R"(<table-cell xmlns="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:o="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
     R"( o:value-type="string" number-columns-repeated="5"><p xmlns="urn:oasis:names:tc:opendocument:xmlns:text:1.0">default</p></table-cell>)"
     R"(<t:table-cell xmlns:t="urn:other" doc:value-type="string"><p:p>not a cell</p:p></t:table-cell>)"
     R"(<t:table-cell doc:value-type="string"><p:p xmlns:p="urn:other">not a paragraph</p:p></t:table-cell>)"
     R"(<t:table-cell><p:p>after</p:p></t:table-cell>)"
     R"(</t:table-row></t:table></doc:spreadsheet></doc:body></doc:document-content>)"},
    {"references_cdata_line_ends_and_utf8",
     "\xEF\xBB\xBF" + Table("<table:table-row>" + TextCell("&lt;&amp;&gt;&quot;&apos;&#65;&#x42;&#x1F600;&#13;") +
                            TextCell("<![CDATA[<b>&amp;]]>x") + TextCell("two\r\nlines\rhere\n\tindented") +
                            TextCell("\xC3\xA9\xE6\x9D\xB1\xF0\x9F\x98\x80") +
                            R"(<table:table-cell office:value-type="string" office:string-value="a&#10;b	c&#x9;d"/>)" +
                            R"(<table:table-cell office:value-type = 'string' ><text:p >spaced </text:p ></table:table-cell >)" +
                            "</table:table-row>")},
    {"empty_table_and_empty_rows", Table("<table:table-row/><table:table-row><table:table-cell/></table:table-row>")},
};

// Names the tests after the variants instead of by index, so adding an entry in the middle does
// not rename the later ones.
INSTANTIATE_TEST_SUITE_P(Markup, OdsScannerVariant, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OdsScanner, TokensAcrossTheInflatersPiecesAndLongerThanThem)
{
    // Cells of every length up to one far longer than a piece of the
    // inflated stream, so tokens end at every offset of a piece.
    std::string rows;
    // The length runs through 0 to 96 and the letter through a to z. As 97 and 26 share no factor,
    // a pair of length and letter comes back only after 2522 rows. Row 1000, for example, has 30
    // times 'm', and row 97 has an empty paragraph.
    for (int r = 1; r <= 3000; ++r) {
        rows += "<table:table-row>" + TextCell(std::string(static_cast<std::size_t>(r % 97), static_cast<char>('a' + r % 26)));
        // Rows 1000, 2000 and 3000 get a second text of 300000 characters, so a single token has
        // to be put together from several pieces.
        if (r % 1000 == 0)
            rows += TextCell(std::string(300000, 'L'));
        // A value cell closes each row, so that markup with attributes is shifted across the piece
        // boundaries as well as text.
        rows += R"(<table:table-cell office:value-type="float" office:value="1"/></table:table-row>)";
    }
    // The strict check matters here: a scanner that gave up at a piece boundary would otherwise be
    // hidden by the fallback.
    ExpectScannedLikeReference(OdsWithContent(Table(rows)));
}

// Content the scanner must not answer itself, with what the reader is expected to make of it. The
// flag keeps apart broken documents and valid ones that merely use markup the scanner leaves
// alone.
struct Refusal {
    const char* name;
    std::string content;
    bool readerRefuses;  // else: not understood, and the reader reads it
};

// Prints the name alone, for the same reason as the overload for Variant.
void PrintTo(const Refusal& refusal, std::ostream* out)
{
    *out << refusal.name;
}

class OdsScannerRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(OdsScannerRefusal, LeavesTheAnswerToTheReader)
{
    const Bytes bytes = OdsWithContent(GetParam().content);
    const Outcome scanned = Scanned(bytes);
    EXPECT_FALSE(scanned.block);
    // A missing block is not enough: the outcome has to record a refusal, with the scanner's own
    // message shown if it does not.
    EXPECT_TRUE(scanned.refused) << scanned.error;
    const Outcome reference = Reference(bytes);
    // Compared in both directions, so the test also fails if the reader starts to accept a
    // document listed as broken.
    EXPECT_EQ(!reference.block, GetParam().readerRefuses) << reference.error;
    // For a document the reader reads, calling it malformed would be a false claim. For one the
    // reader refuses, the scanner may do either, so nothing is demanded.
    if (!GetParam().readerRefuses) {
        EXPECT_FALSE(scanned.malformed) << scanned.error;
    }
    // Ends with the load itself, which must give the reader's block or its exact message after the
    // scanner has refused.
    ExpectLoadLikeReference(bytes);
}

// A row that reads without trouble by itself, so that a refusal is due to what an entry puts
// around it or cuts from it.
const std::string kRow = "<table:table-row>" + TextCell("x") + "</table:table-row>";

// The first four entries are documents the reader reads, the rest ones it refuses. In
// one_attribute_by_two_prefixes, table and t2 stand for the same namespace, so style-name is given
// twice although the spellings differ. The byte in not_utf8 can never occur in UTF-8.
// cut_inside_a_cell stops right after the x of kRow, with its paragraph, cell, row and table still
// open. The bad repeats are a zero and a number followed by a space.
const std::vector<Refusal> kRefusals = {
    {"comment", Table("<!-- a comment -->" + kRow), false},
    {"processing_instruction", Table("<?pi here?>" + kRow), false},
    // Beyond the slice the reader parses with the end of the table.
    {"fault_after_the_first_table", Table(kRow) + std::string(70000, '\n') + "<", false},
    {"comment_after_the_first_table", Table(kRow) + "<!-- done -->", false},
    {"document_type", "<!DOCTYPE x>" + Table(kRow), true},
    {"mismatched_end_tag", Table("<table:table-row><table:table-cell></table:table-row></table:table-cell>"), true},
    {"one_attribute_by_two_prefixes",
     Table(R"(<table:table-row xmlns:t2="urn:oasis:names:tc:opendocument:xmlns:table:1.0" table:style-name="a" t2:style-name="b"/>)"),
     true},
    {"undeclared_prefix", Table("<table:table-row><q:table-cell/></table:table-row>"), true},
    {"not_utf8", Table("<table:table-row>" + TextCell("\xFF") + "</table:table-row>"), true},
    {"undeclared_entity", Table("<table:table-row>" + TextCell("&nbsp;") + "</table:table-row>"), true},
    {"cut_inside_a_cell", Table(kRow).substr(0, Table(kRow).find("</text:p>")), true},
    {"bad_row_repeat", Table(R"(<table:table-row table:number-rows-repeated="0"/>)"), true},
    {"bad_cell_repeat", Table(R"(<table:table-row><table:table-cell table:number-columns-repeated="2 "/></table:table-row>)"), true},
};

// May share the prefix Markup with the variants because the suite names differ. The same limits on
// the characters of a name apply.
INSTANTIATE_TEST_SUITE_P(Markup, OdsScannerRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorv::test
