// Text files beyond a sheet's grid (no row limit), gene set files (.gmt by
// line, .gmx by column) told by name or content, and plain text lists read
// together.
#include "platform/workbook/gene_set_files.h"
#include "platform/workbook/text_lists.h"
#include "platform/workbook/workbook_reader.h"
#include "tests/workbook/workbook_test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace quorv::test {
namespace {

// The texts of a column from row 0 down to its last cell ("" for a cell without text).
std::vector<std::string> ColumnTexts(const CellBlock& block, int col)
{
    std::vector<std::string> texts;
    for (std::size_t r = 0; r < block.StoredRows(col); ++r)
        texts.emplace_back(block.at(static_cast<int>(r), col).value_or(""));
    return texts;
}

using Texts = std::vector<std::string>;

TEST(TextFiles, HaveNoRowLimit)
{
    // One row past the largest sheet, and the cell below it.
    std::string text = "Set\n";
    for (int r = 1; r <= 1048577; ++r)
        text += (r % 2 ? "a\n" : "b\n");
    text += "last\n";
    const WorkbookReadResult tall = ReadWorkbookBytes(ToBytes(text));
    ASSERT_TRUE(tall.block) << tall.error;
    EXPECT_EQ(tall.block->rows, 1048579 + 2);
    EXPECT_EQ(tall.block->at(1048578, 0).value_or(""), "last");
    EXPECT_EQ(tall.layout, ReadLayout::Table);
}

TEST(TextFiles, ALateByteThatIsNotUtf8MakesTheWholeFileWindows1252)
{
    // The text is checked as it is read: a bad byte past the first slices
    // must still turn every cell to Windows-1252, early ones included.
    std::string text = "Set,\xE2\x82\xAC\n";  // in UTF-8, the euro sign; in Windows-1252, three letters
    while (text.size() < 600 * 1024)
        text += "item,more\n";
    text += "caf\xE9\n";
    const CellBlock block = ReadOk(ToBytes(text));
    EXPECT_EQ(block.at(0, 1).value_or(""), "\xC3\xA2\xE2\x80\x9A\xC2\xAC");
    EXPECT_EQ(block.at(block.rows - 3, 0).value_or(""), "caf\xC3\xA9");
}

TEST(TextFiles, RepeatedShortCellsKeepTheirOwnText)
{
    // Short texts are kept once; each cell must still read as its own text.
    const CellBlock block = ReadOk(ToBytes("Name,A,B\nx1,1,0\nx2,0,1\nx3,yes,1234567\nx4,1234567,12345678\n"));
    EXPECT_EQ(ColumnTexts(block, 1), (Texts{"A", "1", "0", "yes", "1234567"}));
    EXPECT_EQ(ColumnTexts(block, 2), (Texts{"B", "0", "1", "1234567", "12345678"}));
    EXPECT_EQ(block.TextIndex(1, 1), block.TextIndex(2, 2));
}

struct GeneSetCase {
    const char* name;
    const char* fileName;  // "" for bytes without a name
    std::string text;
    TextReading reading;
    ReadLayout layout;
    std::vector<Texts> columns;  // each from row 0, the set's name
};

class GeneSetFiles : public ::testing::TestWithParam<GeneSetCase> {};

TEST_P(GeneSetFiles, ReadIntoNamedColumns)
{
    const GeneSetCase& c = GetParam();
    QTemporaryDir dir;
    WorkbookReadResult read;
    if (*c.fileName) {
        const std::string path = dir.filePath(QString::fromUtf8(c.fileName)).toStdString();
        std::ofstream(path, std::ios::binary) << c.text;
        read = ReadWorkbookFile(path, nullptr, c.reading);
    } else {
        read = ReadWorkbookBytes(ToBytes(c.text), nullptr, c.reading);
    }
    ASSERT_TRUE(read.block) << read.error;
    EXPECT_EQ(read.layout, c.layout);
    std::vector<Texts> columns;
    for (int col = 0; col < static_cast<int>(read.block->StoredColumns()); ++col)
        columns.push_back(ColumnTexts(*read.block, col));
    EXPECT_EQ(columns, c.columns);
}

const std::string kMsigdbGmt =
    "HALLMARK_A\thttp://www.gsea-msigdb.org/gsea/msigdb/human/geneset/HALLMARK_A\tTP53\tMDM2\r\n"
    "HALLMARK_B\tna\tTP53\tEGFR\tKRAS\t\r\n";
const std::vector<Texts> kMsigdbSets = {{"HALLMARK_A", "TP53", "MDM2"}, {"HALLMARK_B", "TP53", "EGFR", "KRAS"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, GeneSetFiles,
    ::testing::Values(
        GeneSetCase{"gmt_by_content", "", kMsigdbGmt, TextReading::Detect, ReadLayout::Gmt, kMsigdbSets},
        // Named .gmt, a file needs no sign in its descriptions; quotes are text.
        GeneSetCase{"gmt_by_name", "enrichr.gmt", "Up\t\t\"A\tB\n\nDown\t\tC\n", TextReading::Detect, ReadLayout::Gmt,
                    {{"Up", "\"A", "B"}, {"Down", "C"}}},
        GeneSetCase{"gmt_asked_for", "", "Up\tsome text\tA\tB\nDown\t\tC\n", TextReading::GeneSets, ReadLayout::Gmt,
                    {{"Up", "A", "B"}, {"Down", "C"}}},
        GeneSetCase{"gmx_by_content", "",
                    "SET_A\tSET_B\nhttp://x.org/SET_A\tna\nTP53\tEGFR\nMDM2\n", TextReading::Detect, ReadLayout::Gmx,
                    {{"SET_A", "TP53", "MDM2"}, {"SET_B", "EGFR"}}},
        GeneSetCase{"gmx_by_name", "one.gmx", "Only\nhuman genes\nA\nB\n", TextReading::Detect, ReadLayout::Gmx,
                    {{"Only", "A", "B"}}},
        // A book of lists whose second row happens to hold "na" in one list
        // only, or whose second column's header is a word, stays a table.
        GeneSetCase{"tsv_with_na_is_a_table", "", "A\tB\nna\tx\ny\tz\n", TextReading::Detect, ReadLayout::Table,
                    {{"A", "na", "y"}, {"B", "x", "z"}}},
        GeneSetCase{"tsv_of_words_is_a_table", "", "Genes\tTargets\nTP53\tMDM2\n", TextReading::Detect,
                    ReadLayout::Table, {{"Genes", "TP53"}, {"Targets", "MDM2"}}},
        GeneSetCase{"gmt_named_file_read_as_table", "sets.gmt", "A\tna\tx\n", TextReading::Table, ReadLayout::Table,
                    {{"A"}, {"na"}, {"x"}}}),
    [](const ::testing::TestParamInfo<GeneSetCase>& info) { return info.param.name; });

TEST(GeneSetFiles, RefusalsSayWhatDoesNotFit)
{
    const std::string notGmx =
        ", not GMX (row 2 holds no descriptions, \"na\" or links naming the sets, and the file is not named .gmx)";
    const std::pair<std::string, std::string> cases[] = {
        {"A\tna\tx\nB x y\n", "not gene sets: not GMT (line 2 has no tab: a GMT line holds a set's name, a "
                             "description and its items, separated by tabs)" + notGmx},
        {"\tna\tx\n", "not gene sets: not GMT (line 1 names no set)" + notGmx},
        {"genes,more\nTP53,EGFR\n", "not gene sets: not GMT (line 1 has no tab: a GMT line holds a set's name, a "
                                    "description and its items, separated by tabs)" + notGmx},
    };
    for (const auto& [text, error] : cases) {
        const WorkbookReadResult read = ReadWorkbookBytes(ToBytes(text), nullptr, TextReading::GeneSets);
        EXPECT_FALSE(read.block) << text;
        EXPECT_EQ(read.error, error) << text;
    }
}

TEST(TextLists, OneSetPerFileNamedByTheFile)
{
    QTemporaryDir dir;
    const auto write = [&](const char* name, const std::string& bytes) {
        const std::string path = dir.filePath(QString::fromUtf8(name)).toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    const std::string utf16("\xFF\xFE" "K\0i\0w\0i\0\r\0\n\0", 14);
    const WorkbookReadResult read = ReadTextListFiles(
        {write("up.genes.txt", "TP53\r\n\r\nMDM2, the ligase\n  \n"), write("down", "EGFR"), write("plain.txt", utf16)});
    ASSERT_TRUE(read.block) << read.error;
    EXPECT_EQ(read.layout, ReadLayout::TextLists);
    EXPECT_EQ(ColumnTexts(*read.block, 0), (Texts{"up.genes", "TP53", "MDM2, the ligase"}));
    EXPECT_EQ(ColumnTexts(*read.block, 1), (Texts{"down", "EGFR"}));
    EXPECT_EQ(ColumnTexts(*read.block, 2), (Texts{"plain", "Kiwi"}));

    const WorkbookReadResult missing = ReadTextListFiles({write("a.txt", "x\n"), dir.filePath("none.txt").toStdString()});
    EXPECT_FALSE(missing.block);
    EXPECT_EQ(missing.error, "the file does not exist");
    EXPECT_EQ(missing.failedPath, dir.filePath("none.txt").toStdString());

    const WorkbookReadResult binary = ReadTextListFiles({write("a.txt", "x\n"), write("b.bin", std::string("x\0y", 3))});
    EXPECT_FALSE(binary.block);
    EXPECT_EQ(binary.error, "not a text list (several files are read as lists of one item per line)");
    EXPECT_EQ(binary.failedPath, dir.filePath("b.bin").toStdString());
}

TEST(TextLists, NameComesFromTheFileName)
{
    EXPECT_EQ(ListName("data/genes.up.txt"), "genes.up");
    EXPECT_EQ(ListName("/tmp/x/.hidden"), ".hidden");
    EXPECT_EQ(ListName("plain"), "plain");
    EXPECT_EQ(ListName("dir.v2/list"), "list");
}

}  // namespace
}  // namespace quorv::test
