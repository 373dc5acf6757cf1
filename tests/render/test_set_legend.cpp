// The legend: where it goes (clear of every label and outline, the frame
// unchanged for two to six sets), what it says, how a long header is cut,
// and that a recording without it is untouched by the names it would show.
#include "render/set_legend.h"

#include "model/set_names.h"
#include "model/settings.h"
#include "output/picture_files.h"
#include "platform/metafile/metafile_reader.h"
#include "render/diagram/diagram_recorder.h"
#include "render/diagram/label_boxes.h"
#include "surface/text_layout.h"
#include "tests/render/diagram_input.h"
#include "tests/render/op_collector.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace quorv {
namespace {

// Each test gets a fresh fixture, so headers start empty and totals at zero. The helpers read both
// arrays when they are called, so a test must set the names before Record or DrawLegend.
class SetLegend : public testing::Test {
protected:
    void ClearNames()
    {
        m_headers.fill({});
        m_totals.fill(0);
    }
    // The most the corner must hold: headers too long for it, seven-digit totals.
    void FillLongNames()
    {
        for (std::size_t j = 0; j < kMaxSets; ++j) {
            m_headers[j] = "Genes expressed in sample " + std::to_string(j + 1) + " of the long-running study";
            m_totals[j] = 1234567 * static_cast<int>(j + 1);
        }
    }
    // The diagram of n empty regions whose sets bear m_headers and m_totals.
    Metafile Record(int setCount, int mode, bool names) const
    {
        TallyResult tally = test::TallyOfSets(setCount);
        for (std::size_t j = 0; j < tally.sets.size(); ++j) {
            tally.sets[j].header = m_headers[j];
            tally.sets[j].total = m_totals[j];
        }
        return RecordDiagramMetafile(tally, test::LookOf(mode, names));
    }
    // The legend of the first n sets drawn on its own.
    void DrawLegend(Graphics& graphics, int setCount) const
    {
        const auto n = static_cast<std::size_t>(setCount);
        DrawSetLegend(&graphics, std::span(m_headers.data(), n), std::span(m_totals.data(), n), {}, Palette::Standard);
    }
    // The legend's text drawings, in order, as a reader of the recording finds them.
    static std::vector<op::Text> LegendTexts(const Metafile& picture)
    {
        std::vector<op::Text> texts;
        const std::optional<ParsedMetafile> parsed = parseMetafile(picture.bytes());
        // A failed parse is reported but does not stop the function, so the loop below falls back
        // to an empty list instead of reading an empty optional.
        EXPECT_TRUE(parsed);
        // Legend texts are told from region labels by their left edge alone, compared exactly with
        // that of the first legend row. This works as long as the rows share one left edge and no
        // other text starts there.
        for (const DrawOp& op : parsed ? parsed->ops : std::vector<DrawOp>{})
            if (const auto* text = std::get_if<op::Text>(&op); text && text->box.x == LegendTextBox(0).x)
                texts.push_back(*text);
        return texts;
    }

    std::array<std::string, kMaxSets> m_headers{};
    std::array<int, kMaxSets> m_totals{};
};

// The comparisons are strict, so boxes that only share an edge do not meet: spans 0 to 10 and 10
// to 20 fail at 10 < 10.
bool Meets(const RectF& a, const RectF& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Inside(const RectF& inner, const RectF& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

TEST_F(SetLegend, TwoToSixSetsKeepTheirFrameAndNoLegendTextMeetsALabel)
{
    FillLongNames();
    for (int n = 2; n <= 6; ++n) {
        SCOPED_TRACE(testing::Message() << n << " sets");
        // Equal bounds mean the legend's ink adds nothing to the extent that the rest of the
        // picture already gives the recording, even with these long names.
        for (const int mode : {DisplayTotalNumber, DisplayText, DisplaySequenceNumber})
            EXPECT_EQ(Record(n, mode, true).bounds(), Record(n, mode, false).bounds()) << "mode " << mode;

        test::OpCollector legend;
        Graphics graphics(legend);
        DrawLegend(graphics, n);
        const std::vector<op::Text> texts = legend.only<op::Text>();
        ASSERT_EQ(texts.size(), std::size_t(n));
        for (const op::Text& text : texts) {
            EXPECT_TRUE(Inside(text.box, kLegendArea));
            // The non-empty combinations of n sets have the masks 1 to 2^n - 1, so six sets give
            // 63 label boxes to keep clear of.
            for (int mask = 1; mask < (1 << n); ++mask)
                EXPECT_FALSE(Meets(text.box, RegionLabelBoxOnCanvas(n, mask))) << "mask " << mask;
        }
        // A stroke is checked with its thickness: half the pen width goes above and below the
        // line, so a pen of 10 at y = 100 covers 95 to 105. The width is to.x minus from.x, which
        // needs a stroke running left to right.
        for (const op::Line& stroke : legend.only<op::Line>())
            EXPECT_TRUE(Inside(RectF{float(stroke.from.x), stroke.from.y - stroke.pen.width / 2,
                                     float(stroke.to.x - stroke.from.x), stroke.pen.width},
                               kLegendArea));
    }
}

// Played, the legend only ever paints where the outlines left pure white.
TEST_F(SetLegend, LegendInkNeverTouchesAnOutline)
{
    FillLongNames();
    // Both pictures use this same mode, so the names flag is the only input that can make their
    // pixels differ.
    constexpr int kNoLabels = -1;
    for (int n = 2; n <= 6; ++n) {
        SCOPED_TRACE(testing::Message() << n << " sets");
        const QImage plain = PlayToImage(Record(n, kNoLabels, false));
        const QImage named = PlayToImage(Record(n, kNoLabels, true));
        ASSERT_EQ(plain.size(), named.size());
        int legendPixels = 0, onOutline = 0;
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                if (plain.pixel(x, y) == named.pixel(x, y))
                    continue;
                ++legendPixels;
                if (plain.pixelColor(x, y) != QColor(Qt::white))
                    ++onOutline;
            }
        }
        // Without this floor the test would pass when no legend is drawn at all, since two equal
        // pictures have no changed pixel that could touch an outline.
        EXPECT_GT(legendPixels, 1000);
        EXPECT_EQ(onOutline, 0);
    }
}

TEST_F(SetLegend, NamesEveryHeaderWithItsTotalInSetOrder)
{
    // The rows cover a zero total, 999 and 1,000 on either side of the first comma, UTF-8 turned
    // into UTF-16, line breaks and tabs shown as spaces, and formula-like text kept as it is. The
    // literal is split after \x9C because b and e are hex digits and would be read as part of the
    // escape.
    struct Line {
        const char* header;
        int total;
        const char16_t* shown;
    } const lines[] = {
        {"Genes A", 1204, u"Genes A  1,204"},
        {"x", 0, u"x  0"},
        {"B cells", 999, u"B cells  999"},
        {"\xC3\x9C" "ber \xE2\x88\xA9 alles", 1000000, u"\u00DCber \u2229 alles  1,000,000"},
        {"two\nlines\tand a tab", 17, u"two lines and a tab  17"},
        {"=cmd|' /C calc'!A0", 1000, u"=cmd|' /C calc'!A0  1,000"},
    };
    for (std::size_t j = 0; j < kMaxSets; ++j) {
        m_headers[j] = lines[j].header;
        m_totals[j] = lines[j].total;
    }
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(testing::Message() << n << " sets");
        const std::vector<op::Text> texts = LegendTexts(Record(n, DisplayTotalNumber, true));
        ASSERT_EQ(texts.size(), std::size_t(n));
        for (int j = 0; j < n; ++j) {
            EXPECT_EQ(QString::fromStdU16String(texts[j].text), QString::fromStdU16String(lines[j].shown)) << j;
            EXPECT_EQ(texts[j].box, LegendTextBox(j));
            EXPECT_EQ(texts[j].font, LegendFont());
        }
    }
    // Seven set columns draw six outlines and no legend.
    EXPECT_TRUE(LegendTexts(Record(7, DisplayTotalNumber, true)).empty());
}

TEST_F(SetLegend, StrokesTakeTheOutlinesColourAndWidth)
{
    test::OpCollector legend;
    Graphics graphics(legend);
    DrawLegend(graphics, 6);
    const std::vector<op::Line> strokes = legend.only<op::Line>();
    ASSERT_EQ(strokes.size(), 6u);
    const Argb colours[] = {0xFFFF0000, 0xFF0000FF, 0xFFFF1493, 0xFF32CD32, 0xFF00FFFF, 0xFFA020F0};
    for (std::size_t j = 0; j < 6; ++j) {
        EXPECT_EQ(strokes[j].pen, (Pen{colours[j], 10.0f})) << j;
        const RectF box = LegendTextBox(int(j));
        EXPECT_EQ(strokes[j].from.y, strokes[j].to.y);
        EXPECT_NEAR(strokes[j].from.y, box.y + box.height / 2, 1) << "beside its text";
        EXPECT_LT(strokes[j].to.x, box.x);
    }
}

TEST_F(SetLegend, OneSetGrowsTheFrameToTakeTheLegendIn)
{
    m_headers[0] = "Fruit";
    m_totals[0] = 3;
    const RectI plain = Record(1, DisplayTotalNumber, false).bounds();
    const RectI named = Record(1, DisplayTotalNumber, true).bounds();
    // The outline of set 1 has its left edge at 700 and a pen 10 wide, so its ink starts at 700 -
    // 5 = 695. The checks below let only the left side move to reach the legend; the other three
    // must stay.
    EXPECT_NEAR(plain.x, 695, 2);
    EXPECT_LE(named.x, int(kLegendArea.x) + 2);
    EXPECT_EQ(named.y, plain.y);
    EXPECT_EQ(named.x + named.width, plain.x + plain.width);
    EXPECT_EQ(named.y + named.height, plain.y + plain.height);
}

TEST_F(SetLegend, AnOverlongHeaderIsCutWithAnEllipsisAndStaysOnOneLine)
{
    const Font font = LegendFont();
    const float width = LegendTextBox(0).width;
    const StringFormat format{0, StringAlignment::Near, StringAlignment::Center};
    // Text too wide for the box wraps, so a single line means that it fits.
    const auto oneLine = [&](const std::u16string& text) {
        return layoutText(text, font, RectF{0, 0, width, 0}, format).lines.size() == 1;
    };

    const std::u16string fits = u"Genes A";
    EXPECT_EQ(LegendLineText(fits, 1204, font, width), u"Genes A  1,204");

    struct Case {
        const char* name;
        std::u16string header;
    } const cases[] = {
        {"words", u"Transcripts up-regulated after treatment with the compound in every replicate"},
        {"one word", std::u16string(200, u'W')},
        {"huge", std::u16string(40000, u'i')},
        {"astral characters", [] {
             std::u16string s;
             for (int i = 0; i < 80; ++i)
                 s += u"\U0001D4D0";
             return s;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string tail = u"\u2026  1,234,567";
        const std::u16string line = LegendLineText(c.header, 1234567, font, width);
        // The sizes are unsigned, so a line shorter than the tail would make the subtraction below
        // wrap around and substr throw.
        ASSERT_GT(line.size(), tail.size());
        EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
        EXPECT_TRUE(oneLine(line));
        const std::u16string kept = line.substr(0, line.size() - tail.size());
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(c.header.substr(0, kept.size()), kept);
        EXPECT_FALSE(QChar::isHighSurrogate(kept.back())) << "a character is never split";
        // The longest start that fits: one more character would not.
        const std::size_t more = kept.size() + (QChar::isHighSurrogate(c.header[kept.size()]) ? 2 : 1);
        EXPECT_FALSE(oneLine(c.header.substr(0, more) + tail));
    }

    // In the recording too the cut line is one line, inside its box.
    m_headers[0] = QString::fromStdU16String(cases[0].header).toStdString();
    m_totals[0] = 1234567;
    const std::vector<op::Text> texts = LegendTexts(Record(2, DisplayTotalNumber, true));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, LegendLineText(cases[0].header, 1234567, font, width));
}

// What a recording without the legend holds does not depend on the names
// loaded: names off, the bytes stay as they were.
TEST_F(SetLegend, WithoutTheLegendNamesChangeNoByte)
{
    for (int n = 1; n <= 7; ++n) {
        for (const int mode : {DisplayTotalNumber, DisplayText, DisplaySequenceNumber}) {
            SCOPED_TRACE(testing::Message() << n << " sets, mode " << mode);
            // The names must change between the two recordings, or equal bytes would show nothing.
            ClearNames();
            const Metafile before = Record(n, mode, false);
            FillLongNames();
            const Metafile after = Record(n, mode, false);
            ASSERT_TRUE(std::ranges::equal(before.bytes(), after.bytes()));
            // The reverse check: with up to six sets, turning the legend on must change the bytes.
            // With seven sets the condition n <= 6 makes this expectation hold whether the bytes
            // differ or not.
            EXPECT_FALSE(std::ranges::equal(after.bytes(), Record(n, mode, true).bytes()) && n <= 6);
        }
    }
}

}  // namespace
}  // namespace quorv
