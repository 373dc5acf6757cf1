// The listing workbook read back from the .xlsx: layout, text format on every
// cell, items that look like formulas kept as text, a private file, every
// cell of a large listing as the reader sees it, columns cut at the sheet's
// limit and the warning that names them, a cancel part-way, and the bytes of
// its sheets and fixed parts kept as they were.
#include "model/listing_cut_warning.h"
#include "platform/listing/cell_xml.h"
#include "platform/listing/listing_writer.h"
#include "platform/workbook/workbook_reader.h"
#include "tests/listing/listing_sheet.h"
#include "tests/model/xlsx_peek.h"
#include "tests/presentation/file_size_limit.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <iterator>
#include <tuple>

#include <sys/stat.h>

namespace quorv {
namespace {

using test::ListingSheet;

// Shared strings or strings in their cells: both are text to a spreadsheet.
bool IsStringCell(const test::PeekCell& cell)
{
    return cell.type == "s" || cell.type == "inlineStr";
}

std::size_t OpenFileCount()
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                                  std::filesystem::directory_iterator()));
}

// The inflated size of the first sheet's part.
std::uint64_t SheetXmlSize(const std::string& path)
{
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, nullptr);
    zip_stat_t stat{};
    const bool found = archive && zip_stat(archive, "xl/worksheets/sheet1.xml", 0, &stat) == 0;
    if (archive)
        zip_close(archive);
    return found ? stat.size : 0;
}

// A listing with every kind of cell the writer meets: named and numbered
// headers, escapes, blanks at the ends, an empty item, a text too long for a
// cell, bytes that are not UTF-8, columns of uneven length and an empty one.
ListingSheet AwkwardListing()
{
    ListingSheet sheet;
    sheet.headers = {"Genes A \u2229 Genes B", "=cmd|' /C calc'!A0", "<&>", " lead", "5"};
    sheet.columns = {
        {"plain", "", " both ", "tab\tand\nline", "cr\rlf", std::string("nul\0in", 6), "_x0041_", "a\xFF" "b"},
        {"\xEF\xBF\xBE", "Gr\xC3\xBC\xC3\x9F" "e \xE6\x9D\xB1\xE4\xBA\xAC", std::string(33000, 'w') + "tail"},
        {},
        {"=HYPERLINK(\"http://example.invalid\",\"x\")", "007", "]]>", "\x1f\x0b\x0c", "_x005F_"},
        {"only"},
    };
    sheet.regions.regions = {{1, "Genes A", 3}, {2, "=cmd|' /C calc'!A0 \u2229 <&>", 1204}, {3, "", 0}};
    sheet.regions.sets = {{1, "Genes A", 7}, {2, " <&> ", 1}};
    return sheet;
}

// The parts of the package whose bytes are fixed for a given listing (the
// document properties carry the time of writing).
const char* const kFixedBytesParts[] = {
    "[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
    "xl/styles.xml", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml",
};

// "xl/_rels/workbook.xml.rels" -> "xl_rels_workbook.xml.rels"
std::string FixtureName(std::string part)
{
    std::erase_if(part, [](char c) { return c == '[' || c == ']'; });
    std::replace(part.begin(), part.end(), '/', '_');
    return part;
}

std::string MemberBytes(const std::string& path, const char* name)
{
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, nullptr);
    zip_stat_t stat{};
    std::string bytes;
    if (archive && zip_stat(archive, name, 0, &stat) == 0) {
        bytes.resize(stat.size);
        zip_file_t* file = zip_fopen(archive, name, 0);
        if (!file || zip_fread(file, bytes.data(), bytes.size()) != static_cast<zip_int64_t>(bytes.size()))
            bytes = "(unreadable)";
        if (file)
            zip_fclose(file);
    }
    if (archive)
        zip_close(archive);
    return bytes;
}

class ListingWriterTest : public ::testing::Test {
protected:
    QTemporaryDir m_base;
};

TEST_F(ListingWriterTest, HeaderRowAndColumnsInTallyOrder)
{
    ListingSheet sheet;
    sheet.headerCount = 3;
    sheet.columns = {{"A", "x"}, {"B", "z"}, {"y"}};
    const auto written = WriteListingWorkbook(sheet, m_base.path().toStdString());
    ASSERT_TRUE(written.error.empty()) << written.error;
    const auto peek = test::PeekFirstSheet(written.path);
    ASSERT_TRUE(peek.error.empty()) << peek.error;

    const std::map<std::string, std::string> expected = {
        {"A1", "1"}, {"B1", "2"}, {"C1", "3"}, {"A2", "A"}, {"A3", "x"}, {"B2", "B"}, {"B3", "z"}, {"C2", "y"},
    };
    std::map<std::string, std::string> actual;
    for (const auto& [ref, cell] : peek.cells) {
        actual[ref] = cell.text;
        EXPECT_EQ(cell.numFmt, "@") << ref << " is formatted as text";
        EXPECT_TRUE(IsStringCell(cell)) << ref << " is a string, not " << cell.type;
        EXPECT_FALSE(cell.hasFormula) << ref;
    }
    EXPECT_EQ(actual, expected);
}

// A source that names its columns (the UpSet view's combinations): the
// names are text cells, a formula-like one too, an overlong one cut.
TEST_F(ListingWriterTest, NamedHeadersAreTextCutToWhatACellHolds)
{
    ListingSheet sheet;
    sheet.headers = {"Genes A \u2229 Genes B", "=cmd|' /C calc'!A0", std::string(40000, 'h')};
    sheet.columns = {{"x"}, {}, {"y"}};
    const auto written = WriteListingWorkbook(sheet, m_base.path().toStdString());
    ASSERT_TRUE(written.error.empty()) << written.error;
    const auto peek = test::PeekFirstSheet(written.path);
    ASSERT_TRUE(peek.error.empty()) << peek.error;
    EXPECT_EQ(peek.cells.at("A1").text, "Genes A \u2229 Genes B");
    EXPECT_EQ(peek.cells.at("B1").text, "=cmd|' /C calc'!A0");
    EXPECT_EQ(peek.cells.at("C1").text, std::string(32767, 'h'));
    EXPECT_EQ(peek.cells.at("A2").text, "x");
    EXPECT_EQ(peek.cells.at("C2").text, "y");
    for (const auto& [ref, cell] : peek.cells) {
        EXPECT_FALSE(cell.hasFormula) << ref;
        EXPECT_TRUE(IsStringCell(cell)) << ref;
        EXPECT_EQ(cell.numFmt, "@") << ref;
    }
}

TEST_F(ListingWriterTest, FormulaLookingItemsStayText)
{
    const std::vector<std::string> items = {
        "=HYPERLINK(\"http://example.invalid\",\"click\")",
        "=cmd|' /C calc'!A0",
        "+SUM(1,2)",
        "-2+3",
        "@SUM(A1)",
        "007",
        "1e5",
        "TRUE",
        "<b>&amp;</b>",
        "tab\tand\nline",
    };
    ListingSheet sheet;
    sheet.headerCount = 1;
    sheet.columns = {items};
    const auto written = WriteListingWorkbook(sheet, m_base.path().toStdString());
    ASSERT_TRUE(written.error.empty()) << written.error;
    const auto peek = test::PeekFirstSheet(written.path);
    ASSERT_TRUE(peek.error.empty()) << peek.error;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string ref = "A" + std::to_string(i + 2);
        ASSERT_TRUE(peek.cells.count(ref)) << ref;
        const auto& cell = peek.cells.at(ref);
        EXPECT_FALSE(cell.hasFormula) << items[i];
        EXPECT_TRUE(IsStringCell(cell)) << items[i];
        EXPECT_EQ(cell.text, items[i]);
        EXPECT_EQ(cell.numFmt, "@") << items[i];
    }
}

TEST_F(ListingWriterTest, PrivateFolderAndFileWithFreshNames)
{
    ListingSheet sheet;
    sheet.headerCount = 1;
    sheet.columns = {{"a"}};
    // Private whatever the umask: even one that lets everyone read.
    const mode_t oldMask = ::umask(0);
    const auto first = WriteListingWorkbook(sheet, m_base.path().toStdString());
    const auto second = WriteListingWorkbook(sheet, m_base.path().toStdString());
    ::umask(oldMask);
    ASSERT_TRUE(first.error.empty() && second.error.empty()) << first.error << second.error;
    EXPECT_NE(first.path, second.path);

    struct stat st{};
    ASSERT_EQ(::stat(first.path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string folder = QFileInfo(QString::fromStdString(first.path)).absolutePath().toStdString();
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(QFileInfo(QString::fromStdString(folder)).absolutePath(), QDir(m_base.path()).absolutePath());
}

TEST_F(ListingWriterTest, ExistingFileIsNeverOverwritten)
{
    const std::string path = m_base.filePath("taken.xlsx").toStdString();
    QFile taken(QString::fromStdString(path));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("mine");
    taken.close();
    const auto result = WriteListingWorkbookTo(ListingSheet{}, path);
    EXPECT_TRUE(result.path.empty());
    EXPECT_FALSE(result.error.empty());
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), "mine");
}

TEST_F(ListingWriterTest, OverlongItemIsCutToWhatACellHolds)
{
    std::string longItem = "é";
    longItem += std::string(40000, 'x');
    ListingSheet sheet;
    sheet.headerCount = 1;
    sheet.columns = {{longItem, "next"}};
    const auto written = WriteListingWorkbook(sheet, m_base.path().toStdString());
    ASSERT_TRUE(written.error.empty()) << written.error;
    const auto peek = test::PeekFirstSheet(written.path);
    EXPECT_EQ(peek.cells.at("A2").text, "é" + std::string(32766, 'x'));
    EXPECT_EQ(peek.cells.at("A3").text, "next");
}

// Columns of uneven length, so rows end at different columns, with texts
// that need care in XML; each cell read back by the workbook reader.
TEST_F(ListingWriterTest, EveryCellOfALargeListingReadsBackAsWritten)
{
    const std::vector<std::string> awkward = {
        " leading", "trailing ", "  ", "tab\tand\nline", "bell\x07", "<a href=\"x\">&amp;</a>",
        "Grüße 東京", "=1+1", "0042", std::string(33000, 'y'),
    };
    ListingSheet sheet;
    sheet.headerCount = 4;
    sheet.columns.resize(4);
    for (int i = 0; i < 9000; ++i)
        sheet.columns[0].push_back("A" + std::to_string(i));
    for (int i = 0; i < 5; ++i)
        sheet.columns[2].push_back("C" + std::to_string(i));
    sheet.columns[3] = awkward;
    for (int i = 0; i < 6000; ++i)
        sheet.columns[3].push_back("D" + std::to_string(i));

    ReadProgress progress;
    const auto written = WriteListingWorkbook(sheet, m_base.path().toStdString(), &progress);
    ASSERT_TRUE(written.error.empty()) << written.error;
    const std::int64_t cells = 4 + 9000 + 5 + static_cast<std::int64_t>(awkward.size()) + 6000;
    EXPECT_EQ(progress.total.load(), cells);
    EXPECT_EQ(progress.done.load(), cells);

    const WorkbookReadResult read = ReadWorkbookFile(written.path);
    ASSERT_TRUE(read.block) << read.error;
    const CellBlock& block = *read.block;
    ASSERT_GE(block.rows, 9001);
    ASSERT_GE(block.cols, 4);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(block.at(0, c), std::to_string(c + 1));
    for (int c = 0; c < 4; ++c) {
        const auto& items = sheet.columns[static_cast<std::size_t>(c)];
        for (int r = 1; r < block.rows; ++r) {
            const auto i = static_cast<std::size_t>(r - 1);
            if (i < items.size()) {
                const std::string expected = items[i].size() > 32767 ? items[i].substr(0, 32767) : items[i];
                ASSERT_EQ(block.at(r, c), expected) << "row " << r + 1 << ", column " << c + 1;
            } else {
                ASSERT_FALSE(block.at(r, c)) << "row " << r + 1 << ", column " << c + 1 << " is empty";
            }
        }
    }
}

// A sheet many times the size of the pieces the writer hands from the
// thread making the XML to the one compressing it, with cells of every
// length (some escaped to a couple of hundred kilobytes) and every awkward
// text, read back cell by cell.
TEST_F(ListingWriterTest, AStreamedSheetLargerThanThePipelineReadsBackCellByCell)
{
    const std::vector<std::string> awkward = {
        " lead", "trail ", "\ttab", "line\n", "cr\r\nlf", std::string("nul\0in", 6), "bell\x07", "_x0041_",
        "_x005F_", "&<>\"'", "]]>", "=HYPERLINK(\"http://example.invalid\",\"x\")", "=cmd|' /C calc'!A0",
        "Grüße 東京 \xF0\x9F\x98\x80", "\xEF\xBF\xBE", std::string(32767, '\x01'), std::string(40000, '\x1f'),
        "é" + std::string(40000, 'x'),
    };
    ListingSheet sheet;
    sheet.headers = {"  spaced  ", "=1+1", "_x0041_", "tab\there", "plain", "Set 6"};
    sheet.columns.resize(sheet.headers.size());
    std::int64_t cells = static_cast<std::int64_t>(sheet.headers.size());
    for (std::size_t c = 0; c < sheet.columns.size(); ++c) {
        const std::size_t rows = 30000 - c * 4000;
        for (std::size_t i = 0; i < rows; ++i)
            sheet.columns[c].push_back(i % 997 == c ? awkward[(i / 997 + c) % awkward.size()]
                                                    : "ID" + std::to_string(i * 7919 % 100003) + std::string(i % 23, 'z'));
        cells += static_cast<std::int64_t>(rows);
    }

    ReadProgress progress;
    const auto written = WriteListingWorkbook(sheet, m_base.path().toStdString(), &progress);
    ASSERT_TRUE(written.error.empty()) << written.error;
    EXPECT_EQ(progress.total.load(), cells);
    EXPECT_EQ(progress.done.load(), cells);
    EXPECT_GT(SheetXmlSize(written.path), std::uint64_t{8} << 20) << "many times the megabyte in the pipeline";

    const WorkbookReadResult read = ReadWorkbookFile(written.path);
    ASSERT_TRUE(read.block) << read.error;
    const CellBlock& block = *read.block;
    ASSERT_GE(block.rows, 30001);
    for (std::size_t c = 0; c < sheet.columns.size(); ++c) {
        const int col = static_cast<int>(c);
        EXPECT_EQ(block.at(0, col), sheet.headers[c]);
        const auto& items = sheet.columns[c];
        for (int r = 1; r <= 30000; ++r) {
            const auto i = static_cast<std::size_t>(r - 1);
            if (i < items.size())
                ASSERT_EQ(block.at(r, col), items[i].substr(0, cell_xml::FittingLength(items[i])))
                    << "row " << r + 1 << ", column " << c + 1;
            else
                ASSERT_FALSE(block.at(r, col)) << "row " << r + 1 << ", column " << c + 1 << " is empty";
        }
    }
}

// A write that fails part-way (as on a full disk) says why and leaves
// neither file nor folder; so does a file or folder that cannot be made.
TEST_F(ListingWriterTest, AFailedWriteSaysWhyAndLeavesNothingBehind)
{
    ListingSheet sheet;
    sheet.headerCount = 2;
    sheet.columns.resize(2);
    for (int i = 0; i < 100000; ++i)
        sheet.columns[static_cast<std::size_t>(i % 2)].push_back("item " + std::to_string(i * 7919));
    const std::size_t filesBefore = OpenFileCount();
    ListingWriteResult full;
    {
        const test::FileSizeLimit limit(64 * 1024);
        ASSERT_TRUE(limit.active());
        full = WriteListingWorkbook(sheet, m_base.path().toStdString());
    }
    EXPECT_TRUE(full.path.empty());
    EXPECT_FALSE(full.cancelled);
    EXPECT_NE(full.error.find("cannot save "), std::string::npos) << full.error;
    EXPECT_NE(full.error.find(std::strerror(EFBIG)), std::string::npos) << full.error;
    EXPECT_TRUE(QDir(m_base.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot)) << "no file, no folder";
    EXPECT_EQ(OpenFileCount(), filesBefore);

    const std::string missing = m_base.filePath("missing/listing.xlsx").toStdString();
    const auto noFolder = WriteListingWorkbookTo(sheet, missing);
    EXPECT_TRUE(noFolder.path.empty());
    EXPECT_EQ(noFolder.error, "cannot create " + missing + ": " + std::strerror(ENOENT));

    QFile plain(m_base.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const auto underAFile = WriteListingWorkbook(sheet, plain.fileName().toStdString());
    EXPECT_TRUE(underAFile.path.empty());
    EXPECT_NE(underAFile.error.find("cannot make a private folder"), std::string::npos) << underAFile.error;
}

// The second sheet: its two tables read back, numbers as numbers and every
// text a string in the text format, a formula-like header included.
TEST_F(ListingWriterTest, RegionsSheetFollowsTheFirstWithBothTables)
{
    ListingSheet sheet;
    sheet.headerCount = 3;
    sheet.columns = {{"a"}, {"b"}, {"c"}};
    sheet.regions.regions = {{1, "=cmd|' /C calc'!A0", 1}, {2, "Genes B", 1204}, {3, "=cmd|' /C calc'!A0 \u2229 Genes B", 0}};
    sheet.regions.sets = {{1, "=cmd|' /C calc'!A0", 1}, {2, "Genes B", 1204}};
    const auto written = WriteListingWorkbook(sheet, m_base.path().toStdString());
    ASSERT_TRUE(written.error.empty()) << written.error;
    EXPECT_EQ(test::SheetNames(written.path), (std::vector<std::string>{"Sheet1", "Regions"}));
    EXPECT_EQ(test::PeekFirstSheet(written.path).cells.at("C1").text, "3");

    const auto peek = test::PeekWorksheet(written.path, 2);
    ASSERT_TRUE(peek.error.empty()) << peek.error;
    const std::map<std::string, std::string> texts = {
        {"A1", "Region"}, {"B1", "Sets"}, {"C1", "Items"},
        {"B2", "=cmd|' /C calc'!A0"}, {"B3", "Genes B"}, {"B4", "=cmd|' /C calc'!A0 \u2229 Genes B"},
        {"A6", "Set"}, {"B6", "Name"}, {"C6", "Total"},
        {"B7", "=cmd|' /C calc'!A0"}, {"B8", "Genes B"},
    };
    const std::map<std::string, std::string> numbers = {
        {"A2", "1"}, {"C2", "1"}, {"A3", "2"}, {"C3", "1204"}, {"A4", "3"}, {"C4", "0"},
        {"A7", "1"}, {"C7", "1"}, {"A8", "2"}, {"C8", "1204"},
    };
    EXPECT_EQ(peek.cells.size(), texts.size() + numbers.size()) << "row 5 stays empty";
    for (const auto& [ref, cell] : peek.cells) {
        EXPECT_FALSE(cell.hasFormula) << ref;
        if (texts.count(ref)) {
            EXPECT_EQ(cell.text, texts.at(ref)) << ref;
            EXPECT_TRUE(IsStringCell(cell)) << ref;
            EXPECT_EQ(cell.numFmt, "@") << ref;
        } else {
            ASSERT_TRUE(numbers.count(ref)) << ref;
            EXPECT_EQ(cell.text, numbers.at(ref)) << ref;
            EXPECT_EQ(cell.type, "") << ref << " is a number";
        }
    }
}

std::vector<std::tuple<int, std::size_t, std::size_t>> Cuts(const std::vector<ListingCut>& cut)
{
    std::vector<std::tuple<int, std::size_t, std::size_t>> cuts;
    for (const ListingCut& c : cut)
        cuts.emplace_back(c.column, c.written, c.left);
    return cuts;
}

// A column with more items than a column of the sheet holds keeps its first
// ones; the result names each column cut and the items it left out, the
// rest of the listing is written as ever. The limit is lowered to 3 here.
TEST_F(ListingWriterTest, ColumnsLongerThanTheSheetAreCutAndNamed)
{
    struct Case {
        const char* name;
        std::vector<std::size_t> lengths;  // items per column
        std::vector<std::tuple<int, std::size_t, std::size_t>> cut;
    };
    const Case cases[] = {
        {"every column fits, one exactly", {3, 2, 0}, {}},
        {"one column one item over", {4, 3}, {{0, 3, 1}}},
        {"several columns over, an empty one between", {7, 0, 2, 5}, {{0, 3, 4}, {3, 3, 2}}},
    };
    constexpr std::size_t kLimit = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListingSheet sheet;
        sheet.headerCount = static_cast<int>(c.lengths.size());
        for (std::size_t j = 0; j < c.lengths.size(); ++j) {
            sheet.columns.emplace_back();
            for (std::size_t i = 0; i < c.lengths[j]; ++i)
                sheet.columns[j].push_back("c" + std::to_string(j) + "-" + std::to_string(i));
        }
        const std::string path = m_base.filePath(QString::fromUtf8(c.name) + ".xlsx").toStdString();
        ReadProgress progress;
        const auto written = WriteListingWorkbookTo(sheet, path, &progress, 0600, PackageFile::Kind::New, kLimit);
        ASSERT_EQ(written.path, path) << written.error;
        EXPECT_EQ(Cuts(written.cut), c.cut);

        std::int64_t cells = sheet.headerCount;
        for (const std::size_t length : c.lengths)
            cells += static_cast<std::int64_t>(std::min(length, kLimit));
        EXPECT_EQ(progress.done.load(), cells);
        const WorkbookReadResult read = ReadWorkbookFile(path);
        ASSERT_TRUE(read.block) << read.error;
        EXPECT_EQ(MemberBytes(path, "xl/worksheets/sheet1.xml").find("<row r=\"5\""), std::string::npos)
            << "no row past the limit";
        for (std::size_t j = 0; j < c.lengths.size(); ++j)
            for (std::size_t i = 0; i < kLimit; ++i) {
                const auto cell = read.block->at(static_cast<int>(i) + 1, static_cast<int>(j));
                if (i < c.lengths[j])
                    EXPECT_EQ(cell, sheet.columns[j][i]);
                else
                    EXPECT_FALSE(cell) << "column " << j + 1 << ", item " << i + 1;
            }
    }
}

// One column of the sheet's own limit and one item more, each item the same
// short text (made, never stored): the last item is the one left out, and
// the sheet's used range ends in its last row.
TEST_F(ListingWriterTest, TheSheetHoldsOneItemLessThanItHasRowsUnderEachHeader)
{
    struct Repeated final : ListingSource {
        RegionsSheet regions;
        int HeaderCount() const override { return 2; }
        int ColumnCount() const override { return 2; }
        std::size_t ItemCount(int column) const override { return column == 0 ? kListingItemsPerColumn + 1 : 1; }
        std::string_view Item(int, std::size_t) const override { return "x"; }
        const RegionsSheet& Regions() const override { return regions; }
    };
    const auto written = WriteListingWorkbook(Repeated(), m_base.path().toStdString());
    ASSERT_TRUE(written.error.empty()) << written.error;
    EXPECT_EQ(Cuts(written.cut), (std::vector<std::tuple<int, std::size_t, std::size_t>>{{0, 1048575, 1}}));
    const std::string sheetXml = MemberBytes(written.path, "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheetXml.find("<dimension ref=\"A1:B1048576\"/>"), std::string::npos) << sheetXml.substr(0, 400);
    EXPECT_NE(sheetXml.find("<row r=\"1048576\">"), std::string::npos);
    EXPECT_EQ(sheetXml.find("<row r=\"1048577\">"), std::string::npos);
}

// The warning names the columns cut by their sets, as the "Regions" sheet
// does, and says how many items of each are missing and where to get them.
TEST(ListingCutWarning, NamesEachColumnCutAndItsMissingItems)
{
    ListingSheet sheet;
    sheet.headerCount = 8;
    sheet.columns.resize(8);
    for (int j = 0; j < 8; ++j)
        sheet.regions.regions.push_back({j + 1, "S" + std::to_string(j + 1) + " \u2229 T", 0});
    sheet.regions.regions[2].sets = "Genes A";
    const std::string advice = " not in it; quorv --listing FILE.csv writes every item.";
    struct Case {
        const char* name;
        std::vector<ListingCut> cut;
        std::string warning;
    };
    const Case cases[] = {
        {"nothing cut", {}, ""},
        {"one item of one column", {{2, 1048575, 1}},
         "The listing workbook holds 1,048,575 items under a column's header: 1 item of Genes A (column 3) is" +
             advice},
        {"two columns", {{0, 3, 2}, {2, 3, 1200}},
         "The listing workbook holds 3 items under a column's header: 2 items of S1 \u2229 T (column 1) and 1,200 "
         "items of Genes A (column 3) are" + advice},
        {"more columns than are named", {{0, 3, 1}, {1, 3, 1}, {2, 3, 1}, {3, 3, 1}, {4, 3, 1}, {5, 3, 2}, {7, 3, 5}},
         "The listing workbook holds 3 items under a column's header: 1 item of S1 \u2229 T (column 1), 1 item of "
         "S2 \u2229 T (column 2), 1 item of Genes A (column 3), 1 item of S4 \u2229 T (column 4), 1 item of "
         "S5 \u2229 T (column 5) and 7 items of 2 more columns are" + advice},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListingCutWarning(sheet, c.cut), c.warning) << c.name;
}

// Cancels as the writer reaches a given cell, as the user would part-way.
class CancellingSource final : public ListingSource {
public:
    CancellingSource(ReadProgress& progress, std::size_t cancelAt) : m_progress(progress), m_cancelAt(cancelAt) {}
    int HeaderCount() const override { return 2; }
    int ColumnCount() const override { return 2; }
    std::size_t ItemCount(int) const override { return 50000; }
    std::string_view Item(int, std::size_t index) const override
    {
        if (index == m_cancelAt)
            m_progress.cancelled = true;
        return "item";
    }
    const RegionsSheet& Regions() const override { return m_regions; }

private:
    RegionsSheet m_regions;
    ReadProgress& m_progress;
    std::size_t m_cancelAt;
};

TEST_F(ListingWriterTest, CancelPartWayLeavesNothingBehind)
{
    const std::size_t filesBefore = OpenFileCount();
    for (const std::size_t at : {std::size_t{0}, std::size_t{20000}}) {
        ReadProgress progress;
        const auto result = WriteListingWorkbook(CancellingSource(progress, at), m_base.path().toStdString(), &progress);
        EXPECT_TRUE(result.cancelled) << at;
        EXPECT_TRUE(result.path.empty()) << at;
        EXPECT_TRUE(result.error.empty()) << result.error;
        EXPECT_LT(progress.done.load(), progress.total.load()) << "stopped part-way";
        EXPECT_TRUE(QDir(m_base.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot)) << "no file, no folder";
    }
    EXPECT_EQ(OpenFileCount(), filesBefore) << "the sheet's temporary file is closed";
}

// The listing's bytes are ours to keep: a change to the writer beneath it
// must not move a byte of the sheets or the parts around them. The fixtures
// are what the writer gave for this listing; rewrite them only for a change
// of the listing's own making.
TEST_F(ListingWriterTest, SheetsAndFixedPartsKeepTheirBytes)
{
    const auto written = WriteListingWorkbook(AwkwardListing(), m_base.path().toStdString());
    ASSERT_TRUE(written.error.empty()) << written.error;
    for (const char* part : kFixedBytesParts) {
        std::ifstream fixture(std::string(QUORV_TEST_DATA) + "/listing/" + FixtureName(part), std::ios::binary);
        ASSERT_TRUE(fixture) << part;
        const std::string expected{std::istreambuf_iterator<char>(fixture), std::istreambuf_iterator<char>()};
        EXPECT_EQ(MemberBytes(written.path, part), expected) << part;
    }
}

}  // namespace
}  // namespace quorv
