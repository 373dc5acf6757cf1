// Damaged and hostile input: each file is refused with a message saying what
// is wrong, cheaply (no huge allocation, no expansion of a bomb).
#include "platform/workbook/workbook_reader.h"
#include "hostile_cases.h"
#include "workbook_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace quorv::test {
namespace {

// Checks that bad input is refused, on two routes. Byte cases come from one table, where each
// entry pairs a name and a function that builds the input with the start of the error it must
// give; the parameterised test builds the input, reads it from memory and compares. The table has
// external linkage, so other tests can replay its inputs. The second route goes by path: a fixture
// gives each test a temporary folder for files that are empty, missing, locked or not regular.
std::string InlineCell(const std::string& ref, const std::string& text)
{
    return R"(<c r=")" + ref + R"(" t="inlineStr"><is><t>)" + text + "</t></is></c>";
}

std::string SheetWithProlog(const std::string& prolog)
{
    return R"(<?xml version="1.0"?>)" + prolog +
           R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
           R"(<row r="1"><c r="A1" t="inlineStr"><is><t>&e;</t></is></c></row></sheetData></worksheet>)";
}

class HostileBytes : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileBytes, RefusedWithItsMessage)
{
    const WorkbookReadResult result = ReadWorkbookBytes(GetParam().make());
    EXPECT_FALSE(result.block);
    // Only the start is compared, so an entry can leave out details it does not want to pin down:
    // "damaged zip" accepts whatever cause follows it.
    EXPECT_TRUE(result.error.starts_with(GetParam().message)) << result.error;
}

}  // namespace

// Built on the first call and shared by later ones, so it is ready in whatever order test
// registration and other callers ask for it. It sits outside the unnamed namespace because the
// member stream tests call it too.
const std::vector<HostileCase>& HostileCases()
{
    static const std::vector<HostileCase> cases = {
        {"empty", [] { return Bytes(); }, "the file is empty"},
        {"binary", [] { return Bytes{0x89, 'P', 'N', 'G', 0, 0, 0, 13, 'I', 'H', 'D', 'R'}; }, "not a workbook"},
        {"xml_text", [] { return ToBytes("<?xml version=\"1.0\"?><Workbook/>"); }, "not a workbook (an XML or HTML file)"},
        {"zip_without_spreadsheet", [] { return MakeZip({{"readme.txt", "hello"}}); },
         "not a workbook (a zip archive that holds no spreadsheet)"},
        {"word_document",
         [] {
             return MakeZip({{"[Content_Types].xml",
                              R"(<Types><Override PartName="/word/document.xml" )"
                              R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)"},
                             {"word/document.xml", "<document/>"}});
         },
         "not a workbook (a zip archive that holds no spreadsheet)"},
        {"truncated_zip",
         [] {
             Bytes bytes = MakeXlsx("<row r=\"1\">" + InlineCell("A1", "x") + "</row>");
             // A zip's central directory is at its end, so cutting off the second half removes the
             // index of members.
             bytes.resize(bytes.size() / 2);
             return bytes;
         },
         "damaged zip"},
        {"zip_bomb_member",
         [] { return MakeXlsxWithSheetPart(std::string(64 << 20, ' ')); },
         "zip member xl/worksheets/sheet1.xml inflates too far"},
        {"member_declared_4gb",
         [] { return WithDeclaredSize(MakeXlsx(""), "xl/worksheets/sheet1.xml", 4'000'000'000u); },
         "zip member xl/worksheets/sheet1.xml is too large when inflated"},
        {"member_longer_than_declared",
         [] {
             // The member really inflates to more than a megabyte while its record claims 1000
             // bytes, so the reader has to notice output running past the claim.
             const std::string sheet = R"(<worksheet><sheetData>)" + std::string(1 << 20, ' ') + "</sheetData></worksheet>";
             return WithDeclaredSize(MakeXlsxWithSheetPart(sheet), "xl/worksheets/sheet1.xml", 1000);
         },
         "damaged zip"},
        {"member_with_wrong_checksum",
         [] { return WithField(MakeXlsx("<row r=\"1\">" + InlineCell("A1", "x") + "</row>"), "xl/worksheets/sheet1.xml", 14, 16, 1); },
         "damaged zip: cannot inflate xl/worksheets/sheet1.xml: CRC error"},
        {"dtd_internal_entity", [] { return MakeXlsxWithSheetPart(SheetWithProlog(R"(<!DOCTYPE w [<!ENTITY e "x">]>)")); },
         "sheet XML has a document type declaration"},
        {"external_entity",
         [] { return MakeXlsxWithSheetPart(SheetWithProlog(R"(<!DOCTYPE w [<!ENTITY e SYSTEM "file:///etc/passwd">]>)")); },
         "sheet XML has a document type declaration"},
        {"billion_laughs",
         [] {
             // Each level names the one below ten times: l1 is 30 characters, l2 is 300, and l9
             // would be three billion. The expected error is about the declaration itself, not
             // about size or expansion.
             std::string dtd = R"(<!DOCTYPE w [<!ENTITY l0 "lol">)";
             for (int i = 1; i < 10; ++i)
                 dtd += "<!ENTITY l" + std::to_string(i) + " \"" + std::string() +
                        [&] { std::string s; for (int k = 0; k < 10; ++k) s += "&l" + std::to_string(i - 1) + ";"; return s; }() + "\">";
             dtd += R"(<!ENTITY e "&l9;">]>)";
             return MakeXlsxWithSheetPart(SheetWithProlog(dtd));
         },
         "sheet XML has a document type declaration"},
        {"undeclared_entity", [] { return MakeXlsxWithSheetPart(SheetWithProlog("")); }, "sheet XML is malformed at line 1"},
        {"sheet_cut_mid_cell",
         [] {
             return MakeXlsxWithSheetPart("<worksheet><sheetData>\n<row r=\"1\">" + InlineCell("A1", "ok") +
                                          "\n<c r=\"B1\" t=\"inlineStr\"><is><t>cut");
         },
         "sheet XML is malformed at line 3"},
        {"shared_string_out_of_range",
         [] { return MakeXlsx(R"(<row r="1"><c r="A1" t="s"><v>5</v></c></row>)", "<si><t>only</t></si>"); },
         "sheet XML refers to a missing shared string (5) in cell A1 at line 1"},
        {"reference_beyond_grid",
         [] { return MakeXlsx("<row>" + InlineCell("ZZZZ99999999", "x") + "</row>"); },
         "sheet XML has cell reference ZZZZ99999999 beyond XFD1048576 at line 1"},
        {"column_beyond_grid", [] { return MakeXlsx("<row>" + InlineCell("XFE1", "x") + "</row>"); },
         "sheet XML has cell reference XFE1 beyond XFD1048576"},
        {"malformed_reference", [] { return MakeXlsx("<row>" + InlineCell("1A", "x") + "</row>"); },
         "sheet XML has a bad cell reference \"1A\""},
        {"nesting_too_deep",
         [] {
             std::string deep;
             // None of the 500 elements is closed, so the input is also malformed at its end; the
             // expected message requires the depth to be noticed before that.
             for (int i = 0; i < 500; ++i)
                 deep += "<x>";
             return MakeXlsxWithSheetPart("<worksheet>" + deep);
         },
         "sheet XML is nested too deeply"},
        {"ods_full_grid_of_repeated_values",
         [] {
             // 16,384 columns on each of 1,048,576 rows, every cell a value.
             return MakeOds(R"(<table:table-row table:number-rows-repeated="1048576">)"
                            R"(<table:table-cell table:number-columns-repeated="16384" office:value-type="string">)"
                            R"(<text:p>x</text:p></table:table-cell></table:table-row>)");
         },
         "the sheet holds too many cells"},
        {"ods_repeated_rows_widen_the_block_past_its_limit",
         [] {
             // A million used cells, but the block from A1 spans 22 columns of them.
             return MakeOds(R"(<table:table-row table:number-rows-repeated="1000000">)"
                            R"(<table:table-cell table:number-columns-repeated="19"/>)"
                            R"(<table:table-cell office:value-type="string"><text:p>x</text:p></table:table-cell>)"
                            R"(</table:table-row>)");
         },
         "the sheet is too large: its used cells reach T1000000, more than 16777216 cells"},
        {"ods_repeated_text_past_the_text_limit",
         [] {
             // 1 KB of text in each of a million rows: twice what a sheet may hold.
             return MakeOds(R"(<table:table-row table:number-rows-repeated="1000000">)"
                            R"(<table:table-cell office:value-type="string"><text:p>)" +
                            std::string(1024, 't') + R"(</text:p></table:table-cell></table:table-row>)");
         },
         "the sheet holds too much text (more than 512 MB)"},
        {"ods_absurd_repeat_count",
         [] { return MakeOds(R"(<table:table-row table:number-rows-repeated="99999999999"><table:table-cell/></table:table-row>)"); },
         "sheet XML has a bad repeat count \"99999999999\""},
        {"ods_value_below_the_last_row",
         [] {
             // The empty rows fill the grid exactly, 1,048,576 of them, so the next row is number
             // 1,048,577 and its value has no place in a sheet.
             return MakeOds(R"(<table:table-row table:number-rows-repeated="1048576"><table:table-cell/></table:table-row>)"
                            R"(<table:table-row><table:table-cell office:value-type="string"><text:p>x</text:p>)"
                            R"(</table:table-cell></table:table-row>)");
         },
         "a cell lies beyond the largest sheet (XFD1048576): row 1048577, column 1"},
        {"xls_cut_in_the_middle",
         [] {
             Bytes bytes = ReadFileBytes(DataPath("sets.xls"));
             bytes.resize(bytes.size() / 2);
             return bytes;
         },
         "the .xls workbook is damaged"},
        {"compound_file_without_workbook",
         [] {
             // Just the header of a compound file, as a cut-off document of any kind.
             Bytes bytes = ReadFileBytes(DataPath("sets.xls"));
             bytes.resize(512);
             return bytes;
         },
         "the .xls workbook is damaged"},
        {"compound_file_root_entry_with_siblings",
         [] {
             // The root entry opens the directory, whose first sector the header
             // names; its right-sibling link must say "none".
             Bytes bytes = ReadFileBytes(DataPath("sets.xls"));
             // Bytes 48 to 51 hold the sector number, low byte first. Only the low two are read,
             // which is enough while the number is below 65,536.
             const std::size_t sector = bytes[48] | bytes[49] << 8;
             // Sector 0 starts after the 512-byte header, and the right-sibling link is 72 bytes
             // into a directory entry. For sector 3 that gives 512 + 1536 + 72 = 2120.
             const std::size_t rightSibling = 512 + sector * 512 + 72;
             bytes[rightSibling] = 2;
             // The link is four bytes and "none" is all bits set, so the upper three must be
             // cleared as well; otherwise the value would be 0xFFFFFF02 instead of entry 2.
             for (int k = 1; k < 4; ++k)
                 bytes[rightSibling + k] = 0;
             return bytes;
         },
         "the .xls workbook is damaged: its compound-file directory is damaged"},
    };
    return cases;
}

namespace {

INSTANTIATE_TEST_SUITE_P(Cases, HostileBytes, ::testing::ValuesIn(HostileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The process id in the folder name keeps test processes that run at the same time apart. The
// folder is made before each test and removed with its contents afterwards, also when an
// expectation failed.
class HostileFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() / ("quorv-hostile-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(HostileFile, FileSystemProblemsAreNamed)
{
    const std::filesystem::path empty = dir_ / "empty.xlsx";
    std::ofstream(empty).close();
    EXPECT_EQ(ReadWorkbookFile(empty.string()).error, "the file is empty");
    EXPECT_EQ(ReadWorkbookFile(dir_.string()).error, "it is a folder, not a workbook");
    EXPECT_EQ(ReadWorkbookFile((dir_ / "missing.xlsx").string()).error, "the file does not exist");
}

// Opening a pipe to read normally blocks until something opens it to write, and nothing here does.
// A reader that opened the path that way before looking at its type would hang the test rather
// than fail it.
TEST_F(HostileFile, NamedPipeIsRefusedWithoutWaitingForAWriter)
{
    const std::filesystem::path pipe = dir_ / "pipe.csv";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(ReadWorkbookFile(pipe.string()).error, "not a workbook (not a regular file)");
}

TEST_F(HostileFile, UnreadableFileIsNamed)
{
    // Permission bits do not stop root, who would read "a,b" and get a block. The effective id is
    // tested because file access is checked against it.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const std::filesystem::path locked = dir_ / "locked.csv";
    std::ofstream(locked) << "a,b\n";
    // Must come after the write, since the file could not be opened for writing once its
    // permissions are gone. TearDown can still delete it, because deletion depends on the folder's
    // permissions.
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    EXPECT_EQ(ReadWorkbookFile(locked.string()).error, "the file cannot be read (permission denied)");
}

}  // namespace
}  // namespace quorv::test
