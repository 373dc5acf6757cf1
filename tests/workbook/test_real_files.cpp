// The readers on workbooks saved by a real spreadsheet program (see
// data/make_fixtures.py): the same sheet as .xlsx, .xls and .ods must give the
// same block.
#include "platform/workbook/workbook_reader.h"
#include "workbook_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quorv::test {
namespace {

// The parameter is a file extension, which the tests append to a fixture's base name to pick the
// same workbook in another format.
class RealFile : public ::testing::TestWithParam<const char*> {};

TEST_P(RealFile, SetsSheetReadsCellByCell)
{
    const WorkbookReadResult result = ReadWorkbookFile(DataPath(std::string("sets.") + GetParam()));
    ASSERT_TRUE(result.block) << result.error;
    // The numbers are rows, then columns. The expected cells are asked for by format.
    ExpectBlock(*result.block, 10, 8, SetsSheetAs(GetParam()));
}

TEST_P(RealFile, UsedRangeRightOfColumnAKeepsItsLastColumn)
{
    // Used cells C3 and E6 only: the block still starts at A1 and reaches
    // two rows below and one column right of E6.
    const WorkbookReadResult result = ReadWorkbookFile(DataPath(std::string("offset.") + GetParam()));
    ASSERT_TRUE(result.block) << result.error;
    // E6 is row 6, column 5, so the block has 6 + 2 = 8 rows and 5 + 1 = 6 columns. A reader that
    // measured from C3 instead of A1 would get a smaller block with the texts in other cells.
    ExpectBlock(*result.block, 8, 6, {{"C3", "c3"}, {"E6", "e6"}});
}

TEST_P(RealFile, SameBytesGiveTheSameBlock)
{
    const Bytes bytes = ReadFileBytes(DataPath(std::string("sets.") + GetParam()));
    // Reads from memory with no file name given, so the format has to be told from the bytes
    // alone.
    const WorkbookReadResult result = ReadWorkbookBytes(bytes);
    ASSERT_TRUE(result.block) << result.error;
    ExpectBlock(*result.block, 10, 8, SetsSheetAs(GetParam()));
}

TEST_P(RealFile, PasswordProtectedIsRefusedAsEncrypted)
{
    const WorkbookReadResult result = ReadWorkbookFile(DataPath(std::string("encrypted.") + GetParam()));
    EXPECT_FALSE(result.block);
    // The wording is the same for the three formats, so a change to one reader's message has to be
    // made in the others too.
    EXPECT_EQ(result.error, "the workbook is encrypted");
}

TEST_P(RealFile, ProgressReachesTheFileSizeAndACancelledReadGivesNothing)
{
    const std::string path = DataPath(std::string("sets.") + GetParam());
    ReadProgress progress;
    ASSERT_TRUE(ReadWorkbookFile(path, &progress).block);
    // Without this the next check would also pass if nothing had ever been counted, as 0 equals 0.
    EXPECT_GT(progress.total.load(), 0);
    EXPECT_EQ(progress.done.load(), progress.total.load());

    // A fresh object, so no counts are carried over from the finished read. The flag is set before
    // the read starts, so this covers a cancel that is already waiting, not one that arrives
    // midway.
    ReadProgress cancelled;
    cancelled.cancelled = true;
    const WorkbookReadResult result = ReadWorkbookFile(path, &cancelled);
    EXPECT_FALSE(result.block);
    EXPECT_TRUE(result.cancelled);
    // Cancelling is reported by its own flag and leaves the message empty, so a caller has no
    // error to show for it.
    EXPECT_EQ(result.error, "");
}

// Runs each test above once per format, which takes a sets, an offset and an encrypted fixture for
// each extension.
INSTANTIATE_TEST_SUITE_P(Formats, RealFile, ::testing::Values("xlsx", "xls", "ods"));

TEST(RealFileByContent, WorkbooksUnderAnotherExtensionLoadByContent)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quorv-workbook-renamed";
    std::filesystem::create_directories(dir);
    for (const char* format : {"xlsx", "xls", "ods"}) {
        // Gives names such as sets-xlsx.csv: the extension is wrong on purpose, and the format in
        // the stem keeps the three copies apart.
        const std::filesystem::path renamed = dir / (std::string("sets-") + format + ".csv");
        // Overwriting is needed because a failed ASSERT below leaves the function before the
        // clean-up, so copies from an earlier run may still be there.
        std::filesystem::copy_file(DataPath(std::string("sets.") + format), renamed,
                                   std::filesystem::copy_options::overwrite_existing);
        const WorkbookReadResult result = ReadWorkbookFile(renamed.string());
        ASSERT_TRUE(result.block) << format << ": " << result.error;
        ExpectBlock(*result.block, 10, 8, SetsSheetAs(format));
    }
    std::filesystem::remove_all(dir);
}

TEST(ExampleWorkbooks, LoadWithTheirSetColumnsInRowOne)
{
    struct Example {
        const char* file;
        std::vector<std::string> header;
    };
    // The expected first row of each example. three-sets is listed as both .xlsx and .csv with the
    // same headings, so the two must agree.
    const std::vector<Example> examples = {
        {"three-sets.xlsx", {"Red", "Sweet", "Round"}},
        {"three-sets.csv", {"Red", "Sweet", "Round"}},
        {"six-sets.xlsx", {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}},
    };
    for (const Example& example : examples) {
        const WorkbookReadResult result = ReadWorkbookFile(DataPath("../../../examples/" + std::string(example.file)));
        ASSERT_TRUE(result.block) << example.file << ": " << result.error;
        const CellBlock& block = *result.block;
        // The block has one column more than the headings: three headings give 4 columns. The
        // exact match also rules out stray columns and keeps the loop below within the header
        // list.
        ASSERT_EQ(block.cols, static_cast<int>(example.header.size()) + 1) << example.file;
        // Stops before the extra column. A cell without text yields the marker, which makes for a
        // readable failure.
        for (int c = 0; c < block.cols - 1; ++c)
            EXPECT_EQ(block.at(0, c).value_or("<not text>"), example.header[static_cast<std::size_t>(c)]) << example.file;
        // A loose lower bound, so the examples can gain rows without a change here.
        EXPECT_GT(block.rows, 8) << example.file;
    }
}

}  // namespace
}  // namespace quorv::test
