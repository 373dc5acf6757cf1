// The UpSet plot as drawn and recorded: bars in proportion to the counts,
// dots where the masks say, colours by set, the limit of bars and its note,
// the two scales, the layout's room for 1 to 64 sets, and the recording read
// back.
#include "render/upset/upset_layout.h"
#include "render/upset/upset_plot.h"

#include "platform/metafile/ink_extent.h"
#include "platform/metafile/metafile_reader.h"
#include "render/label_style.h"
#include "render/set_colors.h"
#include "render/set_outlines.h"
#include "surface/text_layout.h"
#include "surface/text_measure.h"
#include "tests/model/grid.h"
#include "tests/render/op_collector.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace quorv {
namespace {

using test::OpCollector;

constexpr Argb kBarColor = 0xFF404040;
constexpr Argb kLightDot = 0xFFD6D6D6;

// A plot straight from bars, for layouts that need no tally.
UpSetPlot PlotOf(int sets, std::vector<UpSetBar> bars, int smaller = 0)
{
    UpSetPlot plot;
    for (int j = 1; j <= sets; ++j) {
        plot.setNames.push_back("Set " + std::to_string(j));
        plot.setSizes.push_back(10 * j);
        plot.setColors.push_back(SetColor(Palette::Standard, j - 1));
    }
    plot.bars = std::move(bars);
    plot.leftOut = smaller;
    return plot;
}

// Columns of sets, each a header and its items (top to bottom).
UpSetPlot PlotOfColumns(const test::Rows& columns)
{
    return UpSetPlotOf(TallyCombinations(test::MakeBlockFromColumns(columns), MatchSwitches{}));
}

std::vector<DrawOp> Drawn(const UpSetPlot& plot)
{
    OpCollector drawn;
    Graphics graphics(drawn);
    DrawUpSetPlot(graphics, plot);
    return drawn.ops;
}

// The dots as drawn: colour by (column, row), columns and rows numbered in
// the order of their centres (left to right, top to bottom).
std::map<std::pair<int, int>, Argb> DotsOf(const std::vector<DrawOp>& ops)
{
    std::set<int> xs, ys;
    std::vector<op::FillEllipse> ellipses;
    for (const DrawOp& op : ops)
        if (const auto* e = std::get_if<op::FillEllipse>(&op)) {
            ellipses.push_back(*e);
            xs.insert(e->box.x + e->box.width / 2);
            ys.insert(e->box.y + e->box.height / 2);
        }
    std::map<std::pair<int, int>, Argb> dots;
    for (const op::FillEllipse& e : ellipses) {
        const int column = static_cast<int>(std::distance(xs.begin(), xs.find(e.box.x + e.box.width / 2)));
        const int row = static_cast<int>(std::distance(ys.begin(), ys.find(e.box.y + e.box.height / 2)));
        EXPECT_TRUE(dots.emplace(std::pair{column, row}, e.color).second) << "two dots in one place";
        EXPECT_EQ(e.box.width, e.box.height) << "round";
    }
    return dots;
}

// The dark fills right of the set bars (sets past the sixth share their colour).
std::vector<RectI> BarsOf(const std::vector<DrawOp>& ops, int matrixLeft)
{
    std::vector<RectI> bars;
    for (const DrawOp& op : ops)
        if (const auto* f = std::get_if<op::FillRect>(&op); f && f->color == kBarColor && f->rect.x >= matrixLeft)
            bars.push_back(f->rect);
    return bars;
}

std::vector<std::u16string> TextsOf(const std::vector<DrawOp>& ops)
{
    std::vector<std::u16string> texts;
    for (const DrawOp& op : ops)
        if (const auto* t = std::get_if<op::Text>(&op))
            texts.push_back(t->text);
    return texts;
}

void ExpectDotsFollowTheMasks(const UpSetPlot& plot, const std::vector<DrawOp>& ops)
{
    const auto dots = DotsOf(ops);
    const int sets = static_cast<int>(plot.setNames.size());
    ASSERT_EQ(dots.size(), plot.bars.size() * std::size_t(sets));
    for (std::size_t i = 0; i < plot.bars.size(); ++i)
        for (int j = 0; j < sets; ++j) {
            const bool in = (plot.bars[i].mask >> j) & 1;
            EXPECT_EQ(dots.at({int(i), j}), in ? plot.setColors[std::size_t(j)] : kLightDot) << "bar " << i << ", set " << j + 1;
        }
}

void ExpectBarsInProportion(const UpSetPlot& plot, const std::vector<DrawOp>& ops)
{
    const std::vector<RectI> bars = BarsOf(ops, LayOutUpSetPlot(plot).matrixLeft);
    ASSERT_EQ(bars.size(), plot.bars.size());
    const double unit = double(bars[0].height) / plot.bars[0].count;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        EXPECT_NEAR(bars[i].height, plot.bars[i].count * unit, 1.0) << "bar " << i;
        EXPECT_EQ(bars[i].y + bars[i].height, bars[0].y + bars[0].height) << "bars stand on one line";
        if (i > 0) {
            EXPECT_GT(bars[i].x, bars[i - 1].x) << "bars run left to right in plot order";
        }
    }
}

TEST(UpSetPlot, ThreeSetsBarsDotsLinksAndLabels)
{
    // {1}: a b c d; {2}: B2 e; {1,2}: x; {1,3}: y z; {3}: C3; {1,2,3}: w.
    const UpSetPlot plot = PlotOfColumns({{"A1", "a", "b", "c", "x", "y", "z", "w"},
                                          {"B2", "e", "x", "w"},
                                          {"C3", "y", "z", "w"}});
    ASSERT_EQ(plot.bars.size(), 6u);
    EXPECT_EQ(plot.bars[0], (UpSetBar{0b001, 4}));
    EXPECT_EQ(plot.bars[1], (UpSetBar{0b010, 2}));  // before {1,3}: fewer sets
    EXPECT_EQ(plot.bars[2], (UpSetBar{0b101, 2}));
    EXPECT_EQ(plot.setSizes, (std::vector<int>{8, 4, 4}));

    const std::vector<DrawOp> ops = Drawn(plot);
    ExpectBarsInProportion(plot, ops);
    ExpectDotsFollowTheMasks(plot, ops);

    // A line joins the filled dots of each column with more than one set,
    // from the first set's row to the last's.
    const UpSetLayout layout = LayOutUpSetPlot(plot);
    std::vector<op::Line> links;
    for (const DrawOp& op : ops)
        if (const auto* l = std::get_if<op::Line>(&op);
            l && l->from.x == l->to.x && std::ranges::count(layout.columnCentres, l->from.x))
            links.push_back(*l);
    ASSERT_EQ(links.size(), 3u);  // {1,3}, {1,2}, {1,2,3}
    for (const op::Line& link : links) {
        EXPECT_EQ(link.from.y, layout.rowCentres[0]);
        EXPECT_TRUE(link.to.y == layout.rowCentres[1] || link.to.y == layout.rowCentres[2]);
    }

    // Counts above the bars in order, then each set's name and size, all
    // in bold: without axes there is no other text.
    const std::vector<std::u16string> plain = {u"4",  u"2", u"2",  u"1", u"1",  u"1",
                                               u"A1", u"8", u"B2", u"4", u"C3", u"4"};
    EXPECT_EQ(TextsOf(ops), plain);
    for (const DrawOp& op : ops)
        if (const auto* t = std::get_if<op::Text>(&op)) {
            EXPECT_EQ(t->font.family, "Arial");
            EXPECT_EQ(t->font.style, FontStyleBold);
        }

    // With the axes: the title of the bars' scale after the counts, that of
    // the set sizes' scale last, in bold; the scales' labels in regular type,
    // 0 to 4 by 1 beside the bars and 0 to 8 under the set bars.
    UpSetPlot withAxes = plot;
    withAxes.axes = true;
    std::vector<std::u16string> bold, regular;
    for (const DrawOp& op : Drawn(withAxes))
        if (const auto* t = std::get_if<op::Text>(&op))
            (t->font.style == FontStyleBold ? bold : regular).push_back(t->text);
    const std::vector<std::u16string> titled = {u"4",  u"2", u"2",  u"1", u"1",  u"1", u"Intersection size",
                                                u"A1", u"8", u"B2", u"4", u"C3", u"4", u"Set size"};
    EXPECT_EQ(bold, titled);
    ASSERT_FALSE(regular.empty());
    EXPECT_EQ(regular.front(), u"0");
    EXPECT_NE(std::ranges::find(regular, u"4"), regular.end());
    EXPECT_EQ(regular.back(), u"8");
    const UpSetLayout axesLayout = LayOutUpSetPlot(withAxes);
    EXPECT_GE(axesLayout.matrixLeft, layout.matrixLeft) << "the scale's labels and title need room left of the bars";
    EXPECT_GT(axesLayout.canvas.height, layout.canvas.height) << "the set sizes' scale goes under the matrix";
}

// The step between ticks: 1, 2 or 5 times a power of ten, the smallest with
// room between the ticks and no more than six of them past 0.
TEST(UpSetLayout, TickStepsAreRoundAndLeaveRoom)
{
    const struct {
        int largest, length;
        float room;
        int step;
    } cases[] = {
        {4, 150, 18, 1},           // four ticks 37 units apart
        {8, 140, 40, 5},           // 1 and 2 leave 17.5 and 35 units between ticks
        {100, 150, 18, 20},        // 10 would give ten ticks
        {1, 150, 18, 1},           // one tick past 0
        {0, 150, 18, 1},           // nothing to scale
        {27144, 150, 18, 5000},    // 5000 gives five ticks
        {2000000000, 150, 18, 500000000},  // near the largest int, without overflow
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpSetTickStep(c.largest, c.length, c.room), c.step) << c.largest << " over " << c.length;
}

TEST(UpSetPlot, SevenSetsKeepTheOutlineColoursAndTheSeventhIsGreyUnlessEverySetIsColoured)
{
    test::Rows columns;
    for (int s = 1; s <= 7; ++s)
        columns.push_back({"S" + std::to_string(s), "shared", s % 2 ? test::Cell{"odd"} : test::Cell{"even"}});
    const UpSetPlot plot = PlotOfColumns(columns);
    // Seven single headers, "shared" in all, "odd" in 1,3,5,7, "even" in 2,4,6.
    ASSERT_EQ(plot.bars.size(), 10u);
    const std::vector<DrawOp> ops = Drawn(plot);
    ExpectBarsInProportion(plot, ops);
    ExpectDotsFollowTheMasks(plot, ops);

    const auto setBarColours = [](const std::vector<DrawOp>& drawn) {
        std::vector<Argb> colours;
        for (const DrawOp& op : drawn)
            if (const auto* f = std::get_if<op::FillRect>(&op); f && f->rect.height < kUpSetRowHeight)
                colours.push_back(f->color);
        return colours;
    };
    std::vector<Argb> expected(g_setOutlineColors.begin(), g_setOutlineColors.end());
    expected.push_back(kBarColor);
    EXPECT_EQ(setBarColours(ops), expected);

    // Every set coloured: the seventh takes the first further colour; in the
    // Okabe-Ito palette every set is coloured anyway.
    const CombinationTally tally = TallyCombinations(test::MakeBlockFromColumns(columns), MatchSwitches{});
    Settings settings;
    settings.upset.everySetColoured = true;
    expected.back() = g_furtherSetColors[0];
    EXPECT_EQ(setBarColours(Drawn(UpSetPlotOf(tally, OrderCombinations(tally, settings.upset), settings))), expected);
    settings.upset.everySetColoured = false;
    settings.palette = Palette::OkabeIto;
    const UpSetPlot safe = UpSetPlotOf(tally, OrderCombinations(tally, settings.upset), settings);
    EXPECT_EQ(setBarColours(Drawn(safe)), std::vector<Argb>(g_okabeItoColors.begin(), g_okabeItoColors.end()));
}

TEST(UpSetPlot, FortyBarsAtFirstAndANoteForTheRest)
{
    // 45 sets, each holding its header only: 45 combinations of one item.
    test::Rows columns;
    for (int s = 1; s <= 45; ++s)
        columns.push_back({"S" + std::to_string(s)});
    const UpSetPlot plot = PlotOfColumns(columns);
    ASSERT_EQ(plot.bars.size(), std::size_t(kDefaultUpSetBars));
    EXPECT_EQ(plot.leftOut, 5);
    EXPECT_EQ(plot.bars.back().mask, SetMask{1} << 39);  // ties go by set order

    const std::vector<std::u16string> texts = TextsOf(Drawn(plot));
    EXPECT_EQ(texts.back(), u"+ 5 smaller combinations");
    EXPECT_EQ(LeftOutNote(1, true), u"+ 1 smaller combination");
    EXPECT_EQ(LeftOutNote(3, false), u"+ 3 more combinations");
    EXPECT_EQ(LeftOutNote(0, true), u"");

    const UpSetPlot all = PlotOfColumns(test::Rows(columns.begin(), columns.begin() + 40));
    EXPECT_EQ(all.bars.size(), 40u);
    EXPECT_EQ(all.leftOut, 0);
    EXPECT_EQ(TextsOf(Drawn(all)).back(), u"1");  // the last set's size, no note
}

// For a range of shapes: everything drawn lies on the white canvas, the
// canvas grows with bars and with sets up to 20 and then stays, and each
// bar's column box holds its bar, its count and its dots but no other's.
TEST(UpSetLayout, EveryPartLiesOnTheCanvasAndInItsColumn)
{
    struct Shape {
        int sets, bars;
    };
    const Shape shapes[] = {{1, 1}, {2, 3}, {3, 7}, {7, 40}, {20, 40}, {21, 40}, {64, 40}};
    for (const bool axes : {false, true}) {
    std::optional<RectI> twentySets;
    for (const Shape shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.sets << " sets, " << shape.bars << " bars" << (axes ? ", axes" : ""));
        std::vector<UpSetBar> bars;
        for (int i = 0; i < shape.bars; ++i)
            bars.push_back(UpSetBar{(SetMask{1} << (i % shape.sets)) | 1u, 100000 - 2400 * i});
        UpSetPlot plot = PlotOf(shape.sets, bars, shape.bars == 40 ? 7 : 0);
        plot.axes = axes;
        const UpSetLayout layout = LayOutUpSetPlot(plot);
        const std::vector<DrawOp> ops = Drawn(plot);

        InkBounds ink;
        for (const DrawOp& op : ops)
            ink.add(inkExtent(op));
        const InkBounds::Inclusive drawn = ink.pixels();
        EXPECT_EQ(drawn.left, 0);
        EXPECT_EQ(drawn.top, 0);
        EXPECT_EQ(drawn.right, layout.canvas.width - 1);
        EXPECT_EQ(drawn.bottom, layout.canvas.height - 1);

        const float canvasWidth = float(layout.canvas.width);
        for (const DrawOp& op : ops)
            if (const auto* t = std::get_if<op::Text>(&op)) {
                const TextLayout lines = layoutText(t->text, t->font, t->box, t->format);
                // Only the scales' titles may wrap, and never past their boxes.
                const bool title = t->text == IntersectionSizeTitle() || t->text == SetSizeTitle();
                ASSERT_TRUE(lines.lines.size() == 1u || (title && !lines.lines.empty()))
                    << "one line each: " << QString::fromStdU16String(t->text).toStdString();
                for (const auto& line : lines.lines)
                    EXPECT_LE(line.width, t->box.width);
                EXPECT_LE(t->box.x + t->box.width, canvasWidth);
                EXPECT_GE(t->box.x, 0.0f);
            }

        for (std::size_t i = 0; i < layout.columns.size(); ++i) {
            const RectF column = layout.columns[i];
            const auto inside = [&](float x) { return x >= column.x && x <= column.x + column.width; };
            const RectI bar = layout.bars[i];
            EXPECT_TRUE(inside(float(bar.x)) && inside(float(bar.x + bar.width)));
            EXPECT_TRUE(inside(float(layout.columnCentres[i] - layout.dotRadius)) &&
                        inside(float(layout.columnCentres[i] + layout.dotRadius)));
            EXPECT_LE(column.y, layout.countBoxes[i].y);
            EXPECT_GE(column.y + column.height, float(layout.rowCentres.back() + layout.dotRadius));
            if (i > 0) {
                EXPECT_GE(column.x, layout.columns[i - 1].x + layout.columns[i - 1].width);
            }
        }
        if (shape.sets == 20)
            twentySets = layout.canvas;
        if (shape.sets > 20 && twentySets) {
            EXPECT_EQ(layout.canvas.height, twentySets->height) << "rows share the height of 20";
        }
    }
    }
}

TEST(UpSetLayout, LongNamesAreCutWithAnEllipsis)
{
    UpSetPlot plot = PlotOf(2, {{1, 3}, {2, 1}});
    plot.setNames[0] = std::string(80, 'W') + "\nsecond line";
    plot.setNames[1] = "Short";
    const UpSetLayout layout = LayOutUpSetPlot(plot);
    ASSERT_EQ(layout.names.size(), 2u);
    EXPECT_EQ(layout.names[0].back(), u'\u2026');
    EXPECT_EQ(layout.names[0].find(u'\n'), std::u16string::npos);
    Font font = LabelFont();
    font.sizePx = layout.nameFontPx;
    EXPECT_LE(TextMeasure(font).width(layout.names[0]), kUpSetMaxNameWidth);
    EXPECT_EQ(layout.names[1], u"Short");
    EXPECT_EQ(FitWithEllipsis(u"", font, 10), u"");
}

TEST(UpSetLayout, BarHeightsAreProportionalAndNeverVanish)
{
    EXPECT_EQ(UpSetBarHeight(10, 10), kUpSetBarsHeight);
    EXPECT_EQ(UpSetBarHeight(5, 10), kUpSetBarsHeight / 2);
    EXPECT_EQ(UpSetBarHeight(1, 1000000), 1);
    EXPECT_EQ(UpSetBarHeight(0, 10), 0);
}

// The recording holds what was drawn (EMF+ records read back) and is framed
// by the white canvas, so the picture's size does not depend on the ink.
TEST(UpSetPlot, RecordingReadsBackFramedByTheCanvas)
{
    const UpSetPlot plot = PlotOfColumns({{"Genes A", "x", "y"}, {"Genes B", "y", "z"}, {"Genes C", "z"}});
    const Metafile picture = RecordUpSetMetafile(plot);
    ASSERT_FALSE(picture.isNull());
    const UpSetLayout layout = LayOutUpSetPlot(plot);
    EXPECT_EQ(picture.bounds(), layout.canvas);

    std::string error;
    const std::optional<ParsedMetafile> parsed = parseMetafile(picture.bytes(), &error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_TRUE(parsed->fromEmfPlus);
    const std::vector<DrawOp> drawn = Drawn(plot);
    const auto shapes = [](const std::vector<DrawOp>& ops) {
        std::vector<DrawOp> out;
        for (const DrawOp& op : ops)
            if (!std::holds_alternative<op::Text>(op))
                out.push_back(op);
        return out;
    };
    EXPECT_EQ(shapes(parsed->ops), shapes(drawn));
    EXPECT_EQ(TextsOf(parsed->ops), TextsOf(drawn));

    EXPECT_TRUE(RecordUpSetMetafile(UpSetPlot{}).isNull());
    EXPECT_TRUE(Drawn(UpSetPlot{}).empty());
}

}  // namespace
}  // namespace quorv
