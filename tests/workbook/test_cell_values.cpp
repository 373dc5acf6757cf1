// Cells that hold a value rather than text read as the text of that value,
// the same in .xlsx, .xls and .ods. The fixtures data/cells.* and
// data/cells-1904.* were saved by Calc from cells.fods and cells-1904.fods
// (data/make_fixtures.py): each value in column B beside its kind's name.
#include "platform/workbook/number_formats.h"
#include "platform/workbook/ods_reader.h"
#include "platform/workbook/value_text.h"
#include "platform/workbook/workbook_reader.h"
#include "platform/workbook/xlsx_reader.h"
#include "platform/workbook/zip_archive.h"
#include "scan_outcome.h"
#include "workbook_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace quorv::test {
namespace {

// Checks that typed cells come out as fixed texts whichever format a workbook is saved in, and
// pins the conversion rules behind those texts. A table gives the expected text for each fixture
// cell, and a suite that runs once per file format reads the fixtures whole and looks the cells up
// by reference. Another test reads the same fixtures through the scanners and the general readers
// and compares the resulting blocks. The remaining tests open no file: they pass numbers, date
// serials, ISO strings and format codes straight to the conversion functions.
struct CellKind {
    const char* workbook;
    const char* ref;
    const char* kind;
    const char* text;  // nullptr: not text (an error value)
};

// The cell kinds and what they read as.
const CellKind kCellKinds[] = {
    {"cells", "B2", "whole number", "7157"},
    {"cells", "B3", "large whole number", "123456789012345"},
    {"cells", "B4", "fraction", "3.14159"},
    {"cells", "B5", "negative", "-2.5"},
    {"cells", "B6", "tiny magnitude", "1.5E-07"},
    {"cells", "B7", "huge magnitude", "1E+16"},
    {"cells", "B8", "percentage (25 %)", "0.25"},
    {"cells", "B9", "currency (1,234.50 €)", "1234.5"},
    {"cells", "B10", "date", "2024-03-01"},
    {"cells", "B11", "date in a format of its own (31.12.1999)", "1999-12-31"},
    {"cells", "B12", "time", "14:30:00"},
    {"cells", "B13", "time with 7.6 seconds", "09:05:08"},
    {"cells", "B14", "duration past a day", "36:00:00"},
    {"cells", "B15", "date and time", "2024-03-01 14:30"},
    {"cells", "B16", "date and time with seconds", "2024-03-01 14:30:05"},
    {"cells", "B17", "date format on a value with a time", "2024-03-01 06:00"},
    {"cells", "B18", "truth value true", "TRUE"},
    {"cells", "B19", "truth value false", "FALSE"},
    {"cells", "B20", "formula with a number result (0.1 + 0.2)", "0.3"},
    {"cells", "B21", "formula with a text result", "concat"},
    {"cells", "B22", "formula with a truth value result", "TRUE"},
    {"cells", "B23", "formula with a date result", "2024-02-29"},
    {"cells", "B24", "error #DIV/0!", nullptr},
    {"cells", "B25", "error #N/A", nullptr},
    {"cells", "B26", "text of digits", "0042"},
    {"cells", "C1", "numeric header", "24"},
    {"cells", "C2", "number 7157 beside the text 7157", "7157"},
    {"cells", "D2", "text 7157", "7157"},
    {"cells-1904", "B2", "date, 1904 system", "2024-03-01"},
    {"cells-1904", "B3", "date and time on the system's first day, 1904 system", "1904-01-01 14:30"},
    {"cells-1904", "B4", "time, 1904 system", "14:30:00"},
    {"cells-1904", "B5", "number, 1904 system", "7157"},
};

// Turns a reference such as "B10" into the zero-based pair that CellBlock::at takes. The letters
// are base-26 digits with A as 1, so "B10" gives column 2 and row 10, returned as {9, 1}, and
// "AA1" would give {0, 26}. Only capital letters followed by a row number work; std::stoi throws
// if no digits follow.
std::pair<int, int> RowAndColumn(const std::string& ref)
{
    std::size_t i = 0;
    int col = 0;
    while (ref[i] >= 'A' && ref[i] <= 'Z')
        col = col * 26 + (ref[i++] - 'A' + 1);
    return {std::stoi(ref.substr(i)) - 1, col - 1};
}

std::string Path(const char* workbook, const std::string& format)
{
    return DataPath(std::string(workbook) + "." + format);
}

// The parameter is the file extension, which the tests hand to Path to pick the fixture.
class CellValues : public ::testing::TestWithParam<const char*> {};

TEST_P(CellValues, EachKindReadsAsItsText)
{
    // Both workbooks are read before the table is walked, because its rows name either one. A row
    // naming a workbook that is not in this list makes blocks.at throw.
    std::map<std::string, CellBlock> blocks;
    for (const char* workbook : {"cells", "cells-1904"}) {
        WorkbookReadResult result = ReadWorkbookFile(Path(workbook, GetParam()));
        // Fatal, since the next line dereferences the block.
        ASSERT_TRUE(result.block) << workbook << ": " << result.error;
        blocks.emplace(workbook, std::move(*result.block));
    }
    for (const CellKind& cell : kCellKinds) {
        const auto [row, col] = RowAndColumn(cell.ref);
        const std::optional<std::string_view> text = blocks.at(cell.workbook).at(row, col);
        // The fallback text lets a missing value fail as a plain comparison. In the other branch
        // *text is evaluated only when the expectation fails, which is when there is a text to
        // show.
        if (cell.text)
            EXPECT_EQ(text.value_or("<not text>"), cell.text) << cell.kind << " (" << cell.ref << ")";
        else
            EXPECT_FALSE(text) << cell.kind << " (" << cell.ref << ") reads as " << *text;
    }
}

TEST_P(CellValues, ErrorValuesAreCountedInTheirColumn)
{
    const WorkbookReadResult result = ReadWorkbookFile(Path("cells", GetParam()));
    ASSERT_TRUE(result.block) << result.error;
    // Column index 1 is B, where the table has its two error cells, B24 and B25. The neighbouring
    // columns must stay at zero, so an error counted under the wrong index shows up.
    EXPECT_EQ(result.block->ErrorCells(1), 2);
    for (const int col : {0, 2, 3, 4})
        EXPECT_EQ(result.block->ErrorCells(col), 0) << "column " << col + 1;
}

INSTANTIATE_TEST_SUITE_P(Formats, CellValues, ::testing::Values("xlsx", "xls", "ods"));

TEST(CellValuesGeneralReader, ReadsWhatTheScannerReads)
{
    // The general XML readers, which the scanners fall back to, give the
    // same blocks and error counts.
    for (const char* workbook : {"cells", "cells-1904"}) {
        const Bytes xlsx = ReadFileBytes(Path(workbook, "xlsx"));
        // The qualifier is needed: inside a test body, plain Run would find the member of
        // testing::Test instead.
        const Outcome scanned = test::Run(xlsx, [](const ZipArchive& zip) { return ReadXlsxScanned(zip); });
        const Outcome general = test::Run(xlsx, [](const ZipArchive& zip) { return ReadXlsxReference(zip); });
        // A scanner that refuses the file leaves no block, so needing the fallback here is a
        // failure too. The reader that succeeded adds an empty error to the message.
        ASSERT_TRUE(scanned.block && general.block) << workbook << ": " << scanned.error << general.error;
        ExpectSameBlock(*general.block, *scanned.block);

        const Bytes ods = ReadFileBytes(Path(workbook, "ods"));
        const Outcome odsScanned = test::Run(ods, [](const ZipArchive& zip) { return ReadOdsScanned(zip); });
        const Outcome odsGeneral = test::Run(ods, [](const ZipArchive& zip) { return ReadOdsReference(zip); });
        ASSERT_TRUE(odsScanned.block && odsGeneral.block) << workbook << ": " << odsScanned.error << odsGeneral.error;
        ExpectSameBlock(*odsGeneral.block, *odsScanned.block);
    }
}

// Copies the characters out, so the string outlives the ValueText, which is a temporary in the
// calls below.
std::string TextOr(const std::optional<ValueText>& text, const char* none)
{
    return text ? std::string(text->view()) : std::string(none);
}

// Values no spreadsheet program lets one type, at the edges of the rules.
TEST(ValueText, EdgesOfTheRules)
{
    const auto number = [](double value) { return std::string(NumberText(value).value().view()); };
    EXPECT_EQ(number(-0.0), "0");
    EXPECT_EQ(number(999999999999999), "999999999999999");
    // Whole numbers are written out up to 15 digits; this is the first with 16. Small magnitudes
    // switch to an exponent between 0.0001 and 0.00001.
    EXPECT_EQ(number(1e15), "1E+15");
    // Rounded to 15 significant digits: 1.234567890123456789 becomes 1.23456789012346.
    EXPECT_EQ(number(1234567890123456789.0), "1.23456789012346E+18");
    EXPECT_EQ(number(0.0001), "0.0001");
    EXPECT_EQ(number(0.00001), "1E-05");
    EXPECT_EQ(number(-1.5e-300), "-1.5E-300");
    EXPECT_EQ(number(1.7976931348623157e308), "1.79769313486232E+308");
    // Fifteen digits of this value would give 4.94065645841247E-324; the shorter text is the one
    // expected.
    EXPECT_EQ(number(5e-324), "5E-324");
    EXPECT_EQ(number(2.0 / 3), "0.666666666666667");
    EXPECT_EQ(number(123456.78901234567), "123456.789012346");
    EXPECT_FALSE(NumberText(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(NumberText(std::nan("")));

    const auto date = [](double serial, DateSystem system = DateSystem::From1900) {
        return TextOr(SerialDateText(serial, DateKind::Date, system), "<number>");
    };
    EXPECT_EQ(date(1), "1900-01-01");
    EXPECT_EQ(date(59), "1900-02-28");
    EXPECT_EQ(date(60), "1900-02-29");  // the day spreadsheets keep, though it never was
    // Counting the extra day 60 puts later serials one ahead of the real calendar, in which 1
    // March 1900 is day 60.
    EXPECT_EQ(date(61), "1900-03-01");
    EXPECT_EQ(date(0.75), "18:00:00");  // no day in the 1900 system
    // Serial 0 is a real day in the 1904 system, whereas a 1900 serial below 1 gives only a time.
    EXPECT_EQ(date(0, DateSystem::From1904), "1904-01-01");
    // The fraction is about 86399 of the day's 86400 seconds. The next whole serial would need a
    // five-digit year, so it yields no date text.
    EXPECT_EQ(date(2958465.99998843), "9999-12-31 23:59:59");
    EXPECT_EQ(date(2958466), "<number>");
    EXPECT_EQ(date(-1), "<number>");
    EXPECT_EQ(date(45352.999999), "2024-03-02");  // rounded to the second, then to the day
    // A serial with no date falls back to its number text here, while a negative time keeps its
    // sign: -0.25 of a day is six hours.
    EXPECT_EQ(std::string(FormattedText(-1, FormatKind::Date, DateSystem::From1900)->view()), "-1");
    EXPECT_EQ(std::string(SerialDateText(-0.25, DateKind::Time, DateSystem::From1900)->view()), "-06:00:00");

    const auto iso = [](const char* text) { return TextOr(IsoDateText(text), "<none>"); };
    // 59.7 seconds round up to 60, which carries through midnight and the leap day into March; the
    // time is then zero and left out.
    EXPECT_EQ(iso("2024-02-29T23:59:59.7"), "2024-03-01");
    EXPECT_EQ(iso("2024-03-01T14:30:00Z"), "2024-03-01 14:30");
    EXPECT_EQ(iso("2023-02-29"), "<none>");
    EXPECT_EQ(iso("2024-03-01T25:00:00"), "<none>");
    EXPECT_EQ(iso("2024-03-01 14:30:00"), "<none>");

    const auto duration = [](const char* text) { return TextOr(IsoDurationText(text), "<none>"); };
    EXPECT_EQ(duration("PT0H0M0.4S"), "00:00:00");
    EXPECT_EQ(duration("-PT1H30M"), "-01:30:00");
    // Days are folded into the hours, 24 + 2. An M after the T means minutes, but before it
    // months, which have no fixed length in hours.
    EXPECT_EQ(duration("P1DT2H"), "26:00:00");
    EXPECT_EQ(duration("PT90M"), "01:30:00");
    EXPECT_EQ(duration("P1M"), "<none>");
    EXPECT_EQ(duration("PT"), "<none>");
}

TEST(NumberFormats, DatesAndTimesByTheirCode)
{
    // The letters d, m, y, h and s count only outside quotes, escapes and brackets such as [Red],
    // though [h] and [mm] do mean elapsed time. An m alone reads as a month, beside seconds as
    // minutes, and a code with both date and time parts is a Date.
    const struct {
        const char* code;
        FormatKind kind;
    } cases[] = {
        {"yyyy-mm-dd", FormatKind::Date},
        {"[$-409]mmmm d, yyyy;@", FormatKind::Date},
        {"mmm", FormatKind::Date},
        {"m/d/yy h:mm", FormatKind::Date},
        {"h:mm AM/PM", FormatKind::Time},
        {"mm:ss.0", FormatKind::Time},
        {"[h]:mm", FormatKind::Time},
        {"[mm]", FormatKind::Time},
        {"General", FormatKind::Number},
        {"#,##0.00\\ [$€-407];[Red]-#,##0.00", FormatKind::Number},
        {"0.00E+00", FormatKind::Number},
        {"0\" days\"", FormatKind::Number},
        {"\\d0", FormatKind::Number},
        {"_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)", FormatKind::Number},
        {"0;\"yes\";\"no\"", FormatKind::Number},
        {"0;[Red]dd", FormatKind::Number},  // only the first section says what the cell is
    };
    for (const auto& format : cases)
        EXPECT_EQ(KindOfFormatCode(format.code), format.kind) << format.code;
    EXPECT_EQ(KindOfBuiltInFormat(14), FormatKind::Date);
    EXPECT_EQ(KindOfBuiltInFormat(22), FormatKind::Date);
    EXPECT_EQ(KindOfBuiltInFormat(21), FormatKind::Time);
    EXPECT_EQ(KindOfBuiltInFormat(46), FormatKind::Time);
    EXPECT_EQ(KindOfBuiltInFormat(49), FormatKind::Number);
}

}  // namespace
}  // namespace quorv::test
