// The UpSet plot's orders on a small tally whose counts tie where the rules
// must decide: by size, by degree and by sets, with the rows in file order
// or largest set first, with and without the empty combinations; the rows
// themselves; how many empty combinations are ranked; the listing's columns.
#include "model/combination_order.h"

#include "model/combination_listing.h"
#include "tests/model/grid.h"

#include <gtest/gtest.h>

#include <bit>

namespace quorv {
namespace {

// Sets A, B, C (masks 1, 2, 4), each header an item of its own:
// {A} 3, {B} 1, {C} 4, {A,B} 2, {A,C} 2, {B,C} none, {A,B,C} 1.
// Totals A 8, C 7, B 4, so by size the rows run A, C, B.
CombinationTally SmallTally()
{
    return TallyCombinations(test::MakeBlockFromColumns({
                                 {"A", "a1", "a2", "ab1", "ab2", "ac1", "ac2", "abc"},
                                 {"B", "ab1", "ab2", "abc"},
                                 {"C", "c1", "c2", "c3", "ac1", "ac2", "abc"},
                             }),
                             MatchSwitches{});
}

std::vector<SetMask> MasksOf(const CombinationOrder& order)
{
    std::vector<SetMask> masks;
    for (const RankedCombination& c : order.combinations)
        masks.push_back(c.mask);
    return masks;
}

TEST(CombinationOrder, EachSortRowOrderAndEmptyChoiceRanksAsItsRuleSays)
{
    const CombinationTally tally = SmallTally();
    ASSERT_EQ(tally.combinations.size(), 6u);
    const struct {
        const char* name;
        UpSetSort sort;
        UpSetRows rows;
        bool empty;
        std::vector<SetMask> masks;
    } cases[] = {
        {"size: largest first, then fewer sets, then the first row held", UpSetSort::Size, UpSetRows::File, false,
         {4, 1, 3, 5, 2, 7}},
        {"size, the empty combination last", UpSetSort::Size, UpSetRows::File, true, {4, 1, 3, 5, 2, 7, 6}},
        {"size with C's row above B's: A,C before A,B", UpSetSort::Size, UpSetRows::Size, false, {4, 1, 5, 3, 2, 7}},
        {"degree: fewest sets first, then largest", UpSetSort::Degree, UpSetRows::File, false, {4, 1, 2, 3, 5, 7}},
        {"degree, the empty pair last of the pairs", UpSetSort::Degree, UpSetRows::File, true, {4, 1, 2, 3, 5, 6, 7}},
        {"degree with the rows by size", UpSetSort::Degree, UpSetRows::Size, true, {4, 1, 2, 5, 3, 6, 7}},
        {"sets: A's combinations first, the most rows held first", UpSetSort::Sets, UpSetRows::File, false,
         {7, 3, 5, 1, 2, 4}},
        {"sets, the empty one in its place", UpSetSort::Sets, UpSetRows::File, true, {7, 3, 5, 1, 6, 2, 4}},
        {"sets with the rows A, C, B", UpSetSort::Sets, UpSetRows::Size, true, {7, 5, 3, 1, 6, 4, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CombinationOrder order = OrderCombinations(tally, UpSetChoices{c.sort, c.rows, kDefaultUpSetBars, c.empty});
        EXPECT_EQ(MasksOf(order), c.masks);
        EXPECT_EQ(order.rows, (c.rows == UpSetRows::Size ? std::vector<int>{0, 2, 1} : std::vector<int>{0, 1, 2}));
        for (const RankedCombination& ranked : order.combinations) {
            if (ranked.index < 0) {
                EXPECT_EQ(ranked.count, 0);
                continue;
            }
            const Combination& held = tally.combinations[std::size_t(ranked.index)];
            EXPECT_EQ(held.mask, ranked.mask);
            EXPECT_EQ(held.count, ranked.count);
        }
    }
}

TEST(CombinationOrder, TheDefaultChoicesKeepTheTallysOwnOrder)
{
    const CombinationTally tally = SmallTally();
    const CombinationOrder order = OrderCombinations(tally, UpSetChoices{});
    ASSERT_EQ(order.combinations.size(), tally.combinations.size());
    for (std::size_t i = 0; i < order.combinations.size(); ++i)
        EXPECT_EQ(order.combinations[i].index, int(i));
}

TEST(CombinationOrder, RowsBySizeKeepFileOrderOnEqualSizes)
{
    // B and D hold three items each, A two, C four.
    const CombinationTally tally = TallyCombinations(
        test::MakeBlockFromColumns({{"A", "x"}, {"B", "x", "y"}, {"C", "x", "y", "z"}, {"D", "y", "z"}}), MatchSwitches{});
    EXPECT_EQ(RowOrder(tally, UpSetRows::Size), (std::vector<int>{2, 1, 3, 0}));
    EXPECT_EQ(RowOrder(tally, UpSetRows::File), (std::vector<int>{0, 1, 2, 3}));
}

// Every combination up to 16 sets; past that, those of as few sets as keep
// the plot within kMaxRankedCombinations.
TEST(CombinationOrder, EmptyCombinationsAreRankedUpToALimit)
{
    EXPECT_EQ(MaxEmptyDegree(1), 1);
    EXPECT_EQ(MaxEmptyDegree(16), 16);
    EXPECT_EQ(MaxEmptyDegree(17), 8);  // 17 + 136 + ... + 24310 = 65535 exactly
    EXPECT_EQ(MaxEmptyDegree(64), 3);  // 64 + 2016 + 41664

    // 64 sets holding their headers alone: every one of up to three sets is
    // ranked, each once, the 64 with items first.
    test::Rows columns;
    for (int s = 1; s <= 64; ++s)
        columns.push_back({"S" + std::to_string(s)});
    const CombinationTally tally = TallyCombinations(test::MakeBlockFromColumns(columns), MatchSwitches{});
    const CombinationOrder order = OrderCombinations(tally, UpSetChoices{UpSetSort::Size, UpSetRows::File, 40, true});
    ASSERT_EQ(order.combinations.size(), 43744u);
    std::vector<SetMask> masks = MasksOf(order);
    for (std::size_t i = 0; i < masks.size(); ++i) {
        EXPECT_EQ(order.combinations[i].count, i < 64 ? 1 : 0);
        EXPECT_LE(std::popcount(masks[i]), 3);
        if (i > 0 && i != 64) {
            ASSERT_LE(std::popcount(masks[i - 1]), std::popcount(masks[i])) << "fewer sets first among the empty";
        }
    }
    std::sort(masks.begin(), masks.end());
    EXPECT_EQ(std::adjacent_find(masks.begin(), masks.end()), masks.end());
}

TEST(CombinationOrder, TheListingFollowsThePlotWithoutTheEmpty)
{
    const CombinationTally tally = SmallTally();
    const CombinationListing listing(tally, UpSetChoices{UpSetSort::Degree, UpSetRows::Size, 2, true});
    std::vector<std::string> headers;
    for (int c = 0; c < listing.ColumnCount(); ++c)
        headers.push_back(listing.Header(c));
    // Every combination with items, whatever the plot's number of bars.
    EXPECT_EQ(headers, (std::vector<std::string>{"C", "A", "B", "A \u2229 C", "A \u2229 B", "A \u2229 B \u2229 C"}));
    EXPECT_EQ(listing.ItemCount(0), 4u);
    EXPECT_EQ(listing.Item(3, 1), "ac2");
    EXPECT_EQ(listing.Regions().regions[3].number, 4);
}

}  // namespace
}  // namespace quorv
