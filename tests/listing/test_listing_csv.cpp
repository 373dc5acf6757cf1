// The listing as CSV: the exact bytes of each awkward field, regions named by
// their sets and in column order, a large listing streamed in blocks and read
// back item by item by our own CSV reader, the file replaced only when whole,
// a failed write and a cancel leaving nothing behind, and the names that ask
// for it.
#include "platform/listing/listing_csv.h"
#include "tests/listing/listing_sheet.h"
#include "tests/presentation/file_size_limit.h"
#include "tests/workbook/workbook_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace quorv {
namespace {

using test::ListingSheet;

std::string Csv(const ListingSource& listing, std::vector<std::size_t>* blocks = nullptr)
{
    std::string csv;
    const bool written = WriteListingCsv(listing, [&](std::string_view block) {
        if (blocks)
            blocks->push_back(block.size());
        csv += block;
        return true;
    });
    EXPECT_TRUE(written);
    return csv;
}

ListingSheet OneColumn(std::vector<std::string> items, std::string region)
{
    ListingSheet sheet;
    sheet.headerCount = 1;
    sheet.columns = {std::move(items)};
    sheet.regions.regions = {{1, std::move(region), 0}};
    return sheet;
}

// Quotes round a field only where RFC 4180 needs them, quotes in it
// doubled; every other byte as it is, bytes that are not UTF-8 as U+FFFD.
TEST(ListingCsv, EachFieldIsQuotedOnlyWhenItMustBe)
{
    struct Case {
        const char* name;
        std::string item;
        std::string field;
    };
    const Case cases[] = {
        {"plain", "BRCA1", "BRCA1"},
        {"blanks inside and at the ends stay", " a b ", " a b "},
        {"a comma", "Smith, J.", "\"Smith, J.\""},
        {"a quote", "5\" disk", "\"5\"\" disk\""},
        {"only quotes", "\"\"", "\"\"\"\"\"\""},
        {"a line feed", "two\nlines", "\"two\nlines\""},
        {"a carriage return", "cr\rhere", "\"cr\rhere\""},
        {"a semicolon and a tab need nothing", "a;b\tc", "a;b\tc"},
        {"a formula stays text", "=1+1", "=1+1"},
        {"leading zeros stay", "0042", "0042"},
        {"UTF-8 as it is", "Gr\xC3\xBC\xC3\x9F" "e \xE6\x9D\xB1\xE4\xBA\xAC", "Gr\xC3\xBC\xC3\x9F" "e \xE6\x9D\xB1\xE4\xBA\xAC"},
        {"bytes that are not UTF-8", "a\xFF" "b,\xC3", "\"a\xEF\xBF\xBD" "b,\xEF\xBF\xBD\""},
        {"a NUL byte", std::string("nul\0in", 6), std::string("nul\0in", 6)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Csv(OneColumn({c.item}, "S")), "item,region\n" + c.field + ",S\n") << c.name;
    EXPECT_EQ(Csv(OneColumn({"x"}, "Genes A \u2229 \"B, C\"")),
              "item,region\nx,\"Genes A \u2229 \"\"B, C\"\"\"\n")
        << "a region's name is quoted as an item is";
}

// Every item of every region in the listing's column order, items in order,
// each beside its region's sets; an empty region gives no row, and none at
// all leaves the header row alone.
TEST(ListingCsv, RowsRunByColumnWithEachRegionsSets)
{
    ListingSheet sheet;
    sheet.headerCount = 3;
    sheet.columns = {{"b", "a"}, {}, {"c", "b"}};
    sheet.regions.regions = {{1, "A", 2}, {2, "B", 0}, {3, "A \u2229 B", 2}};
    EXPECT_EQ(Csv(sheet), "item,region\nb,A\na,A\nc,A \u2229 B\nb,A \u2229 B\n");

    // A source whose "Regions" sheet lists fewer columns names the rest by header.
    sheet.regions.regions.resize(1);
    EXPECT_EQ(Csv(sheet), "item,region\nb,A\na,A\nc,3\nb,3\n");
    EXPECT_EQ(Csv(ListingSheet()), "item,region\n");
}

// Far more rows than a block: the CSV goes out in blocks of bounded size,
// and our own reader gives every field back, awkward ones included.
TEST(ListingCsv, ALargeListingStreamsInBlocksAndReadsBack)
{
    const std::vector<std::string> awkward = {"Smith, J.", "5\" disk", "two\nlines", "cr\rhere", "crlf\r\nin",
                                              "\"", ",", "\n", " pad ", "=1+1", "Grüße"};
    ListingSheet sheet;
    sheet.headerCount = 2;
    sheet.columns.resize(2);
    for (int i = 0; i < 60000; ++i)
        sheet.columns[0].push_back("item-" + std::to_string(i * 7919));
    sheet.columns[1] = awkward;
    sheet.regions.regions = {{1, "Screen A", 60000}, {2, "Screen A \u2229 Screen B", 6}};

    std::vector<std::size_t> blocks;
    const std::string csv = Csv(sheet, &blocks);
    ASSERT_GT(blocks.size(), 2u);
    for (const std::size_t size : blocks)
        EXPECT_LT(size, std::size_t{300} << 10);

    const CellBlock read = test::ReadOk(test::ToBytes(csv));
    ASSERT_GE(read.rows, 1 + 60000 + static_cast<int>(awkward.size()));
    ASSERT_GE(read.cols, 2);
    EXPECT_EQ(read.at(0, 0), "item");
    EXPECT_EQ(read.at(0, 1), "region");
    int row = 1;
    for (std::size_t c = 0; c < 2; ++c)
        for (const std::string& item : sheet.columns[c]) {
            ASSERT_EQ(read.at(row, 0), item) << "row " << row + 1;
            ASSERT_EQ(read.at(row, 1), sheet.regions.regions[c].sets) << "row " << row + 1;
            ++row;
        }
    for (; row < read.rows; ++row)
        EXPECT_FALSE(read.at(row, 0)) << "nothing more, row " << row + 1;
}

class ListingCsvFile : public testing::Test {
protected:
    std::string Path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)).toStdString(); }
    QTemporaryDir m_dir;
};

TEST_F(ListingCsvFile, ReplacesAFileOnlyOnceWhole)
{
    const std::string path = Path("regions.csv");
    {
        QFile old(QString::fromStdString(path));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const ListingSheet sheet = OneColumn({"a", "b"}, "S");
    ReadProgress progress;
    const ListingWriteResult written = WriteListingCsvTo(sheet, path, &progress, 0666, PackageFile::Kind::Replacing);
    ASSERT_EQ(written.path, path) << written.error;
    EXPECT_TRUE(written.cut.empty()) << "a CSV has no limit to cut at";
    EXPECT_EQ(progress.total.load(), 2);
    EXPECT_EQ(progress.done.load(), 2);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "item,region\na,S\nb,S\n");

    // A write that fails part-way says why and leaves the old file as it was.
    ListingSheet large = OneColumn({}, "S");
    for (int i = 0; i < 100000; ++i)
        large.columns[0].push_back("item " + std::to_string(i));
    ListingWriteResult failed;
    {
        const test::FileSizeLimit limit(64 * 1024);
        ASSERT_TRUE(limit.active());
        failed = WriteListingCsvTo(large, path, nullptr, 0666, PackageFile::Kind::Replacing);
    }
    EXPECT_TRUE(failed.path.empty());
    EXPECT_FALSE(failed.cancelled);
    EXPECT_EQ(failed.error, "cannot save " + path + ": " + std::strerror(EFBIG));
    file.seek(0);
    EXPECT_EQ(file.readAll().toStdString(), "item,region\na,S\nb,S\n");
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("regions.csv")})
        << "no temporary file left";

    const std::string missing = Path("no/such/folder/regions.csv");
    EXPECT_EQ(WriteListingCsvTo(sheet, missing).error, "cannot create " + missing + ": " + std::strerror(ENOENT));
}

TEST_F(ListingCsvFile, CancelLeavesNothingBehind)
{
    ListingSheet large = OneColumn({}, "S");
    for (int i = 0; i < 100000; ++i)
        large.columns[0].push_back("item " + std::to_string(i));
    ReadProgress progress;
    progress.cancelled = true;
    const ListingWriteResult result = WriteListingCsvTo(large, Path("regions.csv"), &progress);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.path.empty());
    EXPECT_TRUE(result.error.empty()) << result.error;
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
}

TEST(ListingCsv, NamesEndingInCsvAskForIt)
{
    for (const char* path : {"regions.csv", "out/REGIONS.CSV", "a.Csv", ".csv", "x.tar.csv"})
        EXPECT_TRUE(IsCsvListingPath(path)) << path;
    for (const char* path : {"regions.xlsx", "regions.csv.xlsx", "csv", "a_csv", "a.csvx", "a.cs", ""})
        EXPECT_FALSE(IsCsvListingPath(path)) << path;
}

}  // namespace
}  // namespace quorv
