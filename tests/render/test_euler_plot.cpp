// The Euler view's geometry and picture: region polygons whose areas follow
// the shapes', label points inside their regions, opaque fills light enough
// for black labels, the notes on what the fit cannot show, the same bytes
// for the same plot, and rotated ellipses as curves in the EMF fallback.
#include "render/euler/euler_plot.h"
#include "render/euler/euler_regions.h"

#include "platform/metafile/metafile_reader.h"
#include "render/diagram/diagram_recorder.h"
#include "model/settings.h"
#include "render/set_outlines.h"
#include "tests/metafile/metafile_fixtures.h"
#include "tests/render/diagram_input.h"
#include "tests/render/op_collector.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>

namespace quorv {
namespace {

constexpr double kPi = std::numbers::pi;

// Which shapes hold the point: bit k for shape k.
int MaskAt(const std::vector<EulerEllipse>& shapes, double x, double y)
{
    // Shapes 0 and 2 together give 1 + 4 = 5, the same numbering that region masks, areas and
    // counts use as their index.
    int mask = 0;
    for (std::size_t k = 0; k < shapes.size(); ++k) {
        const EulerEllipse& e = shapes[k];
        // Turns the point back by the ellipse's angle into its own axes and divides by the half
        // axes, so that the ellipse becomes the unit circle. For a circle of radius 60 at (700,
        // 475), the point (730, 475) gives u = 0.5, v = 0 and lies inside. A point exactly on the
        // curve counts as outside.
        const double c = std::cos(e.angle), s = std::sin(e.angle);
        const double u = (c * (x - e.x) + s * (y - e.y)) / e.a, v = (-s * (x - e.x) + c * (y - e.y)) / e.b;
        if (u * u + v * v < 1)
            mask |= 1 << k;
    }
    return mask;
}

// Area shared by two circles of radii r1, r2 whose centres are d apart.
double Lens(double r1, double r2, double d)
{
    // Circles that only touch share nothing: 320 = 200 + 120 already gives 0.
    if (d >= r1 + r2)
        return 0;
    // The smaller circle lies wholly in the larger, so the shared area is its full disc. This also
    // catches d = 0, which would divide by zero below.
    if (d <= std::fabs(r1 - r2))
        return kPi * std::min(r1, r2) * std::min(r1, r2);
    // Each angle is half of what the common chord spans from that circle's centre, and each term
    // of the sum is the segment cut off by the chord. With r1 = r2 = d = 200 both angles are
    // acos(0.5), or 60 degrees, and the lens is 2 * 200^2 * (1.0472 - 0.4330), about 49135.
    const double a1 = std::acos((d * d + r1 * r1 - r2 * r2) / (2 * d * r1));
    const double a2 = std::acos((d * d + r2 * r2 - r1 * r1) / (2 * d * r2));
    return r1 * r1 * (a1 - std::sin(2 * a1) / 2) + r2 * r2 * (a2 - std::sin(2 * a2) / 2);
}

std::vector<double> PolygonAreas(const std::vector<EulerRegionShape>& regions, int setCount)
{
    // One slot per mask, slot 0 being the outside. A mask for which no region comes back keeps 0,
    // so an empty region can be compared like any other.
    std::vector<double> areas(std::size_t{1} << setCount, 0.0);
    for (const EulerRegionShape& r : regions)
        areas[static_cast<std::size_t>(r.mask)] += r.polygonArea;
    return areas;
}

TEST(EulerRegions, TwoCirclesGiveTheExactLensAndCrescents)
{
    struct Case {
        const char* name;
        double r1, r2, d;
    } const cases[] = {
        {"apart", 200, 120, 400},
        {"touching from outside", 200, 120, 320},
        {"half overlapping", 200, 200, 200},
        {"a small one across the edge", 250, 60, 230},
        {"touching from inside", 200, 120, 80},
        {"nested", 300, 100, 50},
        {"concentric", 300, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<EulerEllipse> shapes{{700, 475, c.r1, c.r1, 0}, {700 + c.d, 475, c.r2, c.r2, 0}};
        const std::vector<double> areas = PolygonAreas(EulerRegionShapes(shapes), 2);
        const double both = Lens(c.r1, c.r2, c.d);
        // A thousandth of the first circle's area, as polygons only approximate the curves: about
        // 126 square units for a radius of 200.
        const double tolerance = 1e-3 * kPi * c.r1 * c.r1;
        // Index 3 has both bits set and is the lens; 1 and 2 are what each disc has left without
        // it. In the nested case the second disc lies wholly in the lens, so areas[2] is expected
        // to be 0.
        EXPECT_NEAR(areas[3], both, tolerance);
        EXPECT_NEAR(areas[1], kPi * c.r1 * c.r1 - both, tolerance);
        EXPECT_NEAR(areas[2], kPi * c.r2 * c.r2 - both, tolerance);
    }
}

TEST(EulerRegions, RotatedEllipsesMatchTheFitsExactAreas)
{
    // The second layout has one ellipse inside another and a third apart from both, so several
    // masks have no area at all. The third adds a fourth shape and a quarter turn.
    const std::vector<std::vector<EulerEllipse>> layouts = {
        {{600, 450, 260, 140, 0.4}, {760, 500, 220, 160, -0.9}, {680, 600, 180, 90, 1.3}},
        {{700, 475, 300, 200, 0.2}, {720, 470, 120, 60, 2.0}, {1200, 475, 100, 40, 0.7}},
        {{500, 500, 200, 100, 0}, {650, 500, 200, 100, kPi / 2}, {575, 420, 150, 150, 0}, {575, 580, 90, 200, 0.3}},
    };
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "layout " << i);
        const std::vector<EulerEllipse>& shapes = layouts[i];
        const int n = static_cast<int>(shapes.size());
        const std::vector<double> exact = EulerRegionAreas(shapes);
        const std::vector<double> polygons = PolygonAreas(EulerRegionShapes(shapes), n);
        double total = 0;
        // Starts at mask 1 to leave out the outside. The tolerance is a share of this union and
        // not of each region, since a share of an empty region would allow no error at all.
        for (int m = 1; m < (1 << n); ++m)
            total += exact[static_cast<std::size_t>(m)];
        for (int m = 1; m < (1 << n); ++m)
            EXPECT_NEAR(polygons[static_cast<std::size_t>(m)], exact[static_cast<std::size_t>(m)], 2e-3 * total)
                << "mask " << m;
    }
}

TEST(EulerRegions, LabelsSitInsideTheirRegionsAndRegionsRiseBySetCount)
{
    const std::vector<EulerEllipse> shapes{
        {600, 450, 260, 140, 0.4}, {760, 500, 220, 160, -0.9}, {680, 600, 180, 90, 1.3}, {700, 475, 60, 60, 0}};
    const std::vector<EulerRegionShape> regions = EulerRegionShapes(shapes);
    ASSERT_FALSE(regions.empty());
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const EulerRegionShape& r = regions[i];
        SCOPED_TRACE(testing::Message() << "mask " << r.mask);
        EXPECT_GT(r.labelRadius, 0.0f);
        // The masks must be equal, not merely overlap: a label centre that also falls into one
        // more shape belongs to a different region.
        EXPECT_EQ(MaskAt(shapes, r.labelCentre.x, r.labelCentre.y), r.mask);
        // The whole label square lies in the region: its corners do (a
        // unit in, for the polygons' own distance from the curves).
        const RectF square = LabelSquare(r);
        const float left = square.x + 1, top = square.y + 1;
        const float right = square.x + square.width - 1, bottom = square.y + square.height - 1;
        for (const auto& [x, y] : std::initializer_list<std::pair<float, float>>{{left, top}, {right, top}, {left, bottom}, {right, bottom}})
            EXPECT_EQ(MaskAt(shapes, x, y), r.mask);
        if (i > 0) {
            // Regions are ordered by the number of sets and then by mask, so mask 8 (one set)
            // comes before mask 3 (two sets). The strict comparison also rules out the same mask
            // twice. The casts are needed because std::popcount accepts unsigned types only.
            const int before = std::popcount(unsigned(regions[i - 1].mask)), here = std::popcount(unsigned(r.mask));
            EXPECT_TRUE(before < here || (before == here && regions[i - 1].mask < r.mask));
        }
    }
}

TEST(EulerRegions, ShapesFillTheFrameKeepingTheirProportions)
{
    const std::vector<EulerEllipse> fitted{{0, 0, 2, 1, 0}, {3, 0, 1, 1, 0}};
    const RectF frame{100, 50, 800, 800};
    // Receives the factor from fitted units to frame units. The width allows 800 / 6, about 133.3,
    // and the height 800 / 2 = 400; the smaller must win, or the shapes would run out of the frame
    // sideways.
    double scale = 0;
    const std::vector<EulerEllipse> placed = PlaceShapes(fitted, frame, &scale);
    // Together 6 wide and 2 high: the width fills the frame, centred in its height.
    EXPECT_DOUBLE_EQ(scale, 800.0 / 6);
    // The left edge lands on the frame's x of 100 and the right edge on 100 + 800 = 900. The
    // vertical middle is 50 + 800 / 2 = 450.
    EXPECT_NEAR(placed[0].x - placed[0].a, 100, 1e-9);
    EXPECT_NEAR(placed[1].x + placed[1].a, 900, 1e-9);
    EXPECT_NEAR(placed[0].y, 450, 1e-9);
    // One factor serves both shapes, so the half axes 1 and 2 keep their ratio of 0.5.
    EXPECT_NEAR(placed[1].a / placed[0].a, 0.5, 1e-12);
}

TEST(EulerRegions, ACurveFollowsItsRotatedEllipse)
{
    const EulerEllipse e{640, 380, 300, 120, 0.7};
    const std::vector<PointF> curve = EllipseCurve(e);
    // A chain of cubic Béziers holds a start point and three more points per segment: 13 points
    // are four segments, and any valid size leaves no remainder here.
    ASSERT_GE(curve.size(), 13u);
    ASSERT_EQ((curve.size() - 1) % 3, 0u);
    // The last point repeats the first, which closes the curve. The slack covers the rounding of
    // float coordinates.
    EXPECT_NEAR(curve.front().x, curve.back().x, 1e-3);
    EXPECT_NEAR(curve.front().y, curve.back().y, 1e-3);
    const double c = std::cos(e.angle), s = std::sin(e.angle);
    // Every third point lies on the curve; the two between are control points, which lie off the
    // ellipse and would fail. A relative slack of 0.05 / 300 is 0.05 units along the long axis and
    // 0.02 along the short one.
    for (std::size_t i = 0; i < curve.size(); i += 3) {
        const double u = c * (curve[i].x - e.x) + s * (curve[i].y - e.y);
        const double v = -s * (curve[i].x - e.x) + c * (curve[i].y - e.y);
        EXPECT_NEAR(std::hypot(u / e.a, v / e.b), 1.0, 0.05 / e.a) << "point " << i;
    }
}

TEST(EulerFills, EveryMixIsOpaqueAndReadsWellUnderBlack)
{
    // Undoes the sRGB transfer curve, because luminance is a weighted sum of linear channel
    // values, not of the stored bytes.
    const auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // Masks 1 to 63 are all the combinations of six sets; 0 would be the outside.
    for (int mask = 1; mask < 64; ++mask) {
        const Argb c = RegionFillColor(mask);
        EXPECT_EQ(c >> 24, 0xFFu) << "mask " << mask;
        // The check below is the contrast ratio against black, whose luminance is 0. For
        // 0xFFFF9999 the channel 0x99 is about 0.319 when linear, the luminance about 0.463 and
        // the ratio about 10.3, above the required 7.
        const double luminance =
            0.2126 * linear(c >> 16 & 0xFF) + 0.7152 * linear(c >> 8 & 0xFF) + 0.0722 * linear(c & 0xFF);
        EXPECT_GE((luminance + 0.05) / 0.05, 7.0) << "mask " << mask;
    }
    // Each set alone keeps its own hue: its strongest channel stays strongest.
    EXPECT_EQ(RegionFillColor(1), 0xFFFF9999u);
    EXPECT_EQ(RegionFillColor(2), 0xFF9999FFu);
}

// A plot of the given shapes and counts, without a fit.
EulerPlot PlotOf(std::vector<EulerEllipse> shapes, std::vector<int> counts)
{
    EulerPlot plot;
    plot.setCount = static_cast<int>(shapes.size());
    // Names run A, B, C and totals 10, 20, 30. The totals are fillers and not sums of the counts,
    // so a test must not expect the two to agree.
    for (int j = 1; j <= plot.setCount; ++j) {
        plot.setNames.push_back(std::string(1, char('A' + j - 1)));
        plot.setTotals.push_back(10 * j);
    }
    // counts is indexed by mask, so the caller has to pass 2^n entries, with entry 0 for the
    // outside.
    plot.counts = std::move(counts);
    plot.fit.setCount = plot.setCount;
    plot.fit.shapes = std::move(shapes);
    // Must follow the move above and read plot.fit.shapes, since the parameter no longer holds the
    // shapes by then. The set count was taken from it earlier for the same reason.
    plot.fit.areas = EulerRegionAreas(plot.fit.shapes);
    return plot;
}

TEST(EulerNotes, NameRegionsTheFitCannotShowAsCounted)
{
    // A and B overlap, C lies apart from both; in picture units, so every
    // region they make can be seen.
    const std::vector<EulerEllipse> shapes{{0, 0, 100, 100, 0}, {100, 0, 100, 100, 0}, {500, 0, 100, 100, 0}};
    // A and B have their centres 100 apart and C starts at x = 400, so masks 1, 2, 3 and 4 have
    // area while 5, 6 and 7 have none.
    const std::vector<double> areas = EulerRegionAreas(shapes);
    const struct {
        // Indexed by mask. Items in a mask without area, such as counts[5] = 3, belong under "Not
        // shown"; a zero in a mask with area, such as counts[3] = 0, belongs under "Drawn without
        // items". The last row needs both lines, and its 1204 also checks the thousands separator.
        std::vector<int> counts;
        std::u16string note;
    } rows[] = {
        {{0, 5, 5, 4, 5, 0, 0, 0}, u""},
        {{0, 5, 5, 4, 5, 3, 0, 1}, u"Not shown: A \u2229 C (3 items), A \u2229 B \u2229 C (1 item)"},
        {{0, 5, 5, 0, 5, 0, 0, 0}, u"Drawn without items: A \u2229 B"},
        {{0, 5, 5, 0, 5, 0, 1204, 0}, u"Not shown: B \u2229 C (1,204 items)\nDrawn without items: A \u2229 B"},
    };
    for (const auto& row : rows) {
        const EulerPlot plot = PlotOf(shapes, row.counts);
        EXPECT_EQ(HiddenRegionsNote(plot, areas), row.note);
    }
}

using EulerRecording = testing::Test;

TEST_F(EulerRecording, TheSamePlotGivesTheSameBytes)
{
    const std::vector<int> counts{0, 120, 80, 30, 60, 10, 15, 5};
    for (const int mode : {DisplayTotalNumber, DisplayText, DisplaySequenceNumber}) {
        for (const bool names : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << (names ? ", legend" : ""));
            // The plot is made twice from the same input, so the fit has to repeat itself as well
            // as the recording. A random start that differs between runs, or a time written into
            // the records, would show up in the byte comparison.
            const EulerPlot first = MakeEulerPlot({"A", "B", "C"}, {165, 110, 85}, counts, EulerShape::Ellipse);
            const EulerPlot second = MakeEulerPlot({"A", "B", "C"}, {165, 110, 85}, counts, EulerShape::Ellipse);
            const Metafile a = RecordEulerMetafile(first, test::LookOf(mode, names));
            const Metafile b = RecordEulerMetafile(second, test::LookOf(mode, names));
            ASSERT_FALSE(a.isNull());
            EXPECT_TRUE(std::ranges::equal(a.bytes(), b.bytes()));
        }
    }
}

TEST_F(EulerRecording, FillsTheDiagramsFrameWithOpaqueRegionsUnderTheOutlines)
{
    // Three circles on a triangle: all seven regions, each well inside the picture.
    const EulerPlot plot = PlotOf({{0, 0, 1, 1, 0}, {1, 0, 1, 1, 0}, {0.5, 0.866, 1, 1, 0}}, {0, 50, 40, 20, 30, 10, 12, 6});
    const Metafile picture = RecordEulerMetafile(plot, test::LookOf(DisplayTotalNumber, false));
    ASSERT_FALSE(picture.isNull());
    // The diagram's own frame, whatever the shapes.
    const Metafile diagram = test::RecordEmptyDiagram(3, DisplayTotalNumber);
    EXPECT_EQ(picture.bounds(), diagram.bounds());

    // The same plot is drawn once more into a collector, where the kind and order of the ops can
    // be seen directly.
    test::OpCollector ops;
    Graphics graphics(ops);
    DrawEulerPlot(graphics, plot, test::LookOf(DisplayTotalNumber, false));
    const auto fills = ops.only<op::FillPolygon>();
    const auto outlines = ops.only<op::Beziers>();
    ASSERT_EQ(outlines.size(), 3u);
    // A lower bound, so a region may be made of more than one polygon.
    EXPECT_GE(fills.size(), 7u);
    for (const op::FillPolygon& f : fills)
        EXPECT_EQ(f.color >> 24, 0xFFu);
    // Outlines come in set order, each in the colour of its own set.
    for (std::size_t k = 0; k < outlines.size(); ++k)
        EXPECT_EQ(outlines[k].pen, (Pen{g_setOutlineColors[k], kEulerOutlineWidth}));
    // Every fill comes before the first outline.
    std::size_t lastFill = 0, firstOutline = ops.ops.size();
    // Takes the largest index of a fill and the smallest of an outline, so a single fill painted
    // late, over part of an outline, is enough to fail the check.
    for (std::size_t i = 0; i < ops.ops.size(); ++i) {
        if (std::holds_alternative<op::FillPolygon>(ops.ops[i]))
            lastFill = i;
        if (std::holds_alternative<op::Beziers>(ops.ops[i]))
            firstOutline = std::min(firstOutline, i);
    }
    EXPECT_LT(lastFill, firstOutline);
    // One count per region, and the figures under the picture.
    const auto texts = ops.only<op::Text>();
    // The seven non-zero counts passed to PlotOf, each of which must be the whole text of some op.
    for (const char16_t* label : {u"50", u"40", u"20", u"30", u"10", u"12", u"6"})
        EXPECT_TRUE(std::ranges::any_of(texts, [&](const op::Text& t) { return t.text == label; })) << "label";
    // Only the start of the text is compared, because the figure after it depends on the fit.
    EXPECT_TRUE(std::ranges::any_of(texts, [](const op::Text& t) { return t.text.starts_with(u"diagError "); }));
}

// Without EMF+, a rotated ellipse is a Bézier curve on the ellipse, as the
// diagram's arcs are; no reader has to guess a rotated EMR_ELLIPSE.
TEST_F(EulerRecording, EmfFallbackDrawsRotatedEllipsesAsCurvesOnThem)
{
    const EulerPlot plot = PlotOf({{0, 0, 3, 1, 0.6}, {2, 0.5, 2, 1.2, -0.3}}, {0, 30, 20, 10});
    // The layout is made here and handed to the recorder because the check below needs the shapes
    // as placed in the picture; those in the plot are still in the fit's own units.
    const EulerLayout layout = LayOutEulerPlot(plot, test::LookOf(DisplayTotalNumber, false));
    const Metafile dual = RecordEulerMetafile(plot, layout, test::LookOf(DisplayTotalNumber, false));
    const std::optional<ParsedMetafile> plain = parseMetafile(test::withoutEmfPlus(dual.bytes()));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->fromEmfPlus);
    std::vector<op::Beziers> curves;
    int polygons = 0;
    for (const DrawOp& op : plain->ops) {
        if (const auto* b = std::get_if<op::Beziers>(&op))
            curves.push_back(*b);
        polygons += std::holds_alternative<op::FillPolygon>(op) ? 1 : 0;
        EXPECT_FALSE(std::holds_alternative<op::Ellipse>(op));
    }
    // Two overlapping sets make three regions, masks 1, 2 and 3, with at least one polygon each.
    EXPECT_GE(polygons, 3);
    // Stops the test on a wrong number, since k indexes the layout's shapes as well as the curves.
    ASSERT_EQ(curves.size(), 2u);
    for (std::size_t k = 0; k < curves.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "set " << k + 1);
        const EulerEllipse& e = layout.geometry.shapes[k];
        EXPECT_EQ(curves[k].pen.color, g_setOutlineColors[k]);
        EXPECT_NEAR(curves[k].pen.width, kEulerOutlineWidth, 1e-3);
        const double c = std::cos(e.angle), s = std::sin(e.angle);
        // Steps over the control points again, as only every third point lies on the curve. The
        // slack is divided by the shorter half axis because that is where a tenth of a unit
        // changes the normalised radius most: with a half axis of 100 it is 0.001.
        for (std::size_t i = 0; i < curves[k].points.size(); i += 3) {
            const PointF p = curves[k].points[i];
            const double u = c * (p.x - e.x) + s * (p.y - e.y), v = -s * (p.x - e.x) + c * (p.y - e.y);
            // Within a tenth of a unit of the ellipse (sixteenths and the curve's own error).
            EXPECT_NEAR(std::hypot(u / e.a, v / e.b), 1.0, 0.1 / std::min(e.a, e.b)) << "point " << i;
        }
    }
}

TEST_F(EulerRecording, OneSetIsOneShapeWithItsNameAndNoLabel)
{
    // This plot goes through the real fit, unlike those from PlotOf, and so covers fitting a
    // single set too.
    const EulerPlot plot = MakeEulerPlot({"Only"}, {7}, {0, 7}, EulerShape::Ellipse);
    test::OpCollector ops;
    Graphics graphics(ops);
    DrawEulerPlot(graphics, plot, test::LookOf(DisplayTotalNumber, false));
    EXPECT_EQ(ops.only<op::Beziers>().size(), 1u);
    const auto texts = ops.only<op::Text>();
    EXPECT_TRUE(std::ranges::any_of(texts, [](const op::Text& t) { return t.text == u"Only"; }));
    // Compares whole texts, so a 7 inside a longer text, such as a line of figures, does not count
    // as a label.
    EXPECT_FALSE(std::ranges::any_of(texts, [](const op::Text& t) { return t.text == u"7"; }));
}

}  // namespace
}  // namespace quorv
