// Delimited text: delimiter detection, RFC 4180 quoting, encodings, extent.
#include "platform/workbook/csv_reader.h"
#include "platform/workbook/workbook_reader.h"
#include "workbook_test_support.h"

#include <gtest/gtest.h>

namespace quorv::test {
namespace {

struct DelimiterCase {
    const char* name;
    const char* firstLines;
    char expected;
};

class CsvDelimiter : public ::testing::TestWithParam<DelimiterCase> {};

TEST_P(CsvDelimiter, ComesFromTheFirstLine)
{
    EXPECT_EQ(DetectDelimiter(GetParam().firstLines), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvDelimiter,
    ::testing::Values(DelimiterCase{"comma", "a,b,c\nd;e;f;g;h", ','},
                      DelimiterCase{"semicolon", "a;b;c\r\n1,5;2,5", ';'},
                      DelimiterCase{"tab", "a\tb, c\td", '\t'},
                      DelimiterCase{"quoted_delimiters_do_not_count", "\"a;b;c\",d\n", ','},
                      DelimiterCase{"single_column_defaults_to_comma", "only\nx;y;z", ','},
                      DelimiterCase{"tie_prefers_tab_then_comma", "a\tb,c;d", '\t'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvReader, QuotedFieldsFollowRfc4180)
{
    const CellBlock block = ReadCsv(ToBytes("Name,Note\r\n"
                                            "\"Smith, J\",\"said \"\"hi\"\"\"\r\n"
                                            "\"two\nlines\",\"\"\r\n"
                                            "plain\"quote,x\n"));
    ExpectBlock(block, 6, 3,
                {{"A1", "Name"}, {"B1", "Note"},
                 {"A2", "Smith, J"}, {"B2", "said \"hi\""},
                 {"A3", "two\nlines"},
                 {"A4", "plain\"quote"}, {"B4", "x"}});
}

TEST(CsvReader, EmptyFieldsAreNotTextButBlanksAre)
{
    // A field of spaces is text (the set model decides about blanks); an
    // empty field is an empty cell. Ragged rows widen the block to the
    // longest, a blank line is an empty row.
    const CellBlock block = ReadCsv(ToBytes("a,,c\n\n , \nd,e,f,g\n"));
    ExpectBlock(block, 6, 5, {{"A1", "a"}, {"C1", "c"}, {"A3", " "}, {"B3", " "},
                              {"A4", "d"}, {"B4", "e"}, {"C4", "f"}, {"D4", "g"}});
}

TEST(CsvReader, LastLineWithoutNewlineAndOldMacLineEnds)
{
    ExpectBlock(ReadCsv(ToBytes("a;b\rc;d")), 4, 3, {{"A1", "a"}, {"B1", "b"}, {"A2", "c"}, {"B2", "d"}});
}

struct EncodingCase {
    const char* name;
    std::string bytes;
};

std::string Utf16LeWithBom(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

class CsvEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(CsvEncoding, ReadsAsTheSameUtf8Text)
{
    const WorkbookReadResult result = ReadWorkbookBytes(ToBytes(GetParam().bytes));
    ASSERT_TRUE(result.block) << result.error;
    ExpectBlock(*result.block, 4, 3, {{"A1", "Straße"}, {"B1", "café"}, {"A2", "€5"}});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvEncoding,
    ::testing::Values(
        EncodingCase{"utf8", "Straße,café\n€5\n"},
        EncodingCase{"utf8_with_bom", "\xEF\xBB\xBFStraße,café\n€5\n"},
        // Not valid UTF-8: Windows-1252, where 0x80 is the euro sign.
        EncodingCase{"windows_1252", "Stra\xDF" "e,caf\xE9\n\x80" "5\n"},
        EncodingCase{"utf16le_with_bom", Utf16LeWithBom(u"Straße,café\n€5\n")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvReader, LongTextKeepsACharacterThatStraddlesTheDecodingSlices)
{
    // The emoji's two UTF-16 units sit on either side of the 2^20th unit.
    constexpr std::size_t kSlice = std::size_t{1} << 20;
    const std::u16string text = u"h\n" + std::u16string(kSlice - 3, u'a') + u"\U0001F600\n";
    const WorkbookReadResult result = ReadWorkbookBytes(ToBytes(Utf16LeWithBom(text)));
    ASSERT_TRUE(result.block) << result.error;
    const std::string cell(result.block->at(1, 0).value_or(""));
    EXPECT_EQ(cell.size(), kSlice - 3 + 4);
    EXPECT_TRUE(cell.ends_with("a\xF0\x9F\x98\x80"));
}

TEST(CsvReader, UnterminatedQuoteIsRefusedWithItsLine)
{
    // Taking the rest of the file as one field would silently drop every
    // later item; refusing says what to fix.
    const WorkbookReadResult result = ReadWorkbookBytes(ToBytes("a,b\nc,\"d\ne,f\n"));
    EXPECT_FALSE(result.block);
    EXPECT_EQ(result.error, "the quoted field that starts on line 2 is never closed");
}

TEST(CsvReader, TextBeyondTheWidestSheetIsRefused)
{
    const std::string wide = std::string(16384, ',') + "x\n";
    const WorkbookReadResult result = ReadWorkbookBytes(ToBytes(wide));
    EXPECT_FALSE(result.block);
    EXPECT_NE(result.error.find("more than a sheet has columns"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace quorv::test
