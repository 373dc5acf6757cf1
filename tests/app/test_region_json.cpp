#include "app/region_json.h"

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
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << json;
    return doc.object();
}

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
    const auto at = [&](const char* key) { return json.find(key); };
    EXPECT_LT(at("\"header\""), at("\"total\""));
    EXPECT_LT(at("\"total\""), at("\"number\": 2"));
    EXPECT_LT(at("\"setCount\""), at("\"sets\""));
    EXPECT_LT(at("\"sets\""), at("\"regions\""));
    EXPECT_LT(at("\"mask\""), at("\"position\""));
    EXPECT_LT(at("\"position\""), at("\"count\""));
    EXPECT_LT(at("\"count\""), at("\"items\""));
}

TEST(RegionJson, FewerThanTwoSetsHaveNoRegions)
{
    for (int n : {0, 1}) {
        TallyResult t;
        t.setCount = n;
        t.slotCount = 0;
        if (n == 1)
            t.sets.push_back({3, "D", "Only", 12});
        const QJsonObject root = Parse(RegionsJson(t));
        EXPECT_EQ(root["setCount"].toInt(), n);
        EXPECT_EQ(root["sets"].toArray().size(), n);
        if (n == 1) {
            EXPECT_EQ(root["sets"].toArray()[0].toObject()["total"].toInt(), 12) << "a lone set still has its total";
        }
        EXPECT_TRUE(root["regions"].toArray().isEmpty());
    }
}

TEST(RegionJson, StringsAreEscapedAndMadeValidUtf8)
{
    EXPECT_EQ(JsonString("plain"), "\"plain\"");
    EXPECT_EQ(JsonString("a\"b\\c\nd\x01"), "\"a\\\"b\\\\c\\nd\\u0001\"");
    EXPECT_EQ(JsonString("bad\xFF"), "\"bad\xEF\xBF\xBD\"");
}

}  // namespace
}  // namespace quorv
