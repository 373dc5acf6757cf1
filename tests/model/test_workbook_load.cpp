// The load without a window: what reaches the model, the tool tips and the
// listing for each kind of outcome, and that failures change nothing.
#include "model/set_names.h"
#include "model/workbook_load.h"
#include "tests/model/grid.h"
#include "tests/model/model_globals.h"
#include "tests/model/test_files.h"
#include "tests/model/xlsx_peek.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace quorv {
namespace {

using std::nullopt;
using test::MakeBlock;
using test::MakeBlockFromColumns;

// The window's tool-tip texts by mask, as it takes them from the model.
std::vector<std::string> TipsByMask(int setCount)
{
    // Indexed by mask, with entry 0 left empty because no region belongs to no set.
    // RegionStoragePosition turns each mask into the position under which the model keeps its
    // text, so an expected list written in mask order holds even where the two numberings differ.
    std::vector<std::string> tips(static_cast<std::size_t>(RegionSlotCount(setCount)));
    for (int mask = 1; mask < RegionSlotCount(setCount); ++mask)
        tips[static_cast<std::size_t>(mask)] = g_regionTexts[static_cast<std::size_t>(RegionStoragePosition(setCount, mask))];
    return tips;
}

// Hands LoadFromReadResult a grid built in memory, so these tests cover the steps after reading:
// tally, install, listing and message. A test that must leave the model alone ends by checking
// that the sentinels still stand in every region slot.
class WorkbookLoadTest : public test::ModelGlobalsTest {
protected:
    LoadOptions Options() const
    {
        LoadOptions options;
        options.listingBaseDir = m_listings.path().toStdString();
        return options;
    }
    // Wraps a grid as a successful read, with an empty error text. The block comes in by value, so
    // a caller can keep its own copy or move a large one in.
    static WorkbookReadResult Read(CellBlock block) { return WorkbookReadResult{std::move(block), {}}; }

    // Each test gets its own fixture object and so its own empty folder, removed with it. That is
    // why an empty folder at the end proves that no listing was written.
    QTemporaryDir m_listings;
};

TEST_F(WorkbookLoadTest, UnreadableFileNamesFileAndReasonAndChangesNothing)
{
    // A read result without a block is a failed read, and the text beside it is the reason that
    // must reach the message.
    const LoadOutcome outcome =
        LoadFromReadResult("/home/u/sets.xlsx", WorkbookReadResult{nullopt, "the workbook is encrypted"}, Options());
    EXPECT_EQ(outcome.status, LoadStatus::Unreadable);
    EXPECT_NE(outcome.message.find("/home/u/sets.xlsx"), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("the workbook is encrypted"), std::string::npos) << outcome.message;
    EXPECT_TRUE(outcome.listingPath.empty());
    EXPECT_EQ(outcome.tipSlotCount, 0);
    ExpectSentinels(0, kRegionSlots);
    EXPECT_TRUE(QDir(m_listings.path()).isEmpty()) << "no listing for a failed load";
}

TEST_F(WorkbookLoadTest, TooManySetsReturnsSevenAndChangesNothing)
{
    // MakeBlock takes rows, so the first list is seven headers. The count of 7 is still reported
    // although nothing is installed.
    const auto block = MakeBlock({{"1", "2", "3", "4", "5", "6", "7"}, {"a", "a", "b"}});
    const LoadOutcome outcome = LoadFromReadResult("seven.csv", Read(block), Options());
    EXPECT_EQ(outcome.status, LoadStatus::TooManySets);
    EXPECT_EQ(outcome.setCount, 7);
    EXPECT_EQ(outcome.message, "Too many sets!");
    EXPECT_EQ(outcome.tipSlotCount, 0);
    EXPECT_TRUE(outcome.listingPath.empty());
    ExpectSentinels(0, kRegionSlots);
    EXPECT_TRUE(QDir(m_listings.path()).isEmpty());
}

TEST_F(WorkbookLoadTest, LoadInstallsModelTipsAndListing)
{
    // Headers count as items. x is in A and C (mask 1 + 4 = 5), y in all three (mask 7, as "Y"
    // matches "y" and the first spelling is kept), and z in B alone (mask 2) behind the header B.
    // Masks 3 and 6 stay empty.
    const auto block = MakeBlockFromColumns({{"A", "x", "y"}, {"B", "y", "z"}, {"C", "x", "Y"}});
    const LoadOutcome outcome = LoadFromReadResult("three.xlsx", Read(block), Options());
    ASSERT_EQ(outcome.status, LoadStatus::Loaded);
    EXPECT_EQ(outcome.setCount, 3);
    EXPECT_EQ(outcome.tipSlotCount, 8);
    const std::vector<std::string> tips = {"", "A ", "B z ", "", "C ", "x ", "", "y "};
    EXPECT_EQ(TipsByMask(3), tips);
    // With three sets the storage position equals the mask, so one expected list serves both
    // numberings. Five sets break this, as FiveSetTipsFollowTheStorageTable shows.
    for (int p = 1; p < 8; ++p)
        EXPECT_EQ(g_regionTexts[static_cast<std::size_t>(p)], tips[static_cast<std::size_t>(p)]) << p;
    EXPECT_EQ(g_regionCounts[2], 2);
    EXPECT_EQ(g_regionCounts[0], 0);
    // An install for three sets writes slots 0 to 7 only; the slots above keep what they held.
    ExpectSentinels(8, kRegionSlots);

    ASSERT_TRUE(outcome.listingError.empty()) << outcome.listingError;
    const QFileInfo file(QString::fromStdString(outcome.listingPath));
    ASSERT_TRUE(file.exists());
    // Dropping the last part of the listing's folder must give the base folder: the workbook lies
    // in a folder of its own directly below the base.
    EXPECT_EQ(file.dir().absolutePath().section('/', 0, -2), QDir(m_listings.path()).absolutePath());
    const auto sheet = test::PeekFirstSheet(outcome.listingPath);
    ASSERT_TRUE(sheet.error.empty()) << sheet.error;
    // A region's column is its position (G is the seventh), row 1 holds the position number and
    // the items start in row 2. z is therefore in B3, after the header item B.
    EXPECT_EQ(sheet.cells.at("G1").text, "7");
    EXPECT_EQ(sheet.cells.at("B3").text, "z");
    EXPECT_EQ(sheet.cells.at("G2").text, "y");

    // The second sheet names each column of the first and counts it.
    const auto regions = test::PeekWorksheet(outcome.listingPath, 2);
    ASSERT_TRUE(regions.error.empty()) << regions.error;
    // Region p is in row p + 1, with its number, sets and count in columns A to C. The sets' own
    // totals start in row 11; A has 3 items: its header, x and y.
    const std::pair<const char*, const char*> cells[] = {
        {"A2", "1"}, {"B2", "A"}, {"C2", "1"},  // position 1: set A alone
        {"B3", "B"}, {"C3", "2"},
        {"B6", "A \u2229 C"}, {"C6", "1"},
        {"A8", "7"}, {"B8", "A \u2229 B \u2229 C"}, {"C8", "1"},
        {"B11", "A"}, {"C11", "3"}, {"B12", "B"}, {"C12", "3"}, {"B13", "C"}, {"C13", "3"},
    };
    for (const auto& [ref, text] : cells)
        EXPECT_EQ(regions.cells.at(ref).text, text) << ref;
}

TEST_F(WorkbookLoadTest, FiveSetTipsFollowTheStorageTable)
{
    // t is in sets 1 to 3, so its mask is 1 + 2 + 4 = 7, but its storage position is 16. Mask 16
    // is set 5 alone, so index 16 gives "S5 " by mask and "t " by position; mixing up the two
    // numberings fails here.
    const auto block = MakeBlockFromColumns({{"S1", "t"}, {"S2", "t"}, {"S3", "t"}, {"S4"}, {"S5"}});
    const LoadOutcome outcome = LoadFromReadResult("five.ods", Read(block), Options());
    ASSERT_EQ(outcome.status, LoadStatus::Loaded);
    const std::vector<std::string> tips = TipsByMask(5);
    EXPECT_EQ(tips[7], "t ");             // tip by mask
    EXPECT_EQ(g_regionTexts[16], "t ");   // model by position
    EXPECT_EQ(tips[16], "S5 ");
    const auto sheet = test::PeekFirstSheet(outcome.listingPath);
    EXPECT_EQ(sheet.cells.at("P2").text, "t");  // column 16
}

// Neither installs a region for the diagram; the listing of no set is
// empty, that of one set has its one region in column 1.
TEST_F(WorkbookLoadTest, NoSetOrOneSetInstallsNoRegionAndListsWhatItHas)
{
    struct Case {
        const char* name;
        CellBlock block;
        int setCount;
        std::map<std::string, std::string> listed;  // the first sheet's cells
    };
    // A header of blanks or a missing one makes no set, whatever lies below it. In the last case
    // "A" repeats "a", so the one column lists the position number, the header S and a single a.
    const Case cases[] = {
        {"blank first row", MakeBlock({{" ", nullopt}, {"a", "b"}}), 0, {}},
        {"data below row 1 only", MakeBlock({{}, {nullopt, "a", "b"}}), 0, {}},
        {"one set", MakeBlock({{"S", nullopt}, {"a", "b"}, {"A", nullopt}}), 1, {{"A1", "1"}, {"A2", "S"}, {"A3", "a"}}},
    };
    for (const auto& c : cases) {
        // Puts the sentinels back before each case, so that a slot overwritten by one case is not
        // reported again for the next.
        FillSentinels();
        const LoadOutcome outcome = LoadFromReadResult(c.name, Read(c.block), Options());
        EXPECT_EQ(outcome.status, LoadStatus::Loaded) << c.name;
        EXPECT_EQ(outcome.setCount, c.setCount) << c.name;
        EXPECT_EQ(outcome.tipSlotCount, 0) << c.name;
        EXPECT_TRUE(outcome.listingWarning.empty()) << c.name;
        ExpectSentinels(0, kRegionSlots);
        const auto sheet = test::PeekFirstSheet(outcome.listingPath);
        EXPECT_TRUE(sheet.error.empty()) << c.name << ": " << sheet.error;
        std::map<std::string, std::string> listed;
        for (const auto& [ref, cell] : sheet.cells)
            listed[ref] = cell.text;
        EXPECT_EQ(listed, c.listed) << c.name;
    }
}

// A region of more items than a column of a sheet holds: the listing is
// written with what fits, and the outcome carries the warning the window
// shows, naming the region by its sets.
TEST_F(WorkbookLoadTest, AListingTooShortForARegionIsWrittenAndTheOutcomeSaysSo)
{
    // Row 0 is the header and the other 1,048,577 rows hold distinct items, so A alone has
    // 1,048,578 items with its header. A sheet has 1,048,576 rows and the first holds the position
    // number, which leaves room for 1,048,575 and cuts off 3.
    CellBlock block(1048578, 2);
    block.SetText(0, 0, "A");
    block.SetText(0, 1, "B");
    for (int r = 1; r < block.rows; ++r)
        block.SetText(r, 0, "i" + std::to_string(r));
    const LoadOutcome outcome = LoadFromReadResult("long.csv", Read(std::move(block)), Options());
    ASSERT_EQ(outcome.status, LoadStatus::Loaded);
    EXPECT_FALSE(outcome.listingPath.empty()) << outcome.listingError;
    EXPECT_EQ(outcome.listingWarning,
              "The listing workbook holds 1,048,575 items under a column's header: 3 items of A (column 1) are not "
              "in it; quorv --listing FILE.csv writes every item.");
}

TEST_F(WorkbookLoadTest, ListingThatCannotBeWrittenDoesNotStopTheLoad)
{
    LoadOptions options = Options();
    // This folder does not exist and the load does not create it, so writing the listing fails.
    // The failure goes to listingError while the status stays Loaded.
    options.listingBaseDir = m_listings.filePath("missing/folder").toStdString();
    const auto block = MakeBlockFromColumns({{"A", "x"}, {"B", "x"}});
    const LoadOutcome outcome = LoadFromReadResult("two.xlsx", Read(block), options);
    EXPECT_EQ(outcome.status, LoadStatus::Loaded);
    EXPECT_EQ(outcome.setCount, 2);
    EXPECT_TRUE(outcome.listingPath.empty());
    EXPECT_NE(outcome.listingError.find("missing/folder"), std::string::npos) << outcome.listingError;
    // Position 3 is the region of both sets; its text shows that the model was installed despite
    // the failed listing.
    EXPECT_EQ(g_regionTexts[3], "x ");
}

TEST_F(WorkbookLoadTest, SwitchesComeFromTheCaller)
{
    g_bUpperCaseItems = false;
    g_bStripBlanks = true;
    LoadOptions options = Options();
    // Reads the two globals set above, so it has to come after them; the load itself works from
    // the switches in its options.
    options.switches = CurrentMatchSwitches();
    options.writeListing = false;
    const auto block = MakeBlockFromColumns({{"A", "New York"}, {"B", "newyork"}});
    const LoadOutcome outcome = LoadFromReadResult("two.xlsx", Read(block), options);
    // Without blanks the keys are "NewYork" and "newyork", which differ while upper-casing is off.
    // Nothing is shared, so mask 3 is empty, and the text keeps the blank that the key drops.
    EXPECT_EQ(TipsByMask(2)[1], "A New York ");
    EXPECT_EQ(TipsByMask(2)[3], "");
    EXPECT_TRUE(outcome.listingPath.empty());
    EXPECT_TRUE(QDir(m_listings.path()).isEmpty());
}

}  // namespace
}  // namespace quorv

namespace quorv {
namespace {

// Through the real readers, from files on disk.
class WorkbookFileLoadTest : public test::ModelGlobalsTest {
protected:
    std::string Write(const char* name, const QByteArray& bytes) { return test::WriteTestFile(m_dir, name, bytes); }
    LoadOptions Options()
    {
        LoadOptions options;
        options.listingBaseDir = m_dir.filePath(QStringLiteral("listings")).toStdString();
        // The base folder must exist before a load, as a missing one makes the listing fail.
        // Keeping it apart from the input files lets a test check that it is empty; calling
        // Options() again does no harm.
        QDir().mkpath(QString::fromStdString(options.listingBaseDir));
        return options;
    }
    QTemporaryDir m_dir;
};

TEST_F(WorkbookFileLoadTest, FilesThatCannotBeReadChangeNothing)
{
    // One of each way a file fails: the file system and each reader. Each
    // must name the file and the reason, leave the model alone and write no
    // listing.
    QByteArray cutXls("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // Brings the file to 512 bytes (8 + 504) with nothing after them.
    cutXls.append(QByteArray(504, '\0'));
    const QString folder = m_dir.filePath(QStringLiteral("folder.xlsx"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {m_dir.filePath(QStringLiteral("missing.xlsx")).toStdString(), "the file does not exist"},
        {folder.toStdString(), "it is a folder, not a workbook"},
        {Write("empty.csv", QByteArray()), "the file is empty"},
        {Write("garbage.xlsx", QByteArray("PK\x03\x04 not really a zip")), "zip"},
        {Write("unterminated.csv", "a,b\nc,\"d\ne,f\n"), "the quoted field that starts on line 2 is never closed"},
        {Write("page.csv", "<!DOCTYPE html><html></html>"), "not a workbook (an XML or HTML file)"},
        {Write("cut.xls", cutXls), "the .xls workbook is damaged"},
    };
    for (const auto& bad : cases) {
        const LoadOutcome outcome = LoadWorkbookFile(bad.path, Options());
        EXPECT_EQ(outcome.status, LoadStatus::Unreadable) << bad.path;
        EXPECT_NE(outcome.message.find(bad.path), std::string::npos) << outcome.message;
        EXPECT_NE(outcome.message.find(bad.reason), std::string::npos) << outcome.message;
        EXPECT_TRUE(outcome.listingPath.empty()) << bad.path;
    }
    const std::string seven = Write("seven.csv", "a,b,c,d,e,f,g\nx,x,x,x,x,x,x\n");
    EXPECT_EQ(LoadWorkbookFile(seven, Options()).status, LoadStatus::TooManySets);
    // An empty path has a status of its own, apart from Unreadable.
    EXPECT_EQ(LoadWorkbookFile("", Options()).status, LoadStatus::NoFile);
    // One check at the end covers every load above, since nothing in between refills the
    // sentinels.
    ExpectSentinels(0, kRegionSlots);
    EXPECT_TRUE(QDir(QString::fromStdString(Options().listingBaseDir)).isEmpty());
}

TEST_F(WorkbookFileLoadTest, NumberAndTextOfOneValueAreOneItem)
{
    // The workbooks of the cell kinds (tests/workbook/data/cells.*): sets
    // Kind, Value, 24 (a numeric header) and Text IDs; the number 7157 in
    // Value and 24 and the text "7157" in Text IDs are one item of the three,
    // and the two error values of Value are skipped.
    for (const char* format : {"xlsx", "xls", "ods"}) {
        // The macro must expand to a string literal, because it is joined to the next literal at
        // compile time.
        const std::string path = QUORV_TEST_DATA "/../../workbook/data/cells." + std::string(format);
        LoadOptions options = Options();
        options.writeListing = false;
        const LoadOutcome outcome = LoadWorkbookFile(path, options);
        ASSERT_EQ(outcome.status, LoadStatus::Loaded) << format << ": " << outcome.message;
        ASSERT_EQ(outcome.setCount, 4) << format;
        EXPECT_EQ(g_setHeaders[2], "24") << format;
        const std::vector<std::string> tips = TipsByMask(4);
        // Bit 0 is Kind, so 0b1110 stands for Value, 24 and Text IDs. The loop below makes sure
        // that 7157 is in no other region, where it would turn up if the number and the text had
        // different keys.
        EXPECT_EQ(tips[0b1110], "7157 ") << format;
        for (int mask = 1; mask < 16; ++mask)
            EXPECT_EQ(mask != 0b1110 && tips[static_cast<std::size_t>(mask)].find("7157") != std::string::npos, false)
                << format << " " << mask;
        EXPECT_EQ(outcome.skippedErrorCells, 2) << format;
    }
}

TEST_F(WorkbookFileLoadTest, CsvLoadsEndToEnd)
{
    const std::string path = Write("two.csv", "Left,Right\nNew York,newyork\nApple,pear\n");
    const LoadOutcome outcome = LoadWorkbookFile(path, Options());
    ASSERT_EQ(outcome.status, LoadStatus::Loaded) << outcome.message;
    EXPECT_EQ(outcome.setCount, 2);
    // "New York" and "newyork" match under the default switches, and the shared region shows the
    // spelling of the first set. Left and Right each keep their header and one item, in row order.
    EXPECT_EQ(TipsByMask(2), (std::vector<std::string>{"", "Left Apple ", "Right pear ", "New York "}));
    EXPECT_EQ(g_regionTexts[3], "New York ");
    const auto sheet = test::PeekFirstSheet(outcome.listingPath);
    EXPECT_EQ(sheet.cells.at("C2").text, "New York");
}

}  // namespace
}  // namespace quorv
