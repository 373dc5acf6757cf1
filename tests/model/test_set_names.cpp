// The sets and regions in words: counts with separators, regions named by
// their sets, what InstallTally leaves for the legend, the tool tips and
// "Copy Items", and the listing's "Regions" table built from a tally.
#include "model/listing_regions.h"
#include "model/region_items.h"
#include "model/set_names.h"
#include "model/set_tally.h"
#include "tests/model/grid.h"
#include "tests/model/model_globals.h"

#include <gtest/gtest.h>

namespace quorv {
namespace {

using test::MakeBlockFromColumns;

TEST(GroupedCount, PutsACommaBetweenThousands)
{
    const std::pair<long long, const char*> cases[] = {
        {0, "0"},           {7, "7"},           {999, "999"},         {1000, "1,000"},
        {1204, "1,204"},    {12345, "12,345"},  {999999, "999,999"},  {1234567, "1,234,567"},
        {-1234, "-1,234"},  {-999, "-999"},     {2147483647, "2,147,483,647"},
        {-9223372036854775807LL - 1, "-9,223,372,036,854,775,808"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(GroupedCount(value), text) << value;
}

TEST(RegionSetNames, JoinsTheHeadersOfTheMasksSetsInSetOrder)
{
    const std::vector<std::string> headers = {"Genes A", "Genes B", "Genes C"};
    EXPECT_EQ(RegionSetNames(1, headers), "Genes A");
    EXPECT_EQ(RegionSetNames(5, headers), "Genes A \u2229 Genes C");
    EXPECT_EQ(RegionSetNames(6, headers), "Genes B \u2229 Genes C");
    EXPECT_EQ(RegionSetNames(7, headers), "Genes A \u2229 Genes B \u2229 Genes C");
    EXPECT_EQ(RegionSetNames(8 | 2, headers), "Genes B") << "bits beyond the sets are left out";
    EXPECT_EQ(RegionSetNames(0, headers), "");
}

class InstalledNamesTest : public test::ModelGlobalsTest {
protected:
    void SetUp() override
    {
        ModelGlobalsTest::SetUp();
        m_headers = g_setHeaders;
        m_totals = g_setTotals;
        m_starts = g_regionItemStarts;
    }
    void TearDown() override
    {
        g_setHeaders = m_headers;
        g_setTotals = m_totals;
        g_regionItemStarts = m_starts;
        ModelGlobalsTest::TearDown();
    }

private:
    std::array<std::string, kMaxSets> m_headers;
    std::array<int, kMaxSets> m_totals{};
    std::array<std::vector<std::size_t>, kRegionSlots> m_starts;
};

TEST_F(InstalledNamesTest, InstallTallyLeavesNamesTotalsAndItemsApart)
{
    // Items with blanks inside stay whole: "New York" is one item.
    const auto three = MakeBlockFromColumns({{"Cities", "New York", "Paris", "rome"},
                                             {"Visited", "new york", "Oslo"},
                                             {"Liked", "Rome", "Paris", "New  York"}});
    InstallTally(TallySets(three, MatchSwitches{}));
    EXPECT_EQ(g_setHeaders[0], "Cities");
    EXPECT_EQ(g_setHeaders[2], "Liked");
    EXPECT_EQ(g_setHeaders[3], "");
    const std::array<int, kMaxSets> totals = {4, 3, 4, 0, 0, 0};
    EXPECT_EQ(g_setTotals, totals);
    EXPECT_EQ(RegionItems(7), (std::vector<std::string_view>{"New York"}));
    EXPECT_EQ(RegionItems(5), (std::vector<std::string_view>{"Paris", "rome"}));
    EXPECT_EQ(RegionItems(4), (std::vector<std::string_view>{"Liked"}));
    EXPECT_TRUE(RegionItems(3).empty());
    EXPECT_TRUE(RegionItems(-1).empty());
    EXPECT_TRUE(RegionItems(kRegionSlots).empty());

    // One set names itself and counts its own items; six columns before stay cleared.
    InstallTally(TallySets(MakeBlockFromColumns({{"Fruit", "apple", "Apple", "pear", "", "apple "}}), MatchSwitches{}));
    EXPECT_EQ(g_setHeaders[0], "Fruit");
    EXPECT_EQ(g_setTotals[0], 3);
    EXPECT_EQ(g_setHeaders[1], "");
    EXPECT_EQ(g_setTotals[1], 0);

    // Seven set columns install nothing: the names stay those of the picture's tally.
    InstallTally(TallySets(MakeBlockFromColumns({{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"7"}}), MatchSwitches{}));
    EXPECT_EQ(g_setHeaders[0], "Fruit");
    EXPECT_EQ(g_setTotals[0], 3);
}

TEST(RegionsTable, RunsByStoragePositionWithEachRegionsSetsAndCount)
{
    // Five sets: one item in exactly the sets of each mask, so each region's
    // count is 1 and its column on the first sheet is its storage position.
    test::Rows columns(5);
    for (int j = 0; j < 5; ++j)
        columns[static_cast<std::size_t>(j)].push_back("S" + std::to_string(j + 1));
    for (int mask = 1; mask < 32; ++mask)
        for (int j = 0; j < 5; ++j)
            if (mask & (1 << j))
                columns[static_cast<std::size_t>(j)].push_back("m" + std::to_string(mask));
    const TallyResult tally = TallySets(MakeBlockFromColumns(columns), MatchSwitches{});
    const RegionsSheet sheet = MakeRegionsSheet(tally);

    ASSERT_EQ(sheet.regions.size(), 31u);
    const std::vector<std::string> headers = {"S1", "S2", "S3", "S4", "S5"};
    for (int mask = 1; mask < 32; ++mask) {
        const int position = RegionStoragePosition(5, mask);
        const RegionsSheet::Region& row = sheet.regions[static_cast<std::size_t>(position - 1)];
        EXPECT_EQ(row.number, position);
        EXPECT_EQ(row.sets, RegionSetNames(mask, headers)) << "mask " << mask;
        EXPECT_EQ(row.count, tally.counts[static_cast<std::size_t>(position)]);
    }
    EXPECT_EQ(sheet.regions[5].sets, "S1 \u2229 S2") << "position 6 is the region of sets 1 and 2";
    EXPECT_EQ(sheet.regions[0].count, 2) << "S1's header is an item of set 1 alone";

    ASSERT_EQ(sheet.sets.size(), 5u);
    for (std::size_t j = 0; j < 5; ++j) {
        EXPECT_EQ(sheet.sets[j].number, int(j) + 1);
        EXPECT_EQ(sheet.sets[j].header, headers[j]);
        EXPECT_EQ(sheet.sets[j].total, 17) << "16 masks hold each set, plus its header";
    }

    // One set's one region is the first sheet's one column.
    const RegionsSheet lone = MakeRegionsSheet(TallySets(MakeBlockFromColumns({{"Only", "a", "b", "A"}}), MatchSwitches{}));
    ASSERT_EQ(lone.regions.size(), 1u);
    EXPECT_EQ(lone.regions[0].number, 1);
    EXPECT_EQ(lone.regions[0].sets, "Only");
    EXPECT_EQ(lone.regions[0].count, 3);
    ASSERT_EQ(lone.sets.size(), 1u);
    EXPECT_EQ(lone.sets[0].total, 3);
}

}  // namespace
}  // namespace quorv
