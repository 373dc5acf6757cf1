// The set model: storage tables, item keys, choosing set columns and
// tallying, and installing a tally into the process-wide model.
#include "model/item_key.h"
#include "model/set_model.h"
#include "model/set_tally.h"
#include "tests/model/grid.h"
#include "tests/model/model_globals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

namespace quorv {
namespace {

using test::Cell;
using test::MakeBlock;
using test::MakeBlockFromColumns;
using test::ModelGlobalsTest;
using std::nullopt;

// The tables map a mask of sets to the position where its region is stored. For 2, 3, 4 and 6 sets
// the position is the mask itself; with fewer than two sets the tables are empty.
TEST(StorageIndex, IdentityExceptForFiveSets)
{
    for (int n : {2, 3, 4, 6}) {
        ASSERT_EQ(g_regionStorageIndex[static_cast<std::size_t>(n)].size(), std::size_t{1} << n);
        for (int mask = 1; mask < (1 << n); ++mask)
            EXPECT_EQ(RegionStoragePosition(n, mask), mask) << n << " sets, mask " << mask;
    }
    EXPECT_TRUE(g_regionStorageIndex[0].empty());
    EXPECT_TRUE(g_regionStorageIndex[1].empty());
}

TEST(StorageIndex, FiveSetsArePermutedByRegionSize)
{
    const auto& table = g_regionStorageIndex[5];
    ASSERT_EQ(table.size(), 32u);
    // Sorted, the 32 entries have to equal 0 to 31. A duplicate would give two regions the same
    // position, and their counts and texts would collide.
    std::vector<int> positions(table.begin(), table.end());
    std::sort(positions.begin(), positions.end());
    std::vector<int> all(32);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(positions, all) << "every position used exactly once";

    // Single-set regions come first, then the two-set regions.
    for (int mask = 1; mask < 32; ++mask) {
        // The bit count is the number of sets sharing the region. The five single sets fill
        // positions 1 to 5, the ten pairs 6 to 15, and the 16 larger regions 16 to 31.
        const int bits = __builtin_popcount(static_cast<unsigned>(mask));
        const int p = RegionStoragePosition(5, mask);
        if (bits == 1)
            EXPECT_TRUE(p >= 1 && p <= 5) << mask;
        else if (bits == 2)
            EXPECT_TRUE(p >= 6 && p <= 15) << mask;
        else
            EXPECT_GE(p, 16) << mask;
    }
    // Past 15 the order no longer follows size: mask 7 (sets 1 to 3) is at 16 and mask 28 (sets 3
    // to 5) at 31, while mask 31 with all five sets is at 29.
    EXPECT_EQ(RegionStoragePosition(5, 7), 16);
    EXPECT_EQ(RegionStoragePosition(5, 31), 29);
    EXPECT_EQ(RegionStoragePosition(5, 3), 6);
    EXPECT_EQ(RegionStoragePosition(5, 28), 31);
}

// A position exists for 2 to 6 sets and masks from 1 to 2^n - 1. The cases step outside these
// bounds: with two sets, mask 4 would name a third. A caller has to check for -1 before using the
// result as an index.
TEST(StorageIndex, OutsideTheTablesIsRefused)
{
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {7, 1}, {2, 0}, {2, 4}, {6, 64}, {5, -1}};
    for (const auto& [n, mask] : cases)
        EXPECT_EQ(RegionStoragePosition(n, mask), -1) << n << " sets, mask " << mask;
    // Slot 0 is counted although no region uses it, so n sets have 2^n slots. Set counts without a
    // table have 0.
    const std::pair<int, int> slots[] = {{0, 0}, {1, 0}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 0}};
    for (const auto& [n, s] : slots)
        EXPECT_EQ(RegionSlotCount(n), s) << n;
}

// The key decides whether two texts are the same item. The switches act independently, and
// upper-casing follows the full Unicode mapping, so a key can have more letters than its text: the
// sharp s becomes SS.
TEST(ItemKey, SwitchesApplyUpperCaseThenBlankRemoval)
{
    struct Case {
        const char* raw;
        bool upper, strip;
        const char* key;
    };
    // A literal is split after a hex escape if the next character is a hex digit, because the
    // escape would otherwise run on into it, as with the b after the no-break space. The
    // backquote, brace, at sign and bracket lie just outside the ASCII letter ranges and catch a
    // range check that is off by one.
    const Case cases[] = {
        {"New York", true, true, "NEWYORK"},
        {"New York", false, true, "NewYork"},
        {"New York", true, false, "NEW YORK"},
        {"New York", false, false, "New York"},
        {"straße", true, true, "STRASSE"},  // full mapping grows the text
        {"ǆemal", true, true, "ǄEMAL"},     // title-case digraph, upper form
        {"ﬁx", true, true, "FIX"},          // ligature expands
        {"éa b", true, true, "ÉAB"},
        {"a\tb", true, true, "A\tB"},            // only U+0020 goes
        {"a\xC2\xA0" "b", true, true, "A\xC2\xA0" "B"},  // no-break space stays
        {"   ", true, true, ""},
        {"   ", true, false, "   "},
        // Longer texts go through the eight-bytes-at-a-time path.
        {"a long item with spaces", true, true, "ALONGITEMWITHSPACES"},
        {"abcdefgh ijklmnop q", true, true, "ABCDEFGHIJKLMNOPQ"},
        {"abcdefghijklmnopqrstuvwxyz`{@[", true, false, "ABCDEFGHIJKLMNOPQRSTUVWXYZ`{@["},
        {"abcdefghé ijk", true, true, "ABCDEFGHÉIJK"},      // non-ASCII after eight bytes
        {"Mixed Case Long Text", false, true, "MixedCaseLongText"},
        {"straße straße straße", false, true, "straßestraßestraße"},
        {"Mixed Case Long Text", false, false, "Mixed Case Long Text"},
        {"\t12345678\t  \x7f~", true, true, "\t12345678\t\x7f~"},
        {"\xff" "abc d", true, true, "\xff" "ABCD"},  // not UTF-8: kept, not replaced
        {"\xfe" "abc d", true, true, "\xfe" "ABCD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeItemKey(c.raw, {c.upper, c.strip}), c.key) << c.raw << " upper=" << c.upper << " strip=" << c.strip;
}

TEST(ColumnLetter, CountsLikeASpreadsheet)
{
    // Columns count from 0 and the letters have no zero digit: 26 single letters and 26 * 26 pairs
    // use up 0 to 701, so 702 is AAA.
    const std::pair<int, const char*> cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto& [column, letter] : cases)
        EXPECT_EQ(ColumnLetter(column), letter) << column;
}

// Expected region contents by mask: the raw texts in tally order.
using Regions = std::map<int, std::vector<std::string>>;

struct TallyCase {
    const char* name;
    test::Rows columns;  // top to bottom
    MatchSwitches switches;
    int setCount;
    Regions regions;  // masks not listed must be empty
};

// Checks the three parallel forms a result keeps for each region: item list, joined text and
// count. The Listed functions also cover the one region of a single set, for which
// RegionStoragePosition has no table.
void ExpectRegions(const TallyResult& result, const Regions& regions, const char* name)
{
    for (int mask = 1; mask < ListedRegionSlots(result); ++mask) {
        const auto p = static_cast<std::size_t>(ListedRegionPosition(result, mask));
        const auto it = regions.find(mask);
        const std::vector<std::string> expected = it == regions.end() ? std::vector<std::string>{} : it->second;
        std::string text;
        // Each item is followed by a space, the last one too, so A and x give "A x ". In this text
        // an item with an inner space looks like two; the list above keeps them apart.
        for (const auto& item : expected)
            text += item + " ";
        EXPECT_EQ(result.Items(static_cast<int>(p)), expected) << name << ", mask " << mask;
        EXPECT_EQ(result.texts[p], text) << name << ", mask " << mask;
        EXPECT_EQ(result.counts[p], static_cast<int>(expected.size())) << name << ", mask " << mask;
    }
}

TEST(TallySets, RegionsOfDistinctItems)
{
    const MatchSwitches both{true, true};
    const MatchSwitches neither{false, false};
    // Items are taken set by set and row by row, and the first occurrence fixes an item's text and
    // its place in the order. In the last case S places b and a, T adds d and c, and U adds just
    // e, each after its set's header.
    const TallyCase cases[] = {
        {"headers are items, shared item in both", {{"A", "x", "y"}, {"B", "y", "z"}}, both, 2,
         {{1, {"A", "x"}}, {2, {"B", "z"}}, {3, {"y"}}}},
        {"case folded, first occurrence's text kept", {{"S", "Apple"}, {"T", "apple"}}, both, 2,
         {{1, {"S"}}, {2, {"T"}}, {3, {"Apple"}}}},
        {"case kept apart with the switch off", {{"S", "Apple"}, {"T", "apple"}}, {false, true}, 2,
         {{1, {"S", "Apple"}}, {2, {"T", "apple"}}}},
        {"blanks removed, inner space kept in text", {{"S", "New York"}, {"T", "NewYork"}}, both, 2,
         {{1, {"S"}}, {2, {"T"}}, {3, {"New York"}}}},
        {"blanks kept with the switch off", {{"S", "New York"}, {"T", "NewYork"}}, {true, false}, 2,
         {{1, {"S", "New York"}}, {2, {"T", "NewYork"}}}},
        {"repeats in one column tallied once", {{"S", "a", "a", "A", " a "}, {"T"}}, both, 2,
         {{1, {"S", "a"}}, {2, {"T"}}}},
        {"repeats kept apart when both switches off", {{"S", "a", "A", " a", "a"}, {"T"}}, neither, 2,
         {{1, {"S", "a", "A", " a"}}, {2, {"T"}}}},
        {"topmost occurrence gives the text", {{"S", "q", "Pe ar", "pear"}, {"T", "PEAR"}}, both, 2,
         {{1, {"S", "q"}}, {2, {"T"}}, {3, {"Pe ar"}}}},
        {"non-text and blank cells are not items", {{"S", nullopt, "   ", "", "k"}, {"T", nullopt, "k"}}, both, 2,
         {{1, {"S"}}, {2, {"T"}}, {3, {"k"}}}},
        {"full upper-casing joins sharp s", {{"S", "straße"}, {"T", "STRASSE"}}, both, 2,
         {{1, {"S"}}, {2, {"T"}}, {3, {"straße"}}}},
        {"item in later sets only", {{"S"}, {"T", "w"}, {"U", "W"}}, both, 3,
         {{1, {"S"}}, {2, {"T"}}, {4, {"U"}}, {6, {"w"}}}},
        {"tally order: set, then row", {{"S", "b", "a"}, {"T", "d", "c", "a"}, {"U", "c", "b", "e"}}, both, 3,
         {{1, {"S"}}, {5, {"b"}}, {3, {"a"}}, {2, {"T", "d"}}, {6, {"c"}}, {4, {"U", "e"}}}},
    };
    for (const auto& c : cases) {
        const TallyResult result = TallySets(MakeBlockFromColumns(c.columns), c.switches);
        ASSERT_FALSE(result.tooManySets) << c.name;
        ASSERT_EQ(result.setCount, c.setCount) << c.name;
        EXPECT_EQ(result.slotCount, 1 << c.setCount) << c.name;
        ExpectRegions(result, c.regions, c.name);
    }
}

TEST(TallySets, ColumnsWithoutTextHeaderAreSkipped)
{
    // Column A: number header; B: only spaces; C: nothing; D, F: sets; E: empty text.
    const auto block = MakeBlock({
        {nullopt, "   ", nullopt, "P", "", "\tQ"},
        {"lost", "lost", "lost", "m", "lost", "m"},
        {"x", "y", nullopt, nullopt, nullopt, "q"},
    });
    // A header counts when it holds something other than spaces, so the tab in the last one is no
    // obstacle. Cells under a skipped column are dropped: "lost" must turn up in no region.
    const TallyResult result = TallySets(block, {});
    ASSERT_EQ(result.setCount, 2);
    ASSERT_EQ(result.sets.size(), 2u);
    // Column indexes and letters refer to the block, while set numbers close up over skipped
    // columns: columns 3 and 5 become the sets with mask bits 1 and 2.
    EXPECT_EQ(result.sets[0].column, 3);
    EXPECT_EQ(result.sets[0].letter, "D");
    EXPECT_EQ(result.sets[0].header, "P");
    EXPECT_EQ(result.sets[1].column, 5);
    EXPECT_EQ(result.sets[1].letter, "F");
    EXPECT_EQ(result.sets[1].header, "\tQ");
    ExpectRegions(result, {{1, {"P"}}, {2, {"\tQ", "q"}}, {3, {"m"}}}, "skipped headers");
}

// No set tallies nothing. One set has no region for the diagram to store
// (slotCount 0, so nothing is installed), but its one region, every
// distinct item in tally order, is kept at position 1 for the listing and
// the JSON.
TEST(TallySets, NoSetTalliesNothingAndOneSetItsOneRegion)
{
    for (const auto& rows : {test::Rows{}, test::Rows{{nullopt, " "}, {"a", "b"}}}) {
        const TallyResult result = TallySets(MakeBlock(rows), {});
        EXPECT_FALSE(result.tooManySets);
        EXPECT_EQ(result.setCount, 0);
        EXPECT_EQ(result.slotCount, 0);
        EXPECT_EQ(ListedRegionSlots(result), 0);
        for (int p = 0; p < kRegionSlots; ++p) {
            EXPECT_EQ(result.counts[static_cast<std::size_t>(p)], 0);
            EXPECT_TRUE(result.Items(p).empty());
        }
    }
    EXPECT_EQ(TallySets(CellBlock(0, 0), {}).setCount, 0);

    // S heads the second column, so x under the empty first header is no item. The default
    // switches fold case and A repeats a, which leaves S, a and b: a total of 3 with the header.
    const TallyResult lone = TallySets(MakeBlock({{nullopt, "S"}, {"x", "a"}, {nullopt, "A"}, {nullopt, "b"}}), {});
    EXPECT_EQ(lone.setCount, 1);
    EXPECT_EQ(lone.slotCount, 0);
    EXPECT_EQ(ListedRegionSlots(lone), 2);
    EXPECT_EQ(ListedRegionPosition(lone, 1), 1);
    EXPECT_EQ(ListedRegionPosition(lone, 2), -1);
    ExpectRegions(lone, {{1, {"S", "a", "b"}}}, "one set");
    EXPECT_EQ(lone.sets[0].total, 3);
}

TEST(TallySets, FiveSetPositions)
{
    // "t" is in sets 1-3 only (mask 7), "all" in every set (mask 31).
    const auto block = MakeBlockFromColumns(
        {{"S1", "t", "all"}, {"S2", "all", "t"}, {"S3", "T", "ALL"}, {"S4", "all"}, {"S5", "All"}});
    const TallyResult result = TallySets(block, {});
    ASSERT_EQ(result.setCount, 5);
    // The item t has mask 1 + 2 + 4 = 7, which the five-set table puts at position 16; mask 31
    // goes to 29.
    EXPECT_EQ(result.Items(16), std::vector<std::string>{"t"});
    EXPECT_EQ(result.Items(29), std::vector<std::string>{"all"});
    EXPECT_EQ(result.texts[16], "t ");
    EXPECT_EQ(result.counts[29], 1);
    // The headers are single-set regions, at positions 1..5.
    for (int p = 1; p <= 5; ++p)
        EXPECT_EQ(result.Items(p), std::vector<std::string>{"S" + std::to_string(p)});
}

TEST(TallySets, SeventhSetColumnStopsBeforeTallying)
{
    const auto block = MakeBlock({{"1", nullopt, "2", "3", " ", "4", "5", "6", "7", "8"}, {"a", "a", "a"}});
    const TallyResult result = TallySets(block, {});
    EXPECT_TRUE(result.tooManySets);
    EXPECT_EQ(result.setCount, kTooManySets);
    EXPECT_EQ(result.slotCount, 0);
    // Here sets keeps six entries while setCount holds the marker kTooManySets, so setCount must
    // not be used as a length before tooManySets is checked.
    EXPECT_EQ(result.sets.size(), 6u);
    for (int p = 0; p < kRegionSlots; ++p)
        EXPECT_EQ(result.counts[static_cast<std::size_t>(p)], 0);

    // Six is still fine.
    EXPECT_EQ(TallySets(MakeBlock({{"1", "2", "3", "4", "5", "6", " "}}), {}).setCount, 6);
}

TEST(TallySets, KeysHoldingMarkerLikeBytesStayDistinct)
{
    // Control bytes that a wrapped-key substring search would treat as item
    // boundaries: "A" is a prefix of the first item up to such bytes.
    const std::string tricky = "A\t\x15\x0CZ";
    const std::string tricky2 = "\x0B\x1A" "B";
    // T holds Z, which also ends the first tricky item. Keys have to match as a whole, so Z must
    // stay in T alone, and A and B must stay items of their own beside the texts that contain
    // them.
    const auto block = MakeBlockFromColumns({{"S", tricky, "A", tricky2, "B"}, {"T", "Z"}});
    for (const MatchSwitches sw : {MatchSwitches{true, true}, MatchSwitches{false, false}}) {
        const TallyResult result = TallySets(block, sw);
        ASSERT_EQ(result.setCount, 2);
        EXPECT_EQ(result.Items(1), (std::vector<std::string>{"S", tricky, "A", tricky2, "B"}));
        EXPECT_EQ(result.Items(2), (std::vector<std::string>{"T", "Z"}));
    }
}

TEST(TallySets, LastRowOfTheBlockIsRead)
{
    // A block sized to its data, without the empty row below it.
    CellBlock block(2, 2);
    block.SetText(0, 0, "S");
    block.SetText(0, 1, "T");
    block.SetText(1, 0, "last");
    block.SetText(1, 1, "LAST");
    const TallyResult result = TallySets(block, {});
    // Position 3 is the region of both sets. It would be empty if the tally stopped one row short
    // of the block's end.
    EXPECT_EQ(result.Items(3), std::vector<std::string>{"last"});
}

// These tests write the process-wide region arrays, so they run on the shared ModelGlobalsTest
// fixture. ExpectSentinels checks that a range of positions was left alone by the install.
class InstallTallyTest : public ModelGlobalsTest {};

TEST_F(InstallTallyTest, SixSetsThenTwoKeepsHigherPositions)
{
    // The item z is in all six columns, mask 63, and each header has a single-bit mask: c is 4, f
    // is 32. With six sets the position equals the mask.
    const auto six = MakeBlockFromColumns({{"a", "z"}, {"b", "z"}, {"c", "z"}, {"d", "z"}, {"e", "z"}, {"f", "z"}});
    InstallTally(TallySets(six, {}));
    EXPECT_EQ(g_regionCounts[63], 1);
    EXPECT_EQ(g_regionTexts[63], "z ");
    EXPECT_EQ(g_regionTexts[32], "f ");
    // Position 0 belongs to no region but lies within the 64 slots, so the install clears it.
    // Position 3 is a region without items and gets 0 as well.
    EXPECT_EQ(g_regionCounts[0], 0);
    EXPECT_EQ(g_regionTexts[0], "");
    EXPECT_EQ(g_regionCounts[3], 0);

    const auto two = MakeBlockFromColumns({{"P", "k"}, {"Q", "k", "r"}});
    // Two sets have 4 slots, so positions 0 to 3 are overwritten and the rest keep the earlier
    // load. Code reading the arrays has to stop at the slots of the current set count, or it would
    // show stale items such as z.
    InstallTally(TallySets(two, {}));
    EXPECT_EQ(g_regionTexts[1], "P ");
    EXPECT_EQ(g_regionTexts[2], "Q r ");
    EXPECT_EQ(g_regionTexts[3], "k ");
    EXPECT_EQ(g_regionCounts[2], 2);
    // Left from the six-set load, never shown with two sets.
    EXPECT_EQ(g_regionCounts[63], 1);
    EXPECT_EQ(g_regionTexts[63], "z ");
    EXPECT_EQ(g_regionTexts[32], "f ");
    EXPECT_EQ(g_regionTexts[4], "c ");
}

TEST_F(InstallTallyTest, OnlyPositionsOfTheNewSetCountChange)
{
    // Three sets cover positions 0 to 7, and from 8 on nothing may change. Position 5, S with U,
    // has no item and still has to be written as 0.
    InstallTally(TallySets(MakeBlockFromColumns({{"S", "a"}, {"T", "a"}, {"U"}}), {}));
    EXPECT_EQ(g_regionTexts[1], "S ");
    EXPECT_EQ(g_regionTexts[3], "a ");
    EXPECT_EQ(g_regionCounts[5], 0);
    EXPECT_EQ(g_regionTexts[0], "");
    ExpectSentinels(8, kRegionSlots);
}

TEST_F(InstallTallyTest, NothingChangesForTooManySetsOrFewerThanTwo)
{
    // The tallies have seven sets, one and none, and each has slotCount 0, so there is nothing to
    // copy. They run in a row without a reset between them, so position 0 must survive all three
    // as well.
    InstallTally(TallySets(MakeBlock({{"1", "2", "3", "4", "5", "6", "7"}, {"a"}}), {}));
    ExpectSentinels(0, kRegionSlots);
    InstallTally(TallySets(MakeBlock({{"only"}, {"a"}}), {}));
    ExpectSentinels(0, kRegionSlots);
    InstallTally(TallySets(MakeBlock({{nullopt}}), {}));
    ExpectSentinels(0, kRegionSlots);
}

}  // namespace
}  // namespace quorv
