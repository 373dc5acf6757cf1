// The .xls reader: every .xls fixture (blocks and messages), then workbook
// streams written here record by record for what Calc never writes: strings
// split between records in both directions, damaged and hostile records.
#include "platform/workbook/read_error.h"
#include "platform/workbook/read_limits.h"
#include "platform/workbook/workbook_reader.h"
#include "platform/workbook/xls_reader.h"
#include "workbook_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <functional>
#include <optional>

namespace quorv::test {
namespace {

// ---- The fixtures (data/make_fixtures.py).

// Cell A(i + 1) of sst-continue.xls, as make_fixtures.py's long_text.
std::string LongText(int i)
{
    // Even rows hold ASCII units and odd rows mix in Cyrillic, so neighbouring shared strings need
    // different character widths. Both units are ten characters long: A1 has 307 characters, its
    // prefix included, and A16 has 1358. The sixteen texts together come to over 13,000
    // characters, more than a single record can hold.
    const std::string unit = i % 2 == 0 ? "abcdefghij" : "abcdeжзийк";
    std::string text = "Row " + std::to_string(i + 1) + ": ";
    for (int k = 0; k < 30 + 7 * i; ++k)
        text += unit;
    return text;
}

// Lists cells A1 to A16, which is why the fixture's block is expected to have 18 rows and 2
// columns.
std::vector<ExpectedCell> LongTexts()
{
    std::vector<ExpectedCell> cells;
    for (int i = 0; i < 16; ++i)
        cells.push_back({"A" + std::to_string(i + 1), LongText(i)});
    return cells;
}

std::string Repeat(const std::string& unit, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += unit;
    return text;
}

// One fixture file with either its block or its message. The defaults of 0 rows and columns belong
// to the refused files.
struct FixtureCase {
    const char* file;
    int rows = 0;  // 0: refused with `error`
    int cols = 0;
    std::vector<ExpectedCell> cells;
    std::string error;
};

void PrintTo(const FixtureCase& fixture, std::ostream* out)
{
    *out << fixture.file;
}

// The expected sizes include a margin of two rows and one column beyond the last used cell. In
// offset.xls that cell is E6, row 6 and column 5, so the block is 8 by 6. The stream cases further
// down count the same way.
const std::vector<FixtureCase> kFixtures = {
    {"sets.xls", 10, 8, SetsSheetAs("xls"), ""},
    {"offset.xls", 8, 6, {{"C3", "c3"}, {"E6", "e6"}}, ""},
    // Text results, the empty text result (B2) and the long one (A4, its
    // STRING record continued) are text; so are the results C2 (number), B3
    // (boolean) and E5 (number, the last used cell); C3 (#N/A) is not.
    {"formulas.xls", 7, 6,
     {{"A1", "Formula"}, {"B1", "Empty"}, {"C1", "Number"},
      {"A2", "concatenate"}, {"B2", ""}, {"C2", "3"},
      {"A3", "Formula & Empty"}, {"B3", "TRUE"},
      {"A4", Repeat("ab", 2000) + Repeat("ж", 2500)}, {"B4", "été 日本"},
      {"E5", "42"}},
     ""},
    {"sst-continue.xls", 18, 2, LongTexts(), ""},
    {"biff5.xls", 0, 0, {},
     "the .xls workbook is in a format from before Excel 97, which cannot be read; save it as .xlsx"},
    {"encrypted.xls", 0, 0, {}, "the workbook is encrypted"},
    // Its workbook stream's directory entry has a name longer than the format
    // allows (a mutation that made an older reader overrun a buffer).
    {"xls-charset-overrun.xls", 0, 0, {}, "the .xls workbook is damaged: its workbook stream cannot be found"},
};

class XlsFixture : public ::testing::TestWithParam<FixtureCase> {};

// Goes through ReadWorkbookFile, so finding the workbook stream inside the file is covered too.
// The stream cases below start after that step.
TEST_P(XlsFixture, ReadsItsBlockOrSaysWhyNot)
{
    const FixtureCase& fixture = GetParam();
    const WorkbookReadResult result = ReadWorkbookFile(DataPath(fixture.file));
    // Zero rows marks a refusal, for which the whole message is compared. The return keeps the
    // block check below from running without a block.
    if (fixture.rows == 0) {
        EXPECT_FALSE(result.block);
        EXPECT_EQ(result.error, fixture.error);
        return;
    }
    ASSERT_TRUE(result.block) << result.error;
    ExpectBlock(*result.block, fixture.rows, fixture.cols, fixture.cells);
}

INSTANTIATE_TEST_SUITE_P(Files, XlsFixture, ::testing::ValuesIn(kFixtures), [](const auto& info) {
    std::string name = info.param.file;
    // Test names cannot contain dots or hyphens, so "sst-continue.xls" becomes "sst_continue_xls".
    // The cast is needed because isalnum is undefined for negative char values.
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

// ---- Workbook streams built record by record.

std::string W(std::uint32_t value)
{
    // Two bytes, low byte first; bits above the sixteenth are dropped. The braces build the string
    // from a list of characters, so zero bytes are kept: W(15) is 0F 00, two bytes long.
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)};
}
// Four bytes, low half first, so D(1) is 01 00 00 00.
std::string D(std::uint32_t value)
{
    return W(value & 0xFFFF) + W(value >> 16);
}
// The header is four bytes, type and body length, and the length is taken from the body. No limit
// is checked, and cases that need a wrong length write the header by hand with W.
std::string Rec(std::uint16_t type, const std::string& body)
{
    return W(type) + W(static_cast<std::uint32_t>(body.size())) + body;
}
// When the record before it ends within a string's characters, the body has to begin with a new
// option byte: 0 for 8-bit, 1 for UTF-16. When it ends within formatting runs or phonetic data, no
// such byte follows.
std::string Continue(const std::string& body)
{
    return Rec(0x003C, body);
}
// The body is 2 + 2 + 12 bytes, so with its header the record takes 20. This is why the refusal
// messages below place the first record after it at byte 20. Kind 0x0005 opens the workbook's own
// records, 0x0010 a sheet and 0x0020 a chart.
std::string Bof(std::uint16_t version = 0x0600, std::uint16_t kind = 0x0005)
{
    return Rec(0x0809, W(version) + W(kind) + std::string(12, '\0'));
}
std::string Eof()
{
    return Rec(0x000A, "");
}
// Row, column and format of a cell record.
std::string At(int row, int col)
{
    // Row and column count from 0 here, while the expected cells use names: At(3, 2) is C4.
    return W(row) + W(col) + W(15);
}
// 8-bit characters of a string (their count, then the option byte 0).
std::string Chars8(const std::string& latin1)
{
    // The count is in characters, which for 8-bit text equals the bytes. A case that splits a
    // string writes this header itself, because the count must cover both parts.
    return W(static_cast<std::uint32_t>(latin1.size())) + '\0' + latin1;
}
// Gives the bare code units, low byte first, with neither count nor option byte; the callers put
// those in front.
std::string Utf16(const std::u16string& text)
{
    std::string bytes;
    for (const char16_t unit : text)
        bytes += W(unit);
    return bytes;
}
std::string Label(int row, int col, const std::string& latin1)
{
    return Rec(0x0204, At(row, col) + Chars8(latin1));
}
std::string LabelSst(int row, int col, std::uint32_t index)
{
    return Rec(0x00FD, At(row, col) + D(index));
}
// The eight bytes of the double with the low half first, as two calls of D.
std::string Double(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    return D(static_cast<std::uint32_t>(bits)) + D(static_cast<std::uint32_t>(bits >> 32));
}
std::string Number(int row, int col, double value = 0)
{
    return Rec(0x0203, At(row, col) + Double(value));
}
std::string Rk(int row, int col, std::uint32_t rk)
{
    return Rec(0x027E, At(row, col) + D(rk));
}
// A formula with a cached result of `type` (0 text, 1 boolean true, 2 error,
// 3 empty text) or, for -1, the number 42.5.
std::string Formula(int row, int col, int type)
{
    // A result that is not a number ends in FF FF, a pattern that as a double would be a NaN. The
    // first byte is the type and the third the value, here 1, which makes the boolean true. For
    // type 0 the text itself has to follow in a STRING record (0x0207).
    const std::string result = type < 0 ? Double(42.5)
                                        : std::string{static_cast<char>(type), 0, 1, 0, 0, 0, '\xFF', '\xFF'};
    // The fields after the result are left at zero, and the formula's expression has length 0:
    // these tests are about the cached result.
    return Rec(0x0006, At(row, col) + result + W(0) + D(0) + W(0));
}
// Writes the same number into both count fields. The tests of wrong counts build the record with
// Rec, since there the number must disagree with the strings given.
std::string Sst(std::uint32_t count, const std::string& strings)
{
    return Rec(0x00FC, D(count) + D(count) + strings);
}
std::string Codepage(int page)
{
    return Rec(0x0042, W(page));
}
// The size is 13 bytes whatever the offset, header included. Stream relies on that when it
// measures BoundSheet(0) before the real offset is known.
std::string BoundSheet(std::uint32_t offset)
{
    return Rec(0x0085, D(offset) + W(0) + '\x01' + '\0' + 'S');
}

// BOF, `globals`, the BOUNDSHEET of one sheet at `sheetAt` (by default right
// after the workbook's EOF), EOF, then `rest`: by default the sheet's BOF,
// `sheet` and EOF.
std::string Stream(const std::string& globals, const std::string& sheet,
                   std::optional<std::uint32_t> sheetAt = std::nullopt, std::optional<std::string> rest = std::nullopt)
{
    const std::string head = Bof() + globals;
    // With empty globals this is 20 + 13 + 4 = 37, the first byte after the workbook's EOF. It has
    // to be worked out from the pieces, since the offset is stored in a record that lies before
    // the place it points to.
    const auto after = static_cast<std::uint32_t>(head.size() + BoundSheet(0).size() + Eof().size());
    return head + BoundSheet(sheetAt.value_or(after)) + Eof() + rest.value_or(Bof(0x0600, 0x0010) + sheet + Eof());
}

// Hands the bytes straight to the stream reader, without a compound file around them. A refusal
// arrives as a thrown WorkbookError, not as a result with an error text.
CellBlock ReadStream(const std::string& stream)
{
    return ReadXlsWorkbookStream(ToBytes(stream));
}

struct StreamCase {
    const char* name;
    // A function, so the bytes are put together when the test runs and not while the table is
    // being initialized.
    std::function<std::string()> stream;
    int rows;
    int cols;
    std::vector<ExpectedCell> cells;
};

void PrintTo(const StreamCase& stream, std::ostream* out)
{
    *out << stream.name;
}

// "ab" then "жз": 8-bit in the SST record, UTF-16 in its CONTINUE.
const std::string kSplitToWide = Sst(1, W(4) + '\0' + "ab") + Continue('\x01' + Utf16(u"жз"));

const std::vector<StreamCase> kReadCases = {
    {"sst_split_from_8bit_to_utf16", [] { return Stream(kSplitToWide, LabelSst(0, 0, 0)); }, 3, 2, {{"A1", "abжз"}}},
    {"sst_split_from_utf16_to_8bit",
     [] {
         // The count of 4 covers "жз" in the first record and "ab" in the second; the next string
         // then starts in mid-record with a header of its own. The std::string around "ab"
         // matters: a char added to a literal moves the pointer, and the option byte would be
         // lost.
         return Stream(Sst(2, W(4) + '\x01' + Utf16(u"жз")) + Continue('\0' + std::string("ab") + Chars8("next")),
                       LabelSst(0, 0, 0) + LabelSst(1, 0, 1));
     },
     4, 2, {{"A1", "жзab"}, {"A2", "next"}}},
    {"sst_split_header_and_runs_across_records",
     [] {
         // A rich string (2 runs) with phonetic data (3 bytes): the split
         // falls in its runs, which go on without an option byte; the next
         // string starts mid-record. Then a string whose characters start
         // right after a split, behind their own option byte.
         const std::string rich = W(3) + '\x0C' + W(2) + D(3) + "abc" + std::string(5, 'R');
         // Two runs of four bytes make eight: five R lie in the first record and three open the
         // CONTINUE, followed by the three phonetic bytes. The last string's header ends that
         // record and announces 8-bit text, but the option byte of the next record says UTF-16 and
         // decides how its characters are read.
         return Stream(Sst(3, rich) + Continue(std::string(3, 'R') + "PPP" + Chars8("plain") + W(2) + '\0') +
                           Continue('\x01' + Utf16(u"жз")),
                       LabelSst(0, 0, 0) + LabelSst(0, 1, 1) + LabelSst(0, 2, 2));
     },
     3, 4, {{"A1", "abc"}, {"B1", "plain"}, {"C1", "жз"}}},
    {"sst_count_larger_than_its_strings",
     [] { return Stream(Rec(0x00FC, D(9) + D(1'000'000'000) + Chars8("one")), LabelSst(0, 0, 0)); }, 3, 2,
     {{"A1", "one"}}},
    {"string_result_split_between_records",
     [] {
         // The STRING record that carries a formula's text can be split just like the
         // shared-string table, with a new option byte in the CONTINUE.
         return Stream("", Formula(0, 0, 0) + Rec(0x0207, W(4) + '\0' + "ab") + Continue('\x01' + Utf16(u"жз")));
     },
     3, 2, {{"A1", "abжз"}}},
    {"formula_results_of_each_kind",
     [] {
         // C1 holds an error result and is left out of the expected cells, while D1, the empty
         // text, is listed as a cell with "".
         return Stream("", Formula(0, 0, -1) + Formula(0, 1, 1) + Formula(0, 2, 2) + Formula(0, 3, 3) +
                               Formula(0, 4, 0) + Rec(0x0207, Chars8("text")));
     },
     3, 6, {{"A1", "42.5"}, {"B1", "TRUE"}, {"D1", ""}, {"E1", "text"}}},
    {"rk_numbers_of_each_form",
     [] {
         // A 30-bit integer, a hundredth of one, the top of a double, a hundredth of that.
         const auto rkDouble = [](double value) {
             // Keeps the upper half of the double and clears its two lowest bits, which hold the
             // flags. Values such as 1.5 and 2.5 lose nothing by this, because the bits dropped
             // are zero.
             return static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(value) >> 32) & ~3u;
         };
         // Flag 2 marks an integer and flag 1 a division by 100. So 7157 shifted by two with flag
         // 2 is stored as 28630, and -12345 with both flags reads as -123.45. The conversion to
         // unsigned comes before the shift, which leaves the sign in the upper 30 bits.
         return Stream("", Rk(0, 0, 7157u << 2 | 2) + Rk(0, 1, static_cast<std::uint32_t>(-12345) << 2 | 3) +
                               Rk(0, 2, rkDouble(1.5)) + Rk(0, 3, rkDouble(2.5) | 1));
     },
     3, 5, {{"A1", "7157"}, {"B1", "-123.45"}, {"C1", "1.5"}, {"D1", "0.025"}}},
    {"text_result_missing_before_the_next_cell",
     [] { return Stream("", Formula(0, 0, 0) + Label(0, 1, "b") + Rec(0x0207, Chars8("stray"))); }, 3, 3,
     {{"B1", "b"}}},
    {"values_are_text_blanks_widen_nothing",
     [] {
         // MULRK over B2:D2, BOOLERR at A4 (true) and A5 (an error); BLANK at
         // Z99 and MULBLANK on row 50.
         const std::string mulrk = Rec(0x00BD, W(1) + W(1) + Repeat(W(15) + D(0), 3) + W(3));
         // BOOLERR holds a value byte and then an error flag: W(1) is true, W(0x0107) is error 7.
         // The error in A5 gives no text but still counts as used, so the block has 5 + 2 = 7
         // rows. The blanks on rows 50 and 99 add nothing.
         return Stream("", Label(0, 0, "a") + mulrk + Rec(0x0205, At(3, 0) + W(1)) +
                               Rec(0x0205, At(4, 0) + W(0x0107)) + Rec(0x0201, At(98, 25)) +
                               Rec(0x00BE, W(49) + W(0) + Repeat(W(15), 4) + W(3)));
     },
     7, 5, {{"A1", "a"}, {"B2", "0"}, {"C2", "0"}, {"D2", "0"}, {"A4", "TRUE"}}},
    {"embedded_chart_records_are_passed_over",
     [] { return Stream("", Label(0, 0, "a") + Bof(0x0600, 0x0020) + Label(9, 9, "chart") + Eof() + Number(1, 1)); },
     4, 3, {{"A1", "a"}, {"B2", "0"}}},
    {"first_sheet_in_workbook_order_not_stream_order",
     [] {
         const std::string head = Bof();
         // With two BOUNDSHEET records the offsets are worked out by hand: 20 + 2 * 13 + 4 = 50
         // for the sheet that lies first in the stream, and 50 + 52 = 102 for the one behind it.
         // The sheet at 102 is listed first, and that is the one to be read.
         const auto second = static_cast<std::uint32_t>(head.size() + 2 * BoundSheet(0).size() + Eof().size());
         const std::string other = Bof(0x0600, 0x0010) + Label(0, 0, "second in order") + Eof();
         const auto first = static_cast<std::uint32_t>(second + other.size());
         return head + BoundSheet(first) + BoundSheet(second) + Eof() + other + Bof(0x0600, 0x0010) +
                Label(0, 0, "first in order") + Eof();
     },
     3, 2, {{"A1", "first in order"}}},
    {"utf16_workbook_reads_8bit_text_as_latin1",
     [] { return Stream(Codepage(1200), Label(0, 0, "caf\xE9 \x80")); }, 3, 2, {{"A1", "café \u0080"}}},
    {"8bit_text_in_the_named_code_page",
     [] { return Stream(Codepage(1251), Label(0, 0, "\xE4\xE0 \x80")); }, 3, 2, {{"A1", "да Ђ"}}},
    {"unknown_code_page_reads_as_latin1", [] { return Stream(Codepage(4242), Label(0, 0, "\xE9")); }, 3, 2,
     {{"A1", "é"}}},
    {"rstring_reads_its_text",
     [] { return Stream("", Rec(0x00D6, At(0, 0) + Chars8("rich") + W(1) + D(0))); }, 3, 2, {{"A1", "rich"}}},
};

class XlsStreamReads : public ::testing::TestWithParam<StreamCase> {};

TEST_P(XlsStreamReads, GivesItsBlock)
{
    // The catch turns a refusal into a failure that shows the reader's own message.
    try {
        ExpectBlock(ReadStream(GetParam().stream()), GetParam().rows, GetParam().cols, GetParam().cells);
    } catch (const WorkbookError& error) {
        FAIL() << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, XlsStreamReads, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(XlsSharedStrings, EachIsKeptOnceWhateverTheCellsUsingIt)
{
    // Three cells of "one", two of "two": two texts, each a shared text.
    const CellBlock block = ReadStream(Stream(Sst(2, Chars8("one") + Chars8("two")),
                                              LabelSst(0, 0, 0) + LabelSst(1, 0, 1) + LabelSst(2, 0, 0) +
                                                  LabelSst(0, 1, 0) + LabelSst(1, 1, 1) + Label(3, 1, "own")));
    ExpectBlock(block, 6, 3, {{"A1", "one"}, {"A2", "two"}, {"A3", "one"}, {"B1", "one"}, {"B2", "two"}, {"B4", "own"}});
    EXPECT_EQ(block.SharedTexts(), 2u);
    // The third text is "own", which comes from a LABEL record and so is counted here but not
    // among the shared ones.
    EXPECT_EQ(block.TextCount(), 3u);
    EXPECT_EQ(block.TextIndex(0, 0), block.TextIndex(2, 0));
    EXPECT_EQ(block.TextIndex(0, 0), block.TextIndex(0, 1));
    EXPECT_EQ(block.TextIndex(1, 0), block.TextIndex(1, 1));
}

TEST(XlsSharedStrings, ASecondTableReplacesTheFirst)
{
    // Index 0 must give "new", which shows that the second table starts counting afresh instead of
    // being appended to the first.
    const CellBlock block =
        ReadStream(Stream(Sst(2, Chars8("old") + Chars8("older")) + Sst(1, Chars8("new")), LabelSst(0, 0, 0)));
    ExpectBlock(block, 3, 2, {{"A1", "new"}});
    // Index 1 was "older" in the first table and has no entry in the second, so nothing of the
    // first may remain reachable.
    EXPECT_THROW(ReadStream(Stream(Sst(2, Chars8("old") + Chars8("older")) + Sst(1, Chars8("new")), LabelSst(0, 0, 1))),
                 WorkbookError);
}

struct RefusedCase {
    const char* name;
    std::function<std::string()> stream;
    // Comparing just the start lets a case stop before a part that depends on byte positions or
    // limits.
    std::string message;  // the start of the expected error
};

void PrintTo(const RefusedCase& refused, std::ostream* out)
{
    *out << refused.name;
}

// Has to be defined before kRefusedCases, whose messages are joined from it during initialization.
const std::string kDamaged = "the .xls workbook is damaged: ";

// Several offsets can be checked against Bof's 20 bytes: one stray byte after it is a header cut
// short at byte 20, and 4 header bytes plus 3 of 8 body bytes make a record cut short there. A
// length of 8225 is the smallest that is too long. Sheet offsets 4 and 6 point into the workbook's
// own BOF record.
const std::vector<RefusedCase> kRefusedCases = {
    {"empty_stream", [] { return std::string(); }, kDamaged + "its workbook stream is empty"},
    {"not_a_bof", [] { return Label(0, 0, "x"); }, kDamaged + "its workbook stream does not start with a BOF record"},
    {"biff5", [] { return Bof(0x0500) + Eof(); }, "the .xls workbook is in a format from before Excel 97"},
    {"biff4", [] { return Rec(0x0409, W(0) + W(0x10) + W(0)) + Eof(); },
     "the .xls workbook is in a format from before Excel 97"},
    {"encrypted", [] { return Stream(Rec(0x002F, W(1) + std::string(52, '\0')), Label(0, 0, "x")); },
     "the workbook is encrypted"},
    {"no_sheet", [] { return Bof() + Eof(); }, "the workbook has no sheet"},
    {"stream_cut_inside_a_record_header", [] { return Bof() + "\x85"; }, kDamaged + "a record is cut short at byte 20"},
    {"stream_cut_inside_a_record", [] { return Bof() + Rec(0x0085, "abcdefgh").substr(0, 7); },
     kDamaged + "the record at byte 20 is cut short"},
    {"record_longer_than_the_format_allows", [] { return Bof() + W(0x00FC) + W(8225) + std::string(8225, '\0'); },
     kDamaged + "the record at byte 20 is longer than the format allows (8225 bytes)"},
    {"globals_without_eof", [] { return Bof() + BoundSheet(0); }, kDamaged + "its workbook records end without an EOF"},
    {"sheet_without_eof", [] { return Stream("", "", std::nullopt, Bof(0x0600, 0x0010) + Label(0, 0, "x")); },
     kDamaged + "its first sheet ends without an EOF record"},
    {"sheet_offset_outside_the_stream", [] { return Stream("", "", 1'000'000); },
     kDamaged + "its first sheet would start at byte 1000000, beyond the workbook stream's"},
    {"sheet_offset_not_at_a_bof", [] { return Stream("", "", 4); },
     kDamaged + "its first sheet does not start at byte 4, where the workbook says"},
    {"sheet_offset_inside_a_record", [] { return Stream("", Label(0, 0, "x"), 6); }, kDamaged},
    {"continue_chain_past_the_limit",
     [] { return Stream(Sst(0, "") + Repeat(Continue(""), static_cast<int>(limits::kMaxXlsContinueRecords) + 1), ""); },
     kDamaged + "the record at byte 20 continues in more than"},
    {"sst_count_larger_than_its_strings_referenced",
     [] { return Stream(Rec(0x00FC, D(2) + D(2) + Chars8("only")), LabelSst(0, 0, 1)); },
     "the .xls workbook refers to a missing shared string (1) in cell A1"},
    {"sst_count_smaller_than_its_strings",
     [] { return Stream(Rec(0x00FC, D(1) + D(1) + Chars8("one") + Chars8("two")), LabelSst(3, 2, 1)); },
     "the .xls workbook refers to a missing shared string (1) in cell C4"},
    {"sst_string_longer_than_its_records",
     [] { return Stream(Sst(1, W(60000) + '\0' + "abc") + Continue('\0' + std::string("def")), ""); },
     kDamaged + "the shared-string table is cut short"},
    {"sst_header_cut_short", [] { return Stream(Rec(0x00FC, D(1)), ""); },
     kDamaged + "the shared-string table is cut short"},
    {"sst_phonetic_size_past_the_end",
     [] { return Stream(Sst(1, W(1) + '\x04' + D(0xFFFFFFFF) + "a"), ""); },
     kDamaged + "the shared-string table is cut short"},
    {"utf16_character_split_between_records",
     [] { return Stream(Sst(1, W(2) + '\x01' + "\x36") + Continue("\x04\x37\x04"), ""); },
     kDamaged + "the shared-string table splits a character between two records"},
    {"label_cut_short", [] { return Stream("", Rec(0x0204, At(0, 0) + W(5) + '\0' + "ab")); },
     kDamaged + "the text of cell A1 is cut short"},
    {"labelsst_cut_short", [] { return Stream("", Rec(0x00FD, At(0, 0) + W(0))); },
     kDamaged + "the LABELSST record at byte"},
    {"formula_cut_short", [] { return Stream("", Rec(0x0006, At(0, 0) + W(0))); }, kDamaged + "the FORMULA record at"},
    {"string_result_cut_short", [] { return Stream("", Formula(1, 1, 0) + Rec(0x0207, W(9) + '\0' + "ab")); },
     kDamaged + "the text result of the formula in cell B2 is cut short"},
    {"codepage_cut_short", [] { return Stream(Rec(0x0042, "\x01"), ""); }, kDamaged + "the CODEPAGE record at"},
    {"mulrk_cut_short", [] { return Stream("", Rec(0x00BD, W(0) + W(0) + W(0))); }, kDamaged + "the MULRK record at"},
    {"sub_streams_nested_too_deeply", [] { return Stream("", Repeat(Bof(0x0600, 0x0020), limits::kMaxXlsNesting)); },
     kDamaged + "the sub-streams of its first sheet are nested too deeply"},
    {"cell_beyond_the_largest_sheet", [] { return Stream("", Label(0, 20000, "x")); },
     "a cell lies beyond the largest sheet (XFD1048576): row 1, column 20001"},
};

class XlsStreamRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(XlsStreamRefused, WithItsMessage)
{
    try {
        ReadStream(GetParam().stream());
        // Without this a stream that is read after all would pass, since the message is checked in
        // the catch alone.
        ADD_FAILURE() << "read without a message";
    } catch (const WorkbookError& error) {
        // The reader's full message is printed on failure, because the table holds no more than
        // its beginning.
        EXPECT_TRUE(std::string(error.what()).starts_with(GetParam().message)) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, XlsStreamRefused, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses the public entry point, which must recognize the bare stream and return the message in the
// result. The biff4 case above gives the same bytes to the stream reader directly and checks just
// the start of the message.
TEST(XlsBareStream, OldFormatWithoutCompoundFileIsNamed)
{
    // BIFF2-4 files are a bare workbook stream, not a compound file.
    const WorkbookReadResult result = ReadWorkbookBytes(ToBytes(Rec(0x0409, W(0) + W(0x10) + W(0)) + Eof()));
    EXPECT_EQ(result.error,
              "the .xls workbook is in a format from before Excel 97, which cannot be read; save it as .xlsx");
}

}  // namespace
}  // namespace quorv::test
