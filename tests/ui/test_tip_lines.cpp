// What a tool tip shows: tips that fit the screen exactly as the whole text
// wraps; longer ones cut to the room, under their heading, with a last line
// that counts the items left out, whole items only counted as shown.
#include "ui/tip_lines.h"

#include <QFontMetrics>
#include <QToolTip>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorv::ui {
namespace {

// A region's items as the model keeps them: each followed by one space.
struct Items {
    std::string text;
    std::vector<std::size_t> starts;

    void Add(const std::string& item)
    {
        starts.push_back(text.size());
        text += item + ' ';
    }
    TipItems View() const { return {text, starts}; }
};

Items Numbered(int count)
{
    Items items;
    for (int i = 0; i < count; ++i)
        items.Add("ID" + std::to_string(1000000 + i));
    return items;
}

constexpr int kTipWidth = 300;
const QString kHeading = QStringLiteral("Genes A \u2229 Genes C \u2014 111,250 items");

QStringList WholeTip(const QString& heading, bool showHeading, const Items& items)
{
    QStringList lines;
    if (showHeading)
        lines = WrapTipText(heading, QToolTip::font(), kTipWidth);
    return lines + WrapTipText(QString::fromStdString(items.text), QToolTip::font(), kTipWidth);
}

TEST(TipLines, TipsThatFitAreTheWholeTextWrappedAsBefore)
{
    const QFont font = QToolTip::font();
    struct Case {
        const char* name;
        int items;
        bool showHeading;
    } const cases[] = {
        {"no items, names off", 0, false},
        {"no items, names on", 0, true},
        {"three items", 3, false},
        {"three items named", 3, true},
        {"a few lines' worth", 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Items items = Numbered(c.items);
        const QStringList whole = WholeTip(kHeading, c.showHeading, items);
        // Exactly the room it takes, and far more room: the same tip.
        for (const int maxLines : {static_cast<int>(whole.size()), 1000}) {
            const TipLines tip = BuildTipLines(kHeading, c.showHeading, items.View(), font, kTipWidth, maxLines);
            EXPECT_EQ(tip.lines, whole);
            EXPECT_FALSE(tip.cut);
            EXPECT_EQ(tip.headingLines, c.showHeading ? 1 : 0);
        }
    }
    // One line too many is enough to cut.
    const Items items = Numbered(60);
    const int whole = static_cast<int>(WholeTip(kHeading, false, items).size());
    EXPECT_TRUE(BuildTipLines(kHeading, false, items.View(), font, kTipWidth, whole - 1).cut);
}

TEST(TipLines, ALongListIsCutToTheRoomUnderItsHeadingWithTheCountOfTheRest)
{
    const QFont font = QToolTip::font();
    struct Case {
        int items;
        bool showHeading;
        int maxLines;
    } const cases[] = {
        {111250, false, 40},  // the count shows even with names off
        {111250, true, 40},
        {13253, false, 12},
        {1000000, true, 60},
        {61, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " items in " << c.maxLines << " lines");
        const Items items = Numbered(c.items);
        const TipLines tip = BuildTipLines(kHeading, c.showHeading, items.View(), font, kTipWidth, c.maxLines);
        ASSERT_TRUE(tip.cut);
        ASSERT_EQ(tip.lines.size(), c.maxLines);
        EXPECT_EQ(tip.headingLines, 1);
        EXPECT_EQ(tip.lines.front(), kHeading);

        // The item lines are the whole text's first lines: the first items, in order.
        const QStringList itemLines = tip.lines.mid(1, c.maxLines - 2);
        const QStringList shown = itemLines.join(QLatin1Char(' ')).split(QLatin1Char(' '));
        for (qsizetype i = 0; i < shown.size(); ++i)
            ASSERT_EQ(shown[i], QStringLiteral("ID%1").arg(1000000 + i));
        const Items prefix = Numbered(static_cast<int>(shown.size()) + 40);
        EXPECT_EQ(WrapTipText(QString::fromStdString(prefix.text), font, kTipWidth).mid(0, itemLines.size()), itemLines);

        EXPECT_EQ(tip.lines.back(), MoreItemsLine(static_cast<std::size_t>(c.items - shown.size())));
    }
    EXPECT_EQ(MoreItemsLine(111210), QStringLiteral("\u2026 and 111,210 more (Copy Items copies them all)"));
}

TEST(TipLines, TheStatisticsLineStaysUnderTheHeadingCutOrNot)
{
    const QFont font = QToolTip::font();
    const QString statistics = QStringLiteral("observed 40, expected 7.5, \u00d75.3, p = 2.1e-17");
    for (const int count : {3, 111250}) {
        SCOPED_TRACE(count);
        const Items items = Numbered(count);
        const TipLines tip = BuildTipLines(kHeading, true, items.View(), font, kTipWidth, 20, statistics);
        EXPECT_EQ(tip.cut, count > 3);
        ASSERT_GE(tip.lines.size(), 3);
        EXPECT_EQ(tip.headingLines, 1) << "the statistics are not bold";
        EXPECT_EQ(tip.lines[0], kHeading);
        EXPECT_EQ(tip.lines[1], statistics);
        EXPECT_TRUE(tip.lines[2].startsWith(QStringLiteral("ID1000000 ")));
        EXPECT_LE(tip.lines.size(), 20);
    }
}

TEST(TipLines, OnlyItemsWhollyOnTheLinesCountAsShown)
{
    const QFont font = QToolTip::font();
    Items items;
    items.Add("New York");  // blanks inside an item do not make two
    items.Add("Los Angeles");
    const int wide = kTipWidth * 3 / QFontMetrics(font).horizontalAdvance(QLatin1Char('W')) + 1;
    items.Add(std::string(static_cast<std::size_t>(wide), 'W'));  // wrapped over three lines or more
    items.Add("Boston");
    // The heading, two lines of items, the count: the long item's first part is on show.
    const TipLines tip = BuildTipLines(QStringLiteral("A \u2014 4 items"), true, items.View(), font, kTipWidth, 4);
    ASSERT_TRUE(tip.cut);
    ASSERT_EQ(tip.lines.size(), 4);
    EXPECT_EQ(tip.lines[1], QStringLiteral("New York Los Angeles"));
    EXPECT_TRUE(tip.lines[2].startsWith(QStringLiteral("WWW")));
    EXPECT_EQ(tip.lines[3], MoreItemsLine(2));
}

TEST(TipLines, TheRoomIsWhatTheScreenHolds)
{
    const QFont font = QToolTip::font();
    const int lineSpacing = QFontMetrics(font).lineSpacing();
    for (const int screenHeight : {0, 100, 768, 1080, 2160}) {
        SCOPED_TRACE(screenHeight);
        const int lines = TipLineBudget(screenHeight, font);
        EXPECT_GE(lines, 4);
        if (screenHeight >= 768) {
            EXPECT_LE((lines + 2) * lineSpacing, screenHeight);
            EXPECT_GE((lines + 2) * lineSpacing, screenHeight * 3 / 4);
        }
    }
}

}  // namespace
}  // namespace quorv::ui
