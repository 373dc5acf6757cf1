// The listing workbook read back from the .xlsx: layout, text format on every
// cell, items that look like formulas kept as text, a private file, every
// cell of a large listing as the reader sees it, a cancel part-way, and the
// bytes of its sheets and fixed parts kept as they were.
#include "platform/listing/cell_xml.h"
#include "platform/listing/listing_writer.h"
#include "platform/workbook/workbook_reader.h"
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

#include <sys/stat.h>

namespace quorv {
namespace {

// A listing held in memory: small, and every cell chosen by the test.
struct ListingSheet final : ListingSource {
    int headerCount = 0;                            // row 1 holds "1" .. headerCount
    std::vector<std::string> headers;               // when given, row 1 holds these texts instead
    std::vector<std::vector<std::string>> columns;  // columns[j]: items of column j + 1, from row 2
    RegionsSheet regions;

    int HeaderCount() const override { return headers.empty() ? headerCount : static_cast<int>(headers.size()); }
    std::string Header(int column) const override
    {
        return headers.empty() ? ListingSource::Header(column) : headers[static_cast<std::size_t>(column)];
    }
    int ColumnCount() const override { return static_cast<int>(columns.size()); }
    std::size_t ItemCount(int column) const override { return columns[static_cast<std::size_t>(column)].size(); }
    std::string_view Item(int column, std::size_t index) const override
    {
        return columns[static_cast<std::size_t>(column)][index];
    }
    const RegionsSheet& Regions() const override { return regions; }
};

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
