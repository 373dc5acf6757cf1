// Line breaking and placement of strings: the one layout the recorder, the
// EMF fallback and the painter all follow.
#include "surface/text_layout.h"
#include "surface/text_measure.h"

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

TEST(TextMeasure, SummedAdvancesEqualTheWholeRun)
{
    // Characters are measured once and added up; where a face joins or
    // spaces characters (ligatures, tabs, marks, pairs) the run is measured
    // whole, so the width never differs from drawing the run in one go.
    const Font faces[] = {kFont, Font{"DejaVu Sans", 21, FontStyleBold}, Font{"Liberation Serif", 13, 0}};
    const std::u16string runs[] = {
        u"Item12345 ", u"office fluffy fjord", u"AVAWA To Ty", u"e\u0301te\u0301", u"a\tb",
        u"Zo\u00EB \u011D\u021B \u02E6\u02E5", u"\U0001F600x", u"\u00ADsoft", u"f", u"",
        u"xf", u"\u017F", u"\u017Ft", u"a\u007Fb", u"\u0085z", u"\u02AFend", u"end\u02B0", u"\u001F",
    };
    for (const Font& face : faces) {
        const QFontMetricsF whole(qFontFor(face));
        TextMeasure measure(face);
        for (int pass = 0; pass < 2; ++pass)  // the second pass reads the remembered advances
            for (const std::u16string& run : runs)
                EXPECT_DOUBLE_EQ(measure.width(run), whole.horizontalAdvance(QString::fromStdU16String(run)))
                    << face.family << " " << QString::fromStdU16String(run).toStdString();
        // A ligature start before every character a run may sum: only those
        // a face joins it with may be left to the shaper.
        for (const char16_t start : {u'f', char16_t(0x17F)}) {
            for (char16_t next = 0x20; next < 0x2B0; ++next) {
                const std::u16string run{u'o', start, next, u'o'};
                ASSERT_DOUBLE_EQ(measure.width(run), whole.horizontalAdvance(QString::fromStdU16String(run)))
                    << face.family << " " << int(start) << " then " << int(next);
            }
        }
    }
}

// Shaped runs are remembered per face up to a bound, then forgotten: past it
// every run still measures as Qt measures it.
TEST(TextMeasure, ShapedRunsBeyondTheRememberedOnesMeasureTheSame)
{
    const QFontMetricsF whole(qFontFor(kFont));
    TextMeasure measure(kFont);
    for (int i = 0; i < 9000; ++i) {
        for (const int n : {i, i / 2}) {  // a new run, and one measured before (and perhaps forgotten)
            const std::u16string run = u"\u0416" + QString::number(n).toStdU16String();  // Cyrillic: shaped whole
            ASSERT_DOUBLE_EQ(measure.width(run), whole.horizontalAdvance(QString::fromStdU16String(run))) << n;
        }
    }
}

// Every line of text broken in a box of width w, none left out.
std::vector<TextLine> allLines(std::u16string_view text, float w)
{
    return layoutText(text, kFont, RectF{0, 0, w, 0}, {0, StringAlignment::Center, StringAlignment::Near}).lines;
}

TEST(TextLayout, OverflowingBoxKeepsOnlyTheLinesItCanShow)
{
    std::u16string text;
    for (int i = 0; i < 500; ++i)
        text += u"WORD" + QString::number(i).toStdU16String() + u" ";
    const float w = widthOf(u"WORD000") + 1;  // one word a line
    const std::vector<TextLine> every = allLines(text, w);
    ASSERT_EQ(every.size(), 500u);
    const RectF box{40, 60, w, 70};

    for (const StringAlignment lineAlign : {StringAlignment::Near, StringAlignment::Center, StringAlignment::Far}) {
        const StringFormat format{0, StringAlignment::Center, lineAlign};
        const TextLayout layout = layoutText(text, kFont, box, format);
        const float lh = layout.lineHeight;
        ASSERT_FALSE(layout.lines.empty());
        EXPECT_LE(layout.lines.size(), std::size_t(box.height / lh) + 4) << int(lineAlign);
        // What is kept reaches a line past each edge the text overflows.
        const TextLine& first = layout.lines.front();
        const TextLine& last = layout.lines.back();
        if (first.text != u"WORD0") {
            EXPECT_LE(first.rect.y, box.y - lh) << int(lineAlign);
        }
        if (last.text != u"WORD499") {
            EXPECT_GE(last.rect.y + lh, box.y + box.height + lh) << int(lineAlign);
        }

        // Kept lines sit where the whole block puts them, text and all.
        const float blockTop = box.y + (lineAlign == StringAlignment::Near     ? 0
                                        : lineAlign == StringAlignment::Center ? (box.height - 500 * lh) / 2
                                                                               : box.height - 500 * lh);
        std::u16string rejoined;
        for (const TextLine& line : layout.lines) {
            const auto index = static_cast<std::size_t>(std::lround((line.rect.y - blockTop) / lh));
            ASSERT_LT(index, every.size());
            EXPECT_EQ(line.text, every[index].text);
            EXPECT_NEAR(line.rect.y, blockTop + float(index) * lh, 0.01);
            EXPECT_FLOAT_EQ(line.left, every[index].left + box.x);
            rejoined += (rejoined.empty() ? u"" : u"\n") + line.text;
        }
        // A reader joins the recorded lines and lays them out again in the
        // box: they must land in the same places.
        const TextLayout again = layoutText(rejoined, kFont, box, format);
        ASSERT_EQ(again.lines.size(), layout.lines.size()) << int(lineAlign);
        for (std::size_t i = 0; i < again.lines.size(); ++i)
            EXPECT_NEAR(again.lines[i].rect.y, layout.lines[i].rect.y, 0.01) << int(lineAlign) << " line " << i;
    }
}

TEST(TextLayout, CountedLinesAreTheLinesTheLayoutBreaks)
{
    std::u16string many;
    for (int i = 0; i < 500; ++i)
        many += u"WORD" + QString::number(i).toStdU16String() + u" ";
    const std::u16string long_word(200, u'M');
    const std::u16string texts[] = {u"", u"FIG", u"APPLE BANANA CHERRY", u"A\nB\r\n\nC  D   ", long_word, many,
                                    u"\u0645\u0631\u062d\u0628\u0627 \u0431\u0443\u043a\u0432\u044b fi \U0001F600"};
    const StringFormat noWrap{kStringFormatNoWrap, StringAlignment::Center, StringAlignment::Center};
    for (const std::u16string& text : texts) {
        for (const float w : {0.0f, 30.0f, 90.0f, 400.0f}) {
            EXPECT_EQ(countLines(text, kFont, w, kCentred), allLines(text, w).size()) << text.size() << " in " << w;
            EXPECT_EQ(countLines(text, kFont, w, noWrap), layoutText(text, kFont, RectF{0, 0, w, 0}, noWrap).lines.size())
                << text.size() << " in " << w;
        }
    }
    // Lines a box leaves out still count; a limit stops the count past it.
    const float oneWord = widthOf(u"WORD000") + 1;
    EXPECT_EQ(countLines(many, kFont, oneWord, kCentred), 500u);
    for (const std::size_t limit : {0u, 1u, 2u, 499u, 500u, 501u})
        EXPECT_EQ(countLines(many, kFont, oneWord, kCentred, limit), std::min<std::size_t>(limit + 1, 500)) << limit;
    EXPECT_EQ(countLines(u"A\nB\nC", kFont, 400, kCentred, 1), 2u) << "line feeds count towards the limit";
}

TEST(TextLayout, UnclippedTextKeepsEveryLine)
{
    std::u16string text;
    for (int i = 0; i < 50; ++i)
        text += u"A\n";
    EXPECT_EQ(layoutText(text, kFont, RectF{0, 0, 0, 10}, kCentred).lines.size(), 51u) << "no box width: no clip";
    EXPECT_EQ(layoutText(text, kFont, RectF{0, 0, 100, 2000}, kCentred).lines.size(), 51u) << "all fit";
}

}  // namespace
}  // namespace quorv
