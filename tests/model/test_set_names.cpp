// The sets and regions in words: counts with separators, regions named by
// their sets, what a tally keeps for the legend, the tool tips and "Copy
// Items", and the listing's "Regions" table built from a tally.
#include "model/listing_regions.h"
#include "model/set_names.h"
#include "model/set_tally.h"
#include "tests/model/grid.h"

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

TEST(GroupedCountIn, GroupsAsTheLanguageDoes)
{
    EXPECT_EQ(GroupedCountIn("", 1234567), "1,234,567");
    EXPECT_EQ(GroupedCountIn("C", 1234567), "1,234,567");
    EXPECT_EQ(GroupedCountIn("en-IN", 1234567), "1,234,567") << "English keeps the comma every three digits";
    EXPECT_EQ(GroupedCountIn("de-DE", 1234567), "1.234.567");
    EXPECT_EQ(GroupedCountIn("de-DE", 999), "999");
}

// What a tally keeps for the legend, the tool tips and "Copy Items": each
// set's header and total, and every item whole.
TEST(TallyNames, HeadersTotalsAndItemsStayApart)
{
    // Items with blanks inside stay whole: "New York" is one item.
    const auto three = MakeBlockFromColumns({{"Cities", "New York", "Paris", "rome"},
                                             {"Visited", "new york", "Oslo"},
                                             {"Liked", "Rome", "Paris", "New  York"}});
    const TallyResult tally = TallySets(three, MatchSwitches{});
    ASSERT_EQ(tally.sets.size(), 3u);
    EXPECT_EQ(tally.sets[0].header, "Cities");
    EXPECT_EQ(tally.sets[2].header, "Liked");
    std::vector<int> totals;
    for (const SetColumn& set : tally.sets)
        totals.push_back(set.total);
    EXPECT_EQ(totals, (std::vector<int>{4, 3, 4}));
    EXPECT_EQ(tally.Items(7), (std::vector<std::string>{"New York"}));
    EXPECT_EQ(tally.Items(5), (std::vector<std::string>{"Paris", "rome"}));
    EXPECT_EQ(tally.Items(4), (std::vector<std::string>{"Liked"}));
    EXPECT_TRUE(tally.Items(3).empty());

    // One set names itself and counts its own items.
    const TallyResult one =
        TallySets(MakeBlockFromColumns({{"Fruit", "apple", "Apple", "pear", "", "apple "}}), MatchSwitches{});
    ASSERT_EQ(one.sets.size(), 1u);
    EXPECT_EQ(one.sets[0].header, "Fruit");
    EXPECT_EQ(one.sets[0].total, 3);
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
