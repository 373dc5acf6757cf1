/*
 * Checks the text that the JSON writers give for regions, combinations and overlap statistics. The
 * tests build a tally by hand or from columns of cells, turn it into text and mostly read that
 * back with Qt's parser, so malformed output fails as well as a wrong value. Qt's objects do not
 * keep the order of keys, so order and layout are checked on the raw text instead.
 */
#include "app/region_json.h"

#include "app/combination_json.h"
#include "app/statistics_json.h"
#include "model/overlap_statistics.h"
#include "tests/model/grid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quorv {
namespace {

// Records a parse error as a failure but goes on, since a function that returns a value cannot use
// ASSERT; the caller then gets an empty object.
QJsonObject Parse(const std::string& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << json;
    return doc.object();
}

// Builds a tally by hand for sets A to E, with items at two of the 32 positions. The totals agree
// with the counts: set 1 has the 2 items shared with set 2 and the 1 in all five, so 3. The totals
// of sets 2 to 4 are not filled in.
TallyResult FiveSets()
{
    TallyResult t;
    t.setCount = 5;
    t.slotCount = 32;
    for (int i = 0; i < 5; ++i)
        t.sets.push_back({i, std::string(1, char('A' + i)), "Set " + std::to_string(i + 1)});
    t.sets[2].header = "Say \"hi\"\\\tnow";
    t.sets[0].total = 3;
    t.sets[4].total = 1;
    // Sets 1 and 2 (mask 3) are stored at position 6.
    // Items may hold spaces of their own; only the starts tell them apart.
    t.counts[6] = 2;
    t.texts[6] = "Apple pie kiwi ";
    // The first item and its closing space take 10 characters, so the second starts at 10. That
    // space is a separator and not part of the item.
    t.itemStarts[6] = {0, 10};
    t.counts[29] = 1;
    t.texts[29] = "\xC3\x84pfel ";
    t.itemStarts[29] = {0};
    return t;
}

TEST(RegionJson, SetsAndRegionsInMaskOrderWithTheirStoragePositions)
{
    const QJsonObject root = Parse(RegionsJson(FiveSets()));
    EXPECT_EQ(root.keys().size(), 3);
    EXPECT_EQ(root["setCount"].toInt(), 5);

    const QJsonArray sets = root["sets"].toArray();
    ASSERT_EQ(sets.size(), 5);
    EXPECT_EQ(sets[0].toObject()["number"].toInt(), 1);
    EXPECT_EQ(sets[0].toObject()["column"].toString(), "A");
    EXPECT_EQ(sets[2].toObject()["header"].toString(), "Say \"hi\"\\\tnow");
    EXPECT_EQ(sets[0].toObject()["total"].toInt(), 3);
    EXPECT_EQ(sets[4].toObject()["total"].toInt(), 1);
    EXPECT_EQ(sets[0].toObject().keys().size(), 4);

    const QJsonArray regions = root["regions"].toArray();
    // Five sets have 2^5 - 1 = 31 regions, and empty ones are listed too, so index i holds mask i
    // + 1.
    ASSERT_EQ(regions.size(), 31);
    for (int i = 0; i < 31; ++i)
        EXPECT_EQ(regions[i].toObject()["mask"].toInt(), i + 1);
    const QJsonObject both = regions[2].toObject();
    EXPECT_EQ(both["position"].toInt(), 6);
    EXPECT_EQ(both["sets"].toArray(), (QJsonArray{1, 2}));
    EXPECT_EQ(both["count"].toInt(), 2);
    EXPECT_EQ(both["items"].toArray(), (QJsonArray{"Apple pie", "kiwi"}));
    const QJsonObject all = regions[30].toObject();
    EXPECT_EQ(all["position"].toInt(), 29);
    EXPECT_EQ(all["sets"].toArray(), (QJsonArray{1, 2, 3, 4, 5}));
    EXPECT_EQ(all["items"].toArray(), (QJsonArray{QString::fromUtf8("\xC3\x84pfel")}));
    EXPECT_EQ(regions[0].toObject()["count"].toInt(), 0);
    EXPECT_TRUE(regions[0].toObject()["items"].toArray().isEmpty());
}

TEST(RegionJson, KeysKeepTheirDocumentedOrder)
{
    const std::string json = RegionsJson(FiveSets());
    // The first match counts, and the opening quote is part of the key, so "count" does not match
    // inside "setCount". The first set's total has to come before set 2 begins, which keeps it
    // inside the first set.
    const auto at = [&](const char* key) { return json.find(key); };
    EXPECT_LT(at("\"header\""), at("\"total\""));
    EXPECT_LT(at("\"total\""), at("\"number\": 2"));
    EXPECT_LT(at("\"setCount\""), at("\"sets\""));
    EXPECT_LT(at("\"sets\""), at("\"regions\""));
    EXPECT_LT(at("\"mask\""), at("\"position\""));
    EXPECT_LT(at("\"position\""), at("\"count\""));
    EXPECT_LT(at("\"count\""), at("\"items\""));
}

// No set has no region; one set has one, mask 1 at position 1 (its column
// in the listing), holding every distinct item of the set in tally order.
TEST(RegionJson, NoSetHasNoRegionAndOneSetHasItsOwn)
{
    const QJsonObject none = Parse(RegionsJson(TallySets(test::MakeBlockFromColumns({{" ", "x"}}), MatchSwitches{})));
    EXPECT_EQ(none["setCount"].toInt(), 0);
    EXPECT_TRUE(none["sets"].toArray().isEmpty());
    EXPECT_TRUE(none["regions"].toArray().isEmpty());

    // The first column has no header and gives no set, yet the second keeps its letter B while
    // being number 1. Of its cells, "B " matches "b" and "only" matches the header once case and
    // outer spaces are ignored, and the empty cell does not count, which leaves 3 items.
    const TallyResult lone =
        TallySets(test::MakeBlockFromColumns({{"", "Only"}, {"Only", "b", "a", "B ", "only", ""}}), MatchSwitches{});
    const QJsonObject root = Parse(RegionsJson(lone));
    EXPECT_EQ(root["setCount"].toInt(), 1);
    ASSERT_EQ(root["sets"].toArray().size(), 1);
    EXPECT_EQ(root["sets"].toArray()[0].toObject()["column"].toString(), "B");
    EXPECT_EQ(root["sets"].toArray()[0].toObject()["total"].toInt(), 3);
    const QJsonArray regions = root["regions"].toArray();
    ASSERT_EQ(regions.size(), 1);
    const QJsonObject region = regions[0].toObject();
    EXPECT_EQ(region["mask"].toInt(), 1);
    EXPECT_EQ(region["position"].toInt(), 1);
    EXPECT_EQ(region["sets"].toArray(), (QJsonArray{1}));
    EXPECT_EQ(region["count"].toInt(), 3);
    EXPECT_EQ(region["items"].toArray(), (QJsonArray{"Only", "b", "a"}));
}

TEST(RegionJson, StringsAreEscapedAndMadeValidUtf8)
{
    EXPECT_EQ(JsonString("plain"), "\"plain\"");
    EXPECT_EQ(JsonString("a\"b\\c\nd\x01"), "\"a\\\"b\\\\c\\nd\\u0001\"");
    // The byte FF cannot occur in UTF-8 and is replaced by U+FFFD, whose bytes are EF BF BD.
    EXPECT_EQ(JsonString("bad\xFF"), "\"bad\xEF\xBF\xBD\"");
}

// ---- The UpSet view's JSON ----------------------------------------------

// n sets; set j holds its header and "shared" (in all of them).
CombinationTally SetsSharingOneItem(int n)
{
    test::Rows columns;
    // The header counts as an item that no other set has, so n sets give n + 1 combinations: one
    // for each set alone and one for all.
    for (int s = 1; s <= n; ++s)
        columns.push_back({"S" + std::to_string(s), "shared"});
    return TallyCombinations(test::MakeBlockFromColumns(columns), MatchSwitches{});
}

TEST(CombinationJson, KeysInTheirDocumentedOrderAndCombinationsInPlotOrder)
{
    const std::string json = CombinationsJson(SetsSharingOneItem(2));
    EXPECT_EQ(json, "{\n"
                    "  \"setCount\": 2,\n"
                    "  \"sets\": [\n"
                    "    {\"number\": 1, \"column\": \"A\", \"header\": \"S1\", \"total\": 2},\n"
                    "    {\"number\": 2, \"column\": \"B\", \"header\": \"S2\", \"total\": 2}\n"
                    "  ],\n"
                    "  \"combinations\": [\n"
                    "    {\"mask\": 1, \"sets\": [1], \"count\": 1, \"items\": [\"S1\"]},\n"
                    "    {\"mask\": 2, \"sets\": [2], \"count\": 1, \"items\": [\"S2\"]},\n"
                    "    {\"mask\": 3, \"sets\": [1, 2], \"count\": 1, \"items\": [\"shared\"]}\n"
                    "  ]\n"
                    "}\n");
    EXPECT_EQ(CombinationsJson(CombinationTally{}), "{\n  \"setCount\": 0,\n  \"sets\": [],\n  \"combinations\": []\n}\n");
}

// Up to 53 sets every mask is a number a double holds exactly; from 54 on
// every mask is a string, so no reader rounds the large ones.
TEST(CombinationJson, MasksAreNumbersUpTo53SetsAndStringsBeyond)
{
    // Index 52 is set 53 alone, with mask 2^52, and index 53 is all sets, with mask 2^53 - 1 =
    // 9007199254740991.
    const QJsonArray fitting = Parse(CombinationsJson(SetsSharingOneItem(53)))["combinations"].toArray();
    ASSERT_EQ(fitting.size(), 54);
    EXPECT_TRUE(fitting[52].toObject()["mask"].isDouble());
    EXPECT_EQ(fitting[52].toObject()["mask"].toInteger(), std::int64_t{1} << 52);
    EXPECT_EQ(fitting[53].toObject()["mask"].toInteger(), (std::int64_t{1} << 53) - 1);

    const QJsonArray wide = Parse(CombinationsJson(SetsSharingOneItem(64)))["combinations"].toArray();
    ASSERT_EQ(wide.size(), 65);
    EXPECT_EQ(wide[0].toObject()["mask"].toString(), "1");
    // Set 64 alone has mask 2^63, one more than a signed 64-bit integer can hold, so the writer
    // has to treat masks as unsigned.
    EXPECT_EQ(wide[63].toObject()["mask"].toString(), "9223372036854775808");
    EXPECT_EQ(wide[64].toObject()["mask"].toString(), "18446744073709551615");
    EXPECT_EQ(wide[64].toObject()["sets"].toArray().size(), 64);
}

TEST(StatisticsJson, TinyAndImpossibleValuesStayJsonNumbers)
{
    struct Case {
        const char* name;
        // The natural logarithm of p. The case of -1220.69 stands for about 7.2e-531, which exp
        // would turn into 0, so its digits have to be worked out from the logarithm.
        double logP;
        const char* text;
        bool inDoubleRange;  // Qt's reader refuses a number below it
    };
    const Case cases[] = {
        {"an ordinary p", std::log(0.25), "\"p\": 0.25,", true},
        {"a p near the smallest double", std::log(1.2e-250), "e-250, \"q\": 1.19999999999", true},
        {"a p no double holds", -1220.6940161064900125, "\"p\": 7.23310405093", false},
        {"certainty", 0.0, "\"p\": 1,", true},
        {"impossible", -std::numeric_limits<double>::infinity(), "\"p\": 0,", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverlapStatistics stats;
        CombinationStatistic stat;
        stat.mask = 0b101;
        stat.sets = {1, 3};
        stat.observed = 40;
        stat.expected = 7.5;
        stat.fold = 40 / 7.5;
        stat.logP = c.logP;
        stat.logQ = c.logP;
        stats.combinations.push_back(stat);
        const std::string member = StatisticsJsonMember(stats);
        EXPECT_NE(member.find(c.text), std::string::npos) << member;
        EXPECT_NE(member.find("{\"sets\": [1, 3], \"observed\": 40, \"expected\": 7.5, \"fold\": 5.333333333333333, "),
                  std::string::npos)
            << member;
        if (c.inDoubleRange) {
            // The member starts with its own comma, so it follows another member here to make a
            // whole document.
            const QJsonObject parsed = Parse("{\"regions\": []" + member + "\n}\n");
            // The tolerance scales with p, because a fixed one would accept 0 in place of
            // 1.2e-250. For p = 0 it becomes 0 and asks for an exact match.
            EXPECT_NEAR(parsed["statistics"].toArray()[0].toObject()["p"].toDouble(), std::exp(c.logP),
                        1e-12 * std::exp(c.logP));
        }
    }
    EXPECT_EQ(StatisticsJsonMember(OverlapStatistics{}), ",\n  \"statistics\": []");
}

}  // namespace
}  // namespace quorv
