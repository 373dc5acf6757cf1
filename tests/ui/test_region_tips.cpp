// The region tool tips without a window: which tool lies under the pointer,
// and the tip text wrapped and escaped.
#include "ui/region_tips.h"

#include <QFontMetrics>
#include <QToolTip>

#include <gtest/gtest.h>

using quorv::ui::RegionTipHeading;
using quorv::ui::RegionToolTips;
using quorv::ui::TipMarkup;
using quorv::ui::WrapTipText;

namespace {

// Checks the region tool tips from the hit test to the finished markup, with no window open. The
// fixture gives three tools rectangles that touch and overlap, and ToolAt answers a tool's id, or
// 0 where there is none. The free functions are tested by themselves: wrapping by measured width,
// escaping, and the heading with its count. Widths come from the tool tip font of the running
// platform, so the wrapping tests check limits and word order, not fixed line breaks.
constexpr std::size_t kFirstItem[] = {0};

quorv::ui::TipItemsSource OneItem(std::string_view text)
{
    // The view is copied but not its characters, so the text must outlive the tool; the string
    // literals used here do.
    return [text] { return quorv::ui::TipItems{text, kFirstItem}; };
}

class RegionToolTipsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Tools are added before their rectangles, because a rectangle alone does not create a
        // tool.
        tips.AddTool(1, OneItem("A "));
        tips.AddTool(2, OneItem("B "));
        tips.AddTool(3, OneItem("C "));
        // Left, top, width and height: tool 1 covers 0 to 9 both ways, and 10 is already outside.
        tips.SetToolRect(1, QRect(0, 0, 10, 10));
        tips.SetToolRect(2, QRect(10, 0, 10, 10));  // touches tool 1's right edge
        tips.SetToolRect(3, QRect(5, 5, 10, 10));   // overlaps both
        tips.Activate(true);
    }
    RegionToolTips tips;
};

TEST_F(RegionToolTipsTest, FindsTheToolUnderThePoint)
{
    struct Case {
        QPoint point;
        int tool;
    } cases[] = {
        {{0, 0}, 1},    // top-left edge belongs to the tool
        {{9, 4}, 1},    //
        {{10, 4}, 2},   // right edge of 1 is the left edge of 2
        {{19, 9}, 2},   //
        {{20, 0}, 0},   // right of everything
        {{7, 7}, 1},    // overlap: the lowest id wins, as with the tooltip control
        {{12, 12}, 3},  //
        {{4, 10}, 0},   // bottom edge of 1 is outside
    };
    for (const Case& c : cases)
        EXPECT_EQ(tips.ToolAt(c.point), c.tool) << c.point.x() << "," << c.point.y();
}

TEST_F(RegionToolTipsTest, InactiveOrDeletedToolsAreNotFound)
{
    tips.Activate(false);
    EXPECT_EQ(tips.ToolAt({1, 1}), 0);
    tips.Activate(true);
    tips.DeleteTool(1);
    EXPECT_EQ(tips.ToolAt({1, 1}), 0);
    // The point lies in tools 1 and 3; with 1 deleted, the next lowest id answers.
    EXPECT_EQ(tips.ToolAt({7, 7}), 3);
    tips.SetToolRect(1, QRect(0, 0, 5, 5));  // a deleted tool gets no rectangle back
    EXPECT_FALSE(tips.HasTool(1));
    tips.DeleteAllTools();
    EXPECT_EQ(tips.ToolCount(), 0);
}

TEST(WrapTipText, LinesFitTheWidthAndKeepEveryWord)
{
    const QFont font = QToolTip::font();
    const QFontMetrics metrics(font);
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("ITEM%1 ").arg(i);
    const QStringList lines = WrapTipText(text, font, 300);
    // With a single line, nothing below would test a break.
    ASSERT_GT(lines.size(), 1);
    for (const QString& line : lines) {
        EXPECT_LE(metrics.horizontalAdvance(line), 300) << line.toStdString();
        // The blank at a break is dropped, which is why joining the lines with one blank gives the
        // text back.
        EXPECT_FALSE(line.endsWith(QLatin1Char(' ')));
    }
    // Broken only at spaces: the words come back in order.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), text.trimmed());
}

TEST(WrapTipText, BreaksAWordWiderThanTheTipAndStartsEachParagraph)
{
    const QFont font = QToolTip::font();
    const QFontMetrics metrics(font);
    // There is no blank to break at, so the word has to be split between letters.
    const QString longWord(200, QLatin1Char('W'));
    const QStringList lines = WrapTipText(longWord + QStringLiteral(" short\nnext "), font, 300);
    // At least two pieces of the long word and one line for the second paragraph; "short" may
    // share a line with the last piece.
    ASSERT_GE(lines.size(), 3);
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), 300) << line.toStdString();
    EXPECT_EQ(lines.front(), QString(lines.front().size(), QLatin1Char('W')));
    EXPECT_EQ(lines.back(), QStringLiteral("next"));  // the second paragraph
    // Joined with nothing between, because a split inside the word adds no blank; the real blanks
    // are then removed, so both sides compare letter by letter.
    QString joined = lines.join(QString());
    joined.remove(QLatin1Char(' '));
    EXPECT_EQ(joined, longWord + QStringLiteral("shortnext"));
    EXPECT_TRUE(WrapTipText(QString(), font, 300).isEmpty());
}

TEST(TipMarkup, ItemTextsAreNeverReadAsMarkup)
{
    const QString markup = TipMarkup({QStringLiteral("<b>bold</b> & co"), QStringLiteral("x")});
    EXPECT_TRUE(markup.contains(QStringLiteral("&lt;b&gt;bold&lt;/b&gt; &amp; co<br>x")));
    // No heading lines were asked for, so a bold tag could only come from the item.
    EXPECT_FALSE(markup.contains(QStringLiteral("<b>")));
}

TEST(TipMarkup, AHeadingIsBoldAndStillEscaped)
{
    // The 1 counts the leading lines that are heading: the first is bold, the second stays plain.
    const QString markup = TipMarkup({QStringLiteral("<i> \u2229 B \u2014 2 items"), QStringLiteral("<i>")}, 1);
    EXPECT_TRUE(markup.contains(QStringLiteral("<b>&lt;i&gt; \u2229 B \u2014 2 items</b><br>&lt;i&gt;</p>")))
        << markup.toStdString();
}

TEST(RegionTipHeading, NamesTheSetsAndCountsTheItems)
{
    // The singular belongs to 1 alone, 0 takes the plural, and 1204 shows the thousands separator.
    const std::pair<int, const char16_t*> cases[] = {
        {0, u"Genes A \u2229 Genes C \u2014 0 items"},
        {1, u"Genes A \u2229 Genes C \u2014 1 item"},
        {4, u"Genes A \u2229 Genes C \u2014 4 items"},
        {1204, u"Genes A \u2229 Genes C \u2014 1,204 items"},
    };
    for (const auto& [count, heading] : cases)
        EXPECT_EQ(RegionTipHeading(QStringLiteral("Genes A \u2229 Genes C"), count), QString::fromUtf16(heading));
}

TEST_F(RegionToolTipsTest, EachToolKeepsItsHeading)
{
    tips.SetToolHeading(2, QStringLiteral("B \u2014 1 item"));
    tips.SetToolHeading(9, QStringLiteral("none"));  // no such tool: ignored
    EXPECT_EQ(tips.ToolHeading(2), QStringLiteral("B \u2014 1 item"));
    EXPECT_EQ(tips.ToolHeading(1), QString());
    EXPECT_FALSE(tips.HasTool(9));
}

}  // namespace
