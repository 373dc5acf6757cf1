// The UpSet view's tally beyond six sets: against a direct count of every
// key's sets on random grids of 7 to 20 sets, its limit of 64 sets, and the
// plot order of its combinations.
#include "model/combination_tally.h"

#include "tests/model/grid.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace quorv {
namespace {

using test::MakeBlockFromColumns;
using test::Rows;

// Every set column holds items drawn from a small pool (with case and blank
// variants), so that most keys sit in several sets and repeats are common.
CellBlock RandomWideGrid(std::mt19937& rng, int sets)
{
    static const char* const pool[] = {"alpha", "Alpha", "AL PHA", "beta", "beta ", "gamma", "Gamma\t", "delta",
                                       "epsilon", "zeta", "eta", "theta", "iota", "kappa", "lambda", "mu",
                                       "straße", "STRASSE", "", "  ", "nu", "xi", "omicron", "pi", "rho"};
    std::uniform_int_distribution<int> rowsDist(0, 30), pick(0, std::size(pool) - 1), percent(0, 99);
    Rows columns;
    for (int s = 0; s < sets; ++s) {
        std::vector<test::Cell> column{"Set " + std::to_string(s + 1)};
        const int rows = rowsDist(rng);
        for (int r = 0; r < rows; ++r)
            column.push_back(percent(rng) < 10 ? test::Cell{} : test::Cell{pool[pick(rng)]});
        // A column that is not a set between the sets: it must not count.
        if (percent(rng) < 20)
            columns.push_back({std::nullopt, "ignored"});
        columns.push_back(std::move(column));
    }
    return MakeBlockFromColumns(columns);
}

struct Expected {
    std::map<SetMask, std::vector<std::string>> items;  // by mask, in tally order
};

// The direct way: walk the cells in tally order (set, then row), give each
// key the sets that hold it and the raw text it first had.
Expected DirectCount(const CellBlock& block, MatchSwitches sw)
{
    std::vector<int> columns;
    for (int c = 0; c < block.cols; ++c)
        if (block.at(0, c) && IsSetHeader(*block.at(0, c)))
            columns.push_back(c);
    std::map<std::string, SetMask> masks;
    std::vector<std::pair<std::string, std::string>> firstSeen;  // key, raw; in tally order
    for (std::size_t s = 0; s < columns.size(); ++s) {
        for (int r = 0; r < block.rows; ++r) {
            const auto& cell = block.at(r, columns[s]);
            if (!cell)
                continue;
            const std::string key = MakeItemKey(*cell, sw);
            if (key.empty())
                continue;
            if (!masks.count(key))
                firstSeen.emplace_back(key, *cell);
            masks[key] |= SetMask{1} << s;
        }
    }
    Expected expected;
    for (const auto& [key, raw] : firstSeen)
        expected.items[masks[key]].push_back(raw);
    return expected;
}

TEST(CombinationTally, MatchesADirectCountOnSevenToTwentySets)
{
    const MatchSwitches switchSets[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    std::mt19937 rng(14);
    for (int round = 0; round < 60; ++round) {
        const int sets = 7 + round % 14;
        const CellBlock block = RandomWideGrid(rng, sets);
        for (const MatchSwitches sw : switchSets) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << sets << " sets, upper=" << sw.upperCaseItems
                                            << " strip=" << sw.stripBlanks);
            const Expected expected = DirectCount(block, sw);
            const CombinationTally tally = TallyCombinations(block, sw);
            ASSERT_FALSE(tally.tooManySets);
            ASSERT_EQ(tally.setCount, sets);
            ASSERT_EQ(tally.combinations.size(), expected.items.size());
            for (const Combination& c : tally.combinations) {
                const auto it = expected.items.find(c.mask);
                ASSERT_NE(it, expected.items.end()) << "mask " << c.mask;
                EXPECT_EQ(c.Items(), it->second) << "mask " << c.mask;
                EXPECT_EQ(c.count, static_cast<int>(it->second.size()));
            }
            EXPECT_TRUE(std::is_sorted(tally.combinations.begin(), tally.combinations.end(), PlotsBefore));
        }
    }
}

// Set j holds the items "only j" and "all"; sets 1 and 64 share "ends".
CellBlock SetsWithSharedItems(int sets)
{
    Rows columns;
    for (int s = 1; s <= sets; ++s) {
        std::vector<test::Cell> column{"S" + std::to_string(s), "only " + std::to_string(s), "all"};
        if (s == 1 || s == sets)
            column.push_back("ends");
        columns.push_back(std::move(column));
    }
    return MakeBlockFromColumns(columns);
}

TEST(CombinationTally, SixtyFourSetsUseEveryBitAndASixtyFifthIsTooMany)
{
    const CombinationTally tally = TallyCombinations(SetsWithSharedItems(64), MatchSwitches{});
    ASSERT_FALSE(tally.tooManySets);
    ASSERT_EQ(tally.setCount, 64);
    // 64 headers and 64 "only" items alone, "all" in every set, "ends" in two.
    ASSERT_EQ(tally.combinations.size(), 64u + 1u + 1u);
    // Count 2 (a header and its "only" item) for every set, in set order;
    // then the two of count 1, fewer sets first.
    for (int s = 0; s < 64; ++s)
        EXPECT_EQ(tally.combinations[static_cast<std::size_t>(s)].mask, SetMask{1} << s);
    EXPECT_EQ(tally.combinations[64].mask, (SetMask{1} << 63) | 1u);
    EXPECT_EQ(tally.combinations[64].Items(), std::vector<std::string>{"ends"});
    EXPECT_EQ(CombinationName(tally, tally.combinations[64].mask), "S1 \u2229 S64");
    EXPECT_EQ(tally.combinations[65].mask, ~SetMask{0});
    EXPECT_EQ(tally.combinations[65].Items(), std::vector<std::string>{"all"});
    std::vector<int> sizes(64, 3);
    sizes.front() = sizes.back() = 4;
    EXPECT_EQ(SetSizes(tally), sizes);
    EXPECT_EQ(tally.sets.back().total, 4);

    const CombinationTally tooMany = TallyCombinations(SetsWithSharedItems(65), MatchSwitches{});
    EXPECT_TRUE(tooMany.tooManySets);
    EXPECT_EQ(tooMany.setCount, kTooManyCombinationSets);
    EXPECT_TRUE(tooMany.combinations.empty());
}

TEST(CombinationTally, OneSetIsOneCombinationAndNoneIsNone)
{
    const CombinationTally one = TallyCombinations(MakeBlockFromColumns({{"Only", "a", "A", "b"}}), MatchSwitches{});
    ASSERT_EQ(one.setCount, 1);
    ASSERT_EQ(one.combinations.size(), 1u);
    EXPECT_EQ(one.combinations[0].mask, 1u);
    EXPECT_EQ(one.combinations[0].Items(), (std::vector<std::string>{"Only", "a", "b"}));
    EXPECT_EQ(one.combinations[0].text, "Only a b ");

    const CombinationTally none = TallyCombinations(MakeBlockFromColumns({{std::nullopt, "a"}, {"  ", "b"}}), MatchSwitches{});
    EXPECT_EQ(none.setCount, 0);
    EXPECT_TRUE(none.combinations.empty());
}

TEST(CombinationTally, PlotOrderIsCountThenFewerSetsThenSetOrder)
{
    // Sorted by hand: counts 3, then the 2s by set count and set order.
    const std::vector<std::pair<SetMask, int>> expected = {
        {0b0110, 3},  // {2, 3}
        {0b0100, 2},  // {3}
        {0b1000, 2},  // {4}
        {0b0011, 2},  // {1, 2}
        {0b0101, 2},  // {1, 3}
        {0b1010, 2},  // {2, 4}
        {0b1100, 2},  // {3, 4}
        {0b0111, 2},  // {1, 2, 3}
        {0b1111, 1},
    };
    std::vector<Combination> shuffled;
    for (const auto& [mask, count] : expected)
        shuffled.push_back(Combination{mask, count, {}, {}});
    std::mt19937 rng(3);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(shuffled.begin(), shuffled.end(), rng);
        std::sort(shuffled.begin(), shuffled.end(), PlotsBefore);
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(shuffled[i].mask, expected[i].first) << "place " << i;
    }
}

TEST(CombinationTally, NamesSetsAndSizes)
{
    const CombinationTally tally = TallyCombinations(
        MakeBlockFromColumns({{"Genes A", "x", "y"}, {"Genes B", "y"}, {"Genes C", "x", "z"}}), MatchSwitches{});
    EXPECT_EQ(SetsOf(0b101), (std::vector<int>{1, 3}));
    EXPECT_EQ(SetsOf(SetMask{1} << 63), std::vector<int>{64});
    EXPECT_EQ(CombinationName(tally, 0b101), "Genes A \u2229 Genes C");
    EXPECT_EQ(CombinationName(tally, 0b010), "Genes B");
    EXPECT_EQ(SetSizes(tally), (std::vector<int>{3, 2, 3}));
}

}  // namespace
}  // namespace quorv
