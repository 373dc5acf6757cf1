// The shapes a file may hold its sets in: the names row, a membership
// matrix, item-set pairs and combination counts told from the content (and
// the books of lists that must stay columns), shapes asked for and why a
// table does not fit them, and the tallies of counts.
#include "model/combination_counts.h"
#include "model/shaped_input.h"
#include "model/table_shapes.h"
#include "tests/model/grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

namespace quorv::test {
namespace {

// Feeds a table written as a string through the same steps for each test: the bytes are read as
// the text of "table.csv", then ShapeRead fits them to a shape. With no shape given the content
// decides, which is what the DetectedShape cases check; with one given, the result either has that
// shape or carries an error saying why not. Row one counts as an item unless the caller passes
// HeaderRow::NamesSet. Summary then turns the tally of the result into one line that can be
// compared whole.
InputReadResult ShapeText(const std::string& text, std::optional<InputShape> shape = std::nullopt,
                          HeaderRow header = HeaderRow::IsItem)
{
    const InputRequest request{{"table.csv"}, shape, header};
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    // The shape asked for is used twice, once to choose how the text is read and once in the
    // request, so both must come from the same argument.
    return ShapeRead(ReadWorkbookBytes(bytes, nullptr, TextReadingFor(shape)), request, MatchSwitches{});
}

// "Name:total ..." of the sets, then "mask:count" of each combination in plot
// order: what every view and file is made from.
std::string Summary(const CombinationTally& tally)
{
    // Every set is followed by a space, also the last one, so the bar stands apart from the
    // totals; a tally with no sets and no combinations gives just "|".
    std::string out;
    for (const SetColumn& set : tally.sets)
        out += set.header + ":" + std::to_string(set.total) + " ";
    out += "|";
    // Bit i of a mask stands for the set at position i of tally.sets, so 6 (2 + 4) means in the
    // second and third sets and no other. The expected strings list larger counts first, then
    // combinations of fewer sets, then lower masks, as in "1:1 4:1 3:1 6:1", where 4 is one set
    // and 3 is two.
    for (const Combination& c : tally.combinations)
        out += " " + std::to_string(c.mask) + ":" + std::to_string(c.count);
    return out;
}

// One table and all that must come of it. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores and must differ from the others. The note is empty for
// tables that stay columns.
struct ShapeCase {
    const char* name;
    std::string text;
    InputShape shape;
    std::string summary;
    std::string note;
};

class DetectedShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(DetectedShape, ReadsAsItsShape)
{
    const ShapeCase& c = GetParam();
    const InputReadResult read = ShapeText(c.text);
    // Ends the test here when there is no input, since the lines below dereference it.
    ASSERT_TRUE(read.input) << read.error;
    EXPECT_EQ(read.input->shape, c.shape);
    EXPECT_EQ(InputNoteText(read.input->note), c.note);
    EXPECT_EQ(Summary(TallyShapedCombinations(*read.input, MatchSwitches{})), c.summary);
}

// In the pairs case TP53 is in both sets (mask 3), "cell Cycle" joins "Cell cycle" under the
// spelling met first, and the note still says 5 pairs because it counts the repeated row. In the
// counts case A&B and B&A are one combination of 2 + 1 = 3, so A totals 5 + 3 = 8 and B 3 + 3 + 1
// = 7; C,0 adds no items but is one of the 5 combinations. In the tables that stay columns the
// header is an item too, so a column with 1, 0, 1 under "Flags" has three distinct items.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetectedShape,
    ::testing::Values(
        // Film E is in no set; the year and rating are attributes.
        ShapeCase{"matrix_of_ones_and_zeros",
                  "Name;Year;Action;Comedy;Drama;Rating\n"
                  "Film A;1995;1;0;0;4.1\nFilm B;1996;1;1;0;3.2\nFilm C;1997;0;1;1;2.2\n"
                  "Film D;1998;0;0;1;3.0\nFilm E;1999;0;0;0;1.0\n",
                  InputShape::Matrix, "Action:2 Comedy:2 Drama:2 | 1:1 4:1 3:1 6:1",
                  "Read as a membership matrix: 3 sets from columns C\u2013E, 5 items"},
        ShapeCase{"matrix_of_truth_values", "gene,up,down\nTP53,TRUE,false\nMDM2,True,TRUE\n", InputShape::Matrix,
                  "up:2 down:1 | 1:1 3:1", "Read as a membership matrix: 2 sets from columns B, C, 2 items"},
        ShapeCase{"matrix_of_crosses", "up,gene,x1,down\nx,TP53,,\n,MDM2,,x\nX,EGFR,,x\n", InputShape::Matrix,
                  "up:2 down:2 | 1:1 2:1 3:1", "Read as a membership matrix: 2 sets from columns A, D, 3 items"},
        ShapeCase{"matrix_of_yes_and_no", "id,A,B,C\n1,yes,no,NO\n2,Yes,yes,no\n", InputShape::Matrix,
                  "A:2 B:1 C:0 | 1:1 3:1", "Read as a membership matrix: 3 sets from columns B\u2013D, 2 items"},
        // Rows in any order, a repeated pair counted once.
        ShapeCase{"pairs", "gene,pathway\nTP53,Apoptosis\nMDM2,Apoptosis\nTP53,Cell cycle\nCDK2,cell Cycle\n"
                           "TP53,Apoptosis\n",
                  InputShape::Pairs, "Apoptosis:2 Cell cycle:2 | 1:1 2:1 3:1",
                  "Read as item\u2013set pairs: 2 sets named in column B, their items in column A, 5 pairs"},
        ShapeCase{"counts", "combination,count\nA,5\nB,3\nA&B,2\nB & C,1\nC,0\nB&A,1\n", InputShape::Counts,
                  "A:8 B:7 C:1 | 1:5 2:3 3:3 6:1",
                  "Read as combination counts: 3 sets, 5 combinations, 12 items (the items themselves are not known)"},
        // Books of lists that look like another shape stay columns.
        ShapeCase{"lists_of_ones_and_zeros", "A,B,C\n1,0,1\n0,1,1\n", InputShape::Columns, "A:3 B:3 C:2 | 1:1 2:1 4:1 3:1 7:1", ""},
        ShapeCase{"words_beside_ragged_lists_of_ones_and_zeros", "Genes,Flags,Hits\nTP53,1,0\nMDM2,0,1\nEGFR,1\nKRAS\n",
                  InputShape::Columns, "Genes:5 Flags:3 Hits:3 | 1:5 6:2 2:1 4:1", ""},
        ShapeCase{"lists_holding_the_item_x", "A,B,C\nx,x,x\ny,x,\nz,,\n", InputShape::Columns,
                  "A:4 B:2 C:2 | 1:3 2:1 4:1 7:1", ""},
        ShapeCase{"one_column_of_marks_beside_words", "Genes,Flag\nTP53,1\nMDM2,0\n", InputShape::Columns,
                  "Genes:3 Flag:3 | 1:3 2:3", ""},
        ShapeCase{"two_lists_of_words", "Fruit,Veg\napple,carrot\npear,leek\nplum,kale\ncarrot,apple\n",
                  InputShape::Columns, "Fruit:5 Veg:5 | 1:3 2:3 3:2", ""},
        ShapeCase{"a_list_of_words_beside_a_list_of_numbers", "Genes,Scores\nTP53,12\nMDM2,3\nEGFR,12\nKRAS,3\n",
                  InputShape::Columns, "Genes:5 Scores:3 | 1:5 2:3", ""},
        ShapeCase{"a_list_of_words_beside_a_list_of_repeats", "Genes,Tissue\nTP53,liver\nMDM2,liver\nEGFR,lung\n",
                  InputShape::Columns, "Genes:4 Tissue:3 | 1:4 2:3", ""}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(NamesRow, RowOneNamesTheSetsInBothTallies)
{
    // A, x, y and B, y, z: with the names row, A and B are no items.
    const CellBlock block = MakeBlockFromColumns({{"A", "x", "y"}, {"B", "y", "z"}});
    // counts is indexed by the same masks: x is only in A (1), z only in B (2), and y in both (3).
    const TallyResult regions = TallySets(block, MatchSwitches{}, nullptr, HeaderRow::NamesSet);
    EXPECT_EQ(regions.counts[1], 1);
    EXPECT_EQ(regions.counts[2], 1);
    EXPECT_EQ(regions.counts[3], 1);
    EXPECT_EQ(regions.Items(1), std::vector<std::string>{"x"});
    EXPECT_EQ(regions.sets[0].total, 2);
    EXPECT_EQ(regions.sets[1].total, 2);
    EXPECT_EQ(Summary(TallyCombinations(block, MatchSwitches{}, nullptr, HeaderRow::NamesSet)), "A:2 B:2 | 1:1 2:1 3:1");
    // The same block without the names row: A and B become items of their own columns, which adds
    // one to each total and to masks 1 and 2.
    EXPECT_EQ(Summary(TallyCombinations(block, MatchSwitches{})), "A:3 B:3 | 1:2 2:2 3:1");

    // A lone set's total, and a header that is the set's only cell.
    const CellBlock lone = MakeBlockFromColumns({{"A", "x", "A"}});
    // Only row one is left out. The "A" further down is still an item, so the total is 2: x and A.
    EXPECT_EQ(TallySets(lone, MatchSwitches{}, nullptr, HeaderRow::NamesSet).sets[0].total, 2);
    const CellBlock bare = MakeBlockFromColumns({{"A"}, {"B", "x"}});
    // A set with no items keeps its place and its bit, so x of the second set is under mask 2 and
    // not 1.
    EXPECT_EQ(Summary(TallyCombinations(bare, MatchSwitches{}, nullptr, HeaderRow::NamesSet)), "A:0 B:1 | 2:1");

    // The names row must also survive the way through the request and the shaped input, not just a
    // direct call of the tally.
    const InputReadResult columns = ShapeText("A,B\nx,y\ny,z\n", InputShape::Columns, HeaderRow::NamesSet);
    ASSERT_TRUE(columns.input);
    EXPECT_EQ(Summary(TallyShapedCombinations(*columns.input, MatchSwitches{})), "A:2 B:2 | 1:1 2:1 3:1");
}

TEST(AskedShape, ReadsWhatDetectionLeavesAsColumns)
{
    // Each row is an item and its set's name, so the sets are carrot and leek and the header row
    // gives no pair.
    const InputReadResult pairs = ShapeText("Fruit,Veg\napple,carrot\npear,leek\n", InputShape::Pairs);
    ASSERT_TRUE(pairs.input) << pairs.error;
    EXPECT_EQ(Summary(TallyShapedCombinations(*pairs.input, MatchSwitches{})), "carrot:1 leek:1 | 1:1 2:1");
    // The same text stays columns when the shape is detected. Read as a matrix, the 0 leaves MDM2
    // in no set, so only TP53 is tallied.
    const InputReadResult matrix = ShapeText("Genes,Flag\nTP53,1\nMDM2,0\n", InputShape::Matrix);
    ASSERT_TRUE(matrix.input) << matrix.error;
    EXPECT_EQ(Summary(TallyShapedCombinations(*matrix.input, MatchSwitches{})), "Flag:1 | 1:1");
    const InputReadResult counts = ShapeText("set,n\nA,4\nB,2\n", InputShape::Counts);
    ASSERT_TRUE(counts.input) << counts.error;
    EXPECT_EQ(Summary(TallyShapedCombinations(*counts.input, MatchSwitches{})), "A:4 B:2 | 1:4 2:2");
    // Asked for columns, a matrix is read as lists of marks.
    const InputReadResult columns = ShapeText("id,A,B\n1,1,0\n2,0,1\n", InputShape::Columns);
    ASSERT_TRUE(columns.input);
    EXPECT_EQ(columns.input->shape, InputShape::Columns);
    // The items are now the cell texts: "1" is in all three columns (7), "0" in A and B (6), "id"
    // and "2" only in the first (1), and the headers A and B each only in their own.
    EXPECT_EQ(Summary(TallyShapedCombinations(*columns.input, MatchSwitches{})), "id:3 A:3 B:3 | 1:2 2:1 4:1 6:1 7:1");
}

TEST(AskedShape, ThatDoesNotFitSaysWhy)
{
    // The messages are compared whole, so a change of wording must be made here too. Rows are
    // numbered with the header as row 1. The two cases at 2,147,483,647 pass the limit in
    // different places: A twice overflows one combination, while A and A&B each fit but add up to
    // too many for set A.
    const std::tuple<const char*, InputShape, const char*> cases[] = {
        {"Fruit,Veg\napple,carrot\n", InputShape::Matrix,
         "it is not a membership matrix: no column holds only membership marks below its header (1/0, TRUE/FALSE, "
         "yes/no, or x and blank)"},
        {"id,A,B\n1,1,0\n", InputShape::Matrix,
         "it is not a membership matrix: no column holds the items: every column with a header holds membership marks"},
        {"Genes\nTP53\n", InputShape::Pairs,
         "it is not a table of item\u2013set pairs: 1 column holds text (pairs have two: the item, then its set's name)"},
        {"gene,set\nTP53,A\nMDM2\n", InputShape::Pairs, "it is not a table of item\u2013set pairs: row 3 has an item but no set name"},
        {"gene,set\nTP53,A\n,B\n", InputShape::Pairs, "it is not a table of item\u2013set pairs: row 3 has a set name but no item"},
        {"Fruit,Veg\napple,carrot\n", InputShape::Counts,
         "it is not a table of combination counts: \"carrot\" on row 2 is not a whole number of items"},
        {"c,n\nA&&B,1\n", InputShape::Counts, "it is not a table of combination counts: row 2 has a blank set name in \"A&&B\""},
        {"c,n\nA,-1\n", InputShape::Counts,
         "it is not a table of combination counts: \"-1\" on row 2 is not a whole number of items"},
        {"c,n\nA,2147483647\nA,1\n", InputShape::Counts,
         "it is not a table of combination counts: the combination on row 3 holds more than 2,147,483,647 items"},
        {"c,n\nA,2147483647\nA&B,1\n", InputShape::Counts,
         "it is not a table of combination counts: set \"A\" holds more than 2,147,483,647 items"},
        {"c,n\n", InputShape::Counts, "it is not a table of combination counts: no row below the header holds a combination"},
    };
    for (const auto& [text, shape, error] : cases) {
        const InputReadResult read = ShapeText(text, shape);
        EXPECT_FALSE(read.input) << text;
        EXPECT_EQ(read.error, error) << text;
        // The path is kept when the shape does not fit, so the error can still be tied to its
        // input.
        EXPECT_EQ(read.path, "table.csv");
    }
}

TEST(CombinationCountsTally, RegionsTotalsAndLimits)
{
    // The names within a combination may come in any order. Masks follow the order in which sets
    // are first met, so A is 1, C is 2 and B is 4; C&A is therefore counted under 3 and B&C&A
    // under 7.
    const ShapeFit<CombinationCounts> fit =
        FindCombinationCounts(MakeBlock({{"c", "n"}, {"A", "5"}, {"C&A", "2"}, {"B&C&A", "1"}, {"B", "0"}}),
                              MatchSwitches{}, ShapeSearch::Detect);
    ASSERT_TRUE(fit.layout) << fit.whyNot;
    const TallyResult regions = TallyCounts(*fit.layout);
    EXPECT_FALSE(regions.itemsKnown);
    EXPECT_EQ(regions.setCount, 3);
    // The sets in the order first met: A, C, B.
    EXPECT_EQ(regions.counts[1], 5);
    EXPECT_EQ(regions.counts[3], 2);
    EXPECT_EQ(regions.counts[7], 1);
    // B alone was given as 0, yet B is still a set, with its total of 1 coming from B&C&A.
    EXPECT_EQ(regions.counts[4], 0);
    EXPECT_EQ(regions.sets[1].header, "C");
    // A's total is the sum over every combination holding it: 5 + 2 + 1 = 8.
    EXPECT_EQ(regions.sets[0].total, 8);
    EXPECT_EQ(regions.sets[1].total, 3);
    EXPECT_EQ(regions.sets[2].total, 1);
    // Counts say how many items there are, not which, so the region has a count of 5 and no texts.
    EXPECT_TRUE(regions.texts[1].empty());
    EXPECT_FALSE(CombineCounts(*fit.layout).itemsKnown);

    // Seven sets are too many for the diagram, not for the UpSet view; 65
    // are too many for both.
    Rows seven{{"c", "n"}};
    Rows many{{"c", "n"}};
    // Pairing each name with S0 adds one new set per row. The first row is "S0&S0", a name
    // repeated within a combination, which must count as one set, so the tables hold exactly 7 and
    // 65 sets.
    for (int s = 0; s < 65; ++s) {
        const std::string name = "S" + std::to_string(s);
        if (s < 7)
            seven.push_back({name + "&S0", "1"});
        many.push_back({name + "&S0", "1"});
    }
    const ShapeFit<CombinationCounts> sevenFit = FindCombinationCounts(MakeBlock(seven), MatchSwitches{}, ShapeSearch::Detect);
    // The fit succeeds even for too many sets; the limits are applied by the two tallies, each
    // with its own.
    ASSERT_TRUE(sevenFit.layout);
    EXPECT_TRUE(TallyCounts(*sevenFit.layout).tooManySets);
    EXPECT_EQ(CombineCounts(*sevenFit.layout).setCount, 7);
    const ShapeFit<CombinationCounts> manyFit = FindCombinationCounts(MakeBlock(many), MatchSwitches{}, ShapeSearch::Detect);
    ASSERT_TRUE(manyFit.layout);
    EXPECT_TRUE(TallyCounts(*manyFit.layout).tooManySets);
    // CombineCounts reports the excess through setCount itself, where TallyCounts has a separate
    // flag, so callers must compare with this constant before using setCount as a number of sets.
    EXPECT_EQ(CombineCounts(*manyFit.layout).setCount, kTooManyCombinationSets);
}

TEST(ColumnRuns, JoinsNeighbours)
{
    // Columns are counted from 0, so 2 is C and 26 is AA. Two neighbours are listed with a comma
    // and three or more are joined by a dash, the form the notes on a matrix use for its set
    // columns.
    EXPECT_EQ(ColumnRuns({2}), "C");
    EXPECT_EQ(ColumnRuns({2, 3}), "C, D");
    EXPECT_EQ(ColumnRuns({2, 3, 4, 6, 26, 27, 28}), "C\u2013E, G, AA\u2013AC");
}

}  // namespace
}  // namespace quorv::test
