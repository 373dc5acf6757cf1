// The listing workbook read back from the .xlsx: layout, text format on every
// cell, items that look like formulas kept as text, a private file.
#include "platform/workbook/listing_writer.h"
#include "tests/model/xlsx_peek.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace quorv {
namespace {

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
        EXPECT_EQ(cell.type, "s") << ref << " is a string";
        EXPECT_FALSE(cell.hasFormula) << ref;
    }
    EXPECT_EQ(actual, expected);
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
        EXPECT_EQ(cell.type, "s") << items[i];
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
            EXPECT_EQ(cell.type, "s") << ref;
            EXPECT_EQ(cell.numFmt, "@") << ref;
        } else {
            ASSERT_TRUE(numbers.count(ref)) << ref;
            EXPECT_EQ(cell.text, numbers.at(ref)) << ref;
            EXPECT_EQ(cell.type, "") << ref << " is a number";
        }
    }
}

}  // namespace
}  // namespace quorv
