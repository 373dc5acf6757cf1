/*
 * Checks the JSON written for tallies of overlapping sets, first as exact text, then parsed back
 * with Qt. SetsSharingOneItem(n) gives n + 1 combinations: each header alone, in set order, then
 * the item common to all n. Index k below n therefore holds mask 2^k, and index n holds 2^n - 1.
 */
#include "app/combination_json.h"

#include "tests/model/grid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace quorv {
namespace {

QJsonObject Parse(const std::string& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    // An ASSERT macro needs a void function, so a parse error is only noted here; the empty object
    // returned then fails the caller's size check.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << json;
    return doc.object();
}

// n sets; set j holds its header and "shared" (in all of them).
CombinationTally SetsSharingOneItem(int n)
{
    test::Rows columns;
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
    // With no sets, both arrays close on their own line.
    EXPECT_EQ(CombinationsJson(CombinationTally{}), "{\n  \"setCount\": 0,\n  \"sets\": [],\n  \"combinations\": []\n}\n");
}

// Up to 53 sets every mask is a number a double holds exactly; from 54 on
// every mask is a string, so no reader rounds the large ones.
TEST(CombinationJson, MasksAreNumbersUpTo53SetsAndStringsBeyond)
{
    const QJsonArray fitting = Parse(CombinationsJson(SetsSharingOneItem(53)))["combinations"].toArray();
    // Stops the test before the fixed indexes below could run past a shorter array.
    ASSERT_EQ(fitting.size(), 54);
    EXPECT_TRUE(fitting[52].toObject()["mask"].isDouble());
    // Index 52 is the header of set 53 alone, bit 52; index 53 has all 53 bits set.
    EXPECT_EQ(fitting[52].toObject()["mask"].toInteger(), std::int64_t{1} << 52);
    EXPECT_EQ(fitting[53].toObject()["mask"].toInteger(), (std::int64_t{1} << 53) - 1);

    const QJsonArray wide = Parse(CombinationsJson(SetsSharingOneItem(64)))["combinations"].toArray();
    ASSERT_EQ(wide.size(), 65);
    EXPECT_EQ(wide[0].toObject()["mask"].toString(), "1");
    EXPECT_EQ(wide[63].toObject()["mask"].toString(), "9223372036854775808");
    // All 64 bits set is 2^64 - 1, beyond a signed 64-bit integer, so the text itself is compared.
    EXPECT_EQ(wide[64].toObject()["mask"].toString(), "18446744073709551615");
    EXPECT_EQ(wide[64].toObject()["sets"].toArray().size(), 64);
}

}  // namespace
}  // namespace quorv
