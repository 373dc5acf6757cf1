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

}  // namespace
}  // namespace quorv
