// The tally against a direct rendering of the original step-by-step method
// (seen list of wrapped keys searched as a substring, a rescan of every later
// set per new item) on random grids: same sets, masks, tallies, texts, raw
// texts of first occurrence and tally order.
#include "model/combination_tally.h"
#include "model/item_key.h"
#include "model/set_model.h"
#include "model/set_tally.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace quorv {
namespace {

struct ReferenceModel {
    bool tooManySets = false;
    std::vector<int> setColumns;
    int slotCount = 0;
    std::array<int, kRegionSlots> counts{};
    std::array<std::string, kRegionSlots> texts{};
    std::array<std::vector<std::string>, kRegionSlots> listing{};  // by position, row = tally + 1
};

std::string TextOf(const CellBlock& block, int r, int c)
{
    const auto cell = block.at(r, c);
    return cell ? std::string(*cell) : std::string();
}

// Quadratic on purpose: a literal reading of the original steps. It reads
// rows up to the last but one, as the original block always ends in an
// empty row.
ReferenceModel ReferenceTally(const CellBlock& block, MatchSwitches sw)
{
    ReferenceModel m;
    for (int c = 0; c < block.cols && block.rows > 0; ++c) {
        if (!block.at(0, c))
            continue;
        std::string text(*block.at(0, c));
        std::erase(text, ' ');
        if (text.empty())
            continue;
        if (m.setColumns.size() == 6) {
            m.tooManySets = true;
            return m;
        }
        m.setColumns.push_back(c);
    }
    const int n = static_cast<int>(m.setColumns.size());
    m.slotCount = RegionSlotCount(n);
    if (n < 2)
        return m;

    const std::string start = "\x0B\x1A\x20";
    const std::string end = "\x09\x15\x0C";
    std::string seen;
    for (int i = 0; i < n; ++i) {
        for (int r = 0; r < block.rows - 1; ++r) {
            const std::string raw = TextOf(block, r, m.setColumns[static_cast<std::size_t>(i)]);
            const std::string key = MakeItemKey(raw, sw);
            if (key.empty())
                continue;
            int mask = 1 << i;
            const bool isSeen = seen.find(start + key + end) != std::string::npos;
            if (!isSeen) {
                for (int k = i + 1; k < n; ++k) {
                    for (int r2 = 0; r2 < block.rows - 1; ++r2) {
                        const std::string other =
                            MakeItemKey(TextOf(block, r2, m.setColumns[static_cast<std::size_t>(k)]), sw);
                        if (other.empty())
                            continue;
                        if (other == key) {
                            mask |= 1 << k;
                            break;
                        }
                    }
                }
            }
            if (isSeen)
                continue;
            const auto p = static_cast<std::size_t>(g_regionStorageIndex[static_cast<std::size_t>(n)][static_cast<std::size_t>(mask)]);
            m.counts[p] += 1;
            m.texts[p] += raw;
            seen += start + key + end;
            m.texts[p] += " ";
            auto& column = m.listing[p];
            column.resize(static_cast<std::size_t>(m.counts[p]));  // row counts[p] + 1, from row 2
            column[static_cast<std::size_t>(m.counts[p] - 1)] = raw;
        }
    }
    return m;
}

// Items drawn from few stems so that repeats, case and blank variants, and
// shared items between columns are common.
CellBlock RandomGrid(std::mt19937& rng)
{
    static const char* const pool[] = {
        "apple", "Apple", "APPLE", " apple", "ap ple", "a pple ", "pear", "Pear", "PE AR", "fig", "fig\t",
        "straße", "STRASSE", "Straße", "Ωmega", "ωMEGA", "x", "X", "x ", "  ", "", "1", "New York", "newyork",
        "a longer item, with spaces", "A LONGER ITEM,WITH SPACES", "a longer item, with spacés", "twelve chars",
    };
    static const char* const headers[] = {"Set", "set", " S ", "apple", "x", "\t"};
    std::uniform_int_distribution<int> rowsDist(1, 25), colsDist(0, 9), pick(0, std::size(pool) - 1),
        headerPick(0, std::size(headers) - 1), percent(0, 99);

    const int rows = rowsDist(rng);
    const int cols = colsDist(rng);
    CellBlock block(rows + 1, cols);  // plus the empty row below the data
    for (int c = 0; c < cols; ++c) {
        const int h = percent(rng);
        if (h >= 25)
            block.SetText(0, c, headers[headerPick(rng)]);
        else if (h >= 15)
            block.SetText(0, c, (h % 2) ? "" : "   ");  // below 15: not text
        for (int r = 1; r < rows; ++r)
            if (percent(rng) >= 15)
                block.SetText(r, c, pool[pick(rng)]);
    }
    return block;
}

// Runs compare on 600 random grids, each under the four switch settings.
template <class Compare>
void OnRandomGrids(Compare compare)
{
    const MatchSwitches switchSets[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (unsigned seed = 1; seed <= 600; ++seed) {
        std::mt19937 rng(seed);
        const CellBlock block = RandomGrid(rng);
        for (const MatchSwitches sw : switchSets) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << " upper=" << sw.upperCaseItems
                                              << " strip=" << sw.stripBlanks);
            compare(block, sw);
        }
    }
}

TEST(TallyDifferential, MatchesTheStepByStepMethodOnRandomGrids)
{
    int compared = 0;
    OnRandomGrids([&](const CellBlock& block, MatchSwitches sw) {
        const ReferenceModel expected = ReferenceTally(block, sw);
        const TallyResult actual = TallySets(block, sw);

        ASSERT_EQ(actual.tooManySets, expected.tooManySets);
        if (expected.tooManySets)
            return;
        std::vector<int> columns;
        for (const auto& set : actual.sets)
            columns.push_back(set.column);
        ASSERT_EQ(columns, expected.setColumns);
        ASSERT_EQ(actual.slotCount, expected.slotCount);
        for (int p = 0; p < expected.slotCount; ++p) {
            const auto i = static_cast<std::size_t>(p);
            ASSERT_EQ(actual.counts[i], expected.counts[i]) << "position " << p;
            ASSERT_EQ(actual.texts[i], expected.texts[i]) << "position " << p;
            ASSERT_EQ(actual.Items(p), expected.listing[i]) << "position " << p;
        }
        if (expected.slotCount > 0)
            ++compared;
    });
    // Guard against a generator that stops producing tallies worth comparing.
    EXPECT_GT(compared, 1000);
}

// The UpSet view's tally against the diagram's on the same grids: for one to
// six sets every region's count and items (texts of first occurrence, tally
// order) are its combination's, and the combinations are exactly the
// non-empty regions; beyond six only the diagram's tally refuses.
TEST(TallyDifferential, CombinationsMatchTheRegionsOnUpToSixSets)
{
    int compared = 0;
    OnRandomGrids([&](const CellBlock& block, MatchSwitches sw) {
        const TallyResult regions = TallySets(block, sw);
        const CombinationTally combinations = TallyCombinations(block, sw);
        ASSERT_FALSE(combinations.tooManySets);
        if (regions.tooManySets) {
            EXPECT_GT(combinations.setCount, kMaxSets);
            return;
        }
        ASSERT_EQ(combinations.setCount, regions.setCount);
        for (std::size_t s = 0; s < regions.sets.size(); ++s) {
            EXPECT_EQ(combinations.sets[s].column, regions.sets[s].column);
            EXPECT_EQ(combinations.sets[s].header, regions.sets[s].header);
        }
        if (regions.setCount == 0)
            return;
        // One set's one region is listed at position 1 though the diagram stores none.
        std::size_t nonEmpty = 0;
        for (int mask = 1; mask < ListedRegionSlots(regions); ++mask) {
            const int p = ListedRegionPosition(regions, mask);
            const auto it = std::find_if(combinations.combinations.begin(), combinations.combinations.end(),
                                         [&](const Combination& c) { return c.mask == SetMask(mask); });
            const auto i = static_cast<std::size_t>(p);
            if (regions.counts[i] == 0) {
                EXPECT_EQ(it, combinations.combinations.end()) << "mask " << mask;
                continue;
            }
            ++nonEmpty;
            ASSERT_NE(it, combinations.combinations.end()) << "mask " << mask;
            EXPECT_EQ(it->count, regions.counts[i]) << "mask " << mask;
            EXPECT_EQ(it->text, regions.texts[i]) << "mask " << mask;
            EXPECT_EQ(it->Items(), regions.Items(p)) << "mask " << mask;
        }
        EXPECT_EQ(combinations.combinations.size(), nonEmpty);
        ++compared;
    });
    EXPECT_GT(compared, 1000);
}

// Each set's total against a count of its column's distinct keys: summed
// over the regions from two sets on, counted apart for a lone set.
TEST(TallyDifferential, SetTotalsAreEachColumnsDistinctItems)
{
    const MatchSwitches switchSets[] = {{true, true}, {false, false}};
    int loneSets = 0, manySets = 0;
    for (unsigned seed = 1; seed <= 600; ++seed) {
        std::mt19937 rng(seed);
        const CellBlock block = RandomGrid(rng);
        for (const MatchSwitches sw : switchSets) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << " upper=" << sw.upperCaseItems);
            const TallyResult actual = TallySets(block, sw);
            if (actual.tooManySets)
                continue;
            for (const SetColumn& set : actual.sets) {
                std::set<std::string> keys;
                for (int r = 0; r < block.rows; ++r)
                    if (const std::string key = MakeItemKey(TextOf(block, r, set.column), sw); !key.empty())
                        keys.insert(key);
                ASSERT_EQ(set.total, static_cast<int>(keys.size())) << "column " << set.column;
            }
            (actual.setCount == 1 ? loneSets : manySets) += 1;
        }
    }
    EXPECT_GT(loneSets, 50);
    EXPECT_GT(manySets, 500);
}

}  // namespace
}  // namespace quorv
