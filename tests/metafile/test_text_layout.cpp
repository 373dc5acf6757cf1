// Line breaking and placement of strings: the one layout the recorder, the
// EMF fallback and the painter all follow.
#include "platform/metafile/text_layout.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace quorv {
namespace {

const Font kFont{"Arial", 20, FontStyleBold};
constexpr StringFormat kCentred{0, StringAlignment::Center, StringAlignment::Center};

float widthOf(const char16_t* s)
{
    return float(QFontMetricsF(qFontFor(kFont)).horizontalAdvance(QString::fromStdU16String(s)));
}

std::vector<std::u16string> linesOf(std::u16string_view text, float boxWidth)
{
    std::vector<std::u16string> out;
    for (const TextLine& l : layoutText(text, kFont, RectF{0, 0, boxWidth, 200}, kCentred).lines)
        out.push_back(l.text);
    return out;
}

struct BreakCase {
    const char* name;
    std::u16string text;
    float boxWidth;
    std::vector<std::u16string> lines;
};

TEST(TextLayout, BreaksLinesLikeTheDrawnRecord)
{
    const BreakCase cases[] = {
        {"a wide box keeps one line", u"APPLE BANANA CHERRY", 1000, {u"APPLE BANANA CHERRY"}},
        {"wraps at the last space that fits", u"APPLE BANANA CHERRY", widthOf(u"APPLE BANANA") + 1,
         {u"APPLE BANANA", u"CHERRY"}},
        {"trailing spaces do not force a wrap", u"APPLE BANANA    ", widthOf(u"APPLE BANANA") + 1,
         {u"APPLE BANANA"}},
        {"the spaces at a break vanish", u"APPLE     FIG", widthOf(u"APPLE") + 1, {u"APPLE", u"FIG"}},
        {"a word wider than the box breaks between characters", u"1234567890", widthOf(u"12345") + 1,
         {u"12345", u"67890"}},
        {"a box narrower than one character still shows it", u"12", 1, {u"1", u"2"}},
        {"a line feed always breaks", u"A\nB", 1000, {u"A", u"B"}},
        {"a zero-width box does not wrap", u"APPLE BANANA CHERRY", 0, {u"APPLE BANANA CHERRY"}},
        {"an empty string is one empty line", u"", 100, {u""}},
    };
    for (const BreakCase& c : cases)
        EXPECT_EQ(linesOf(c.text, c.boxWidth), c.lines) << c.name;
}

TEST(TextLayout, NoWrapFlagKeepsOneLine)
{
    const StringFormat noWrap{kStringFormatNoWrap, StringAlignment::Center, StringAlignment::Center};
    const TextLayout layout = layoutText(u"APPLE BANANA CHERRY", kFont, RectF{0, 0, 50, 100}, noWrap);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_NEAR(layout.lines[0].left, 25 - widthOf(u"APPLE BANANA CHERRY") / 2, 0.01)
        << "centred, overflowing both sides";
}

TEST(TextLayout, CentresTheBlockOfLinesBothWays)
{
    const RectF box{100, 50, widthOf(u"APPLE BANANA") + 1, 120};
    const TextLayout layout = layoutText(u"APPLE BANANA CHERRY ", kFont, box, kCentred);
    ASSERT_EQ(layout.lines.size(), 2u);
    const float total = 2 * layout.lineHeight;
    EXPECT_NEAR(layout.lines[0].rect.y, box.y + (box.height - total) / 2, 0.01);
    EXPECT_NEAR(layout.lines[1].rect.y, layout.lines[0].rect.y + layout.lineHeight, 0.01);
    for (const TextLine& line : layout.lines) {
        EXPECT_NEAR(line.left + line.width / 2, box.x + box.width / 2, 0.01) << "line centred";
        EXPECT_EQ(line.rect.x, box.x);
        EXPECT_EQ(line.rect.width, box.width) << "each line's record gets the box width";
    }
    // Trailing space unmeasured: the last line is centred on its letters.
    EXPECT_NEAR(layout.lines[1].width, widthOf(u"CHERRY"), 0.01);
    EXPECT_TRUE(layout.clipped);
}

TEST(TextLayout, NearAndFarAlignToTheEdges)
{
    const RectF box{10, 20, 300, 100};
    const float w = widthOf(u"FIG");
    const TextLayout near = layoutText(u"FIG", kFont, box, {0, StringAlignment::Near, StringAlignment::Near});
    EXPECT_FLOAT_EQ(near.lines[0].left, 10);
    EXPECT_FLOAT_EQ(near.lines[0].rect.y, 20);
    const TextLayout far = layoutText(u"FIG", kFont, box, {0, StringAlignment::Far, StringAlignment::Far});
    EXPECT_NEAR(far.lines[0].left, 310 - w, 0.01);
    EXPECT_NEAR(far.lines[0].rect.y + far.lineHeight, 120, 0.01);
}

TEST(TextLayout, ArialResolvesToAnInstalledFaceWithItsLineHeight)
{
    const TextLayout layout = layoutText(u"A", kFont, RectF{0, 0, 100, 100}, kCentred);
    // Arial-metric faces: line spacing 1.15 em, ascent 0.905 em.
    EXPECT_NEAR(layout.lineHeight, 23.0, 0.6);
    EXPECT_NEAR(layout.ascent, 18.1, 0.6);
    // Metric-compatible with Arial, so line breaks match other readers'.
    EXPECT_EQ(QFontInfo(qFontFor(kFont)).family(), QStringLiteral("Liberation Sans"));
}

}  // namespace
}  // namespace quorv
