// Recording -> bytes -> reader: the operations come back, and the header
// describes the file (bounds and frame of the ink, sizes and counts).
#include "metafile_fixtures.h"

#include "platform/metafile/emf_constants.h"
#include "platform/metafile/emf_writer.h"
#include "platform/metafile/metafile_reader.h"
#include "platform/metafile/metafile_recorder.h"
#include "surface/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>

namespace quorv {
namespace {

using namespace quorv::test;

// A file that does not parse is reported with the reader's message, and an empty result is
// returned so that callers need no check of their own; their later expectations then fail as well.
ParsedMetafile parse(std::span<const std::uint8_t> bytes)
{
    std::string error;
    std::optional<ParsedMetafile> parsed = parseMetafile(bytes, &error);
    if (!parsed)
        ADD_FAILURE() << error;
    return parsed.value_or(ParsedMetafile{});
}

// One operation and what a reader should get from its file. There are two answers because a
// recording holds the drawing twice, and the plain EMF records cannot express all that the EMF+
// ones can; smoothing, for one, leaves nothing in them.
struct RoundTrip {
    const char* name;
    DrawOp drawn;
    std::vector<DrawOp> fromEmfPlus;     // what the EMF+ records give back
    std::vector<DrawOp> fromFallback;    // what the EMF records alone give back
};

std::vector<RoundTrip> roundTrips()
{
    const Pen red{0xFFFF0000, 10};
    // Exercises what the fallback loses: alpha is dropped and the width rounded, so this pen comes
    // back from the EMF records as 0xFF123456 with width 4.
    const Pen translucent{0x80123456, 3.5f};
    const op::Text centred{u"Centred", kLabelFont, RectF{100, 50, 200, 80}, kCentred, 0xFF000000};
    const std::u16string longText = u"APPLE BANANA CHERRY DATE ELDERBERRY FIG ";
    const op::Text wrapped{longText, kLabelFont, RectF{100, 50, 150, 200}, kCentred, 0xFF202080};
    // Each laid-out line is written as its own string, and the reader joins them again with
    // newlines. The expected text is therefore built from the same layout, not spelled out, and
    // follows wherever the font makes the lines break.
    op::Text rejoined = wrapped;
    rejoined.text.clear();
    for (const TextLine& line : layoutText(wrapped.text, wrapped.font, wrapped.box, wrapped.format).lines)
        rejoined.text += (rejoined.text.empty() ? u"" : u"\n") + line.text;
    const op::Text blankLine{u"A\n\nB", kLabelFont, RectF{0, 0, 100, 120}, kCentred, 0xFF000000};
    // A curve holds its start and then three points for each cubic segment, so these 7 points are
    // two segments. Points such as 61.3 lie between sixteenths and come back as the nearest one,
    // 61.3125.
    const op::Beziers curve{red, {{0, 0}, {10, 20.5f}, {30.25f, 20}, {40, 0}, {50, -20}, {61.3f, -20}, {70, 0.7f}}};
    op::Text blankLineBack = blankLine;
    blankLineBack.text = u"A\n \nB";
    // 10.3 is 164.8 sixteenths, so it is written as 165 and comes back as 10.3125, inside the
    // tolerance of 1/32.
    const op::FillPolygon polygon{0xFFA0C8FF, {{10.3f, 20.7f}, {300.125f, 25}, {280, 410.9f}, {-15.5f, 300}}};
    // In sixteenths 3000 becomes 48000, beyond the 32767 a signed 16-bit coordinate can hold, so
    // this polygon cannot use the compact record.
    const op::FillPolygon widePolygon{0xFF99FF99, {{-3000, 0}, {3000, 0.5f}, {0, 2500.25f}}};
    return {
        {"smoothing", op::SetSmoothing{SmoothingMode::HighQuality}, {op::SetSmoothing{SmoothingMode::HighQuality}}, {}},
        {"filled rectangle", op::FillRect{0xFFFFD070, RectI{10, 20, 30, 40}},
         {op::FillRect{0xFFFFD070, RectI{10, 20, 30, 40}}}, {op::FillRect{0xFFFFD070, RectI{10, 20, 30, 40}}}},
        {"line", op::Line{red, {700, -9}, {700, 959}}, {op::Line{red, {700, -9}, {700, 959}}},
         {op::Line{red, {700, -9}, {700, 959}}}},
        {"line beyond 16-bit coordinates", op::Line{red, {-40000, 5}, {40000, 5}},
         {op::Line{red, {-40000, 5}, {40000, 5}}}, {op::Line{red, {-40000, 5}, {40000, 5}}}},
        {"translucent thin pen keeps colour and width in EMF+", op::Line{translucent, {0, 0}, {10, 10}},
         {op::Line{translucent, {0, 0}, {10, 10}}}, {op::Line{Pen{0xFF123456, 4}, {0, 0}, {10, 10}}}},
        // Arcs come back from the EMF records as curves that follow them
        // (see expectSameOps), in their own direction.
        {"clockwise arc", op::Arc{red, RectF{0, 0, 200, 200}, 30, 120},
         {op::Arc{red, RectF{0, 0, 200, 200}, 30, 120}}, {op::Arc{red, RectF{0, 0, 200, 200}, 30, 120}}},
        {"counter-clockwise arc", op::Arc{red, RectF{0, 0, 200, 200}, 30, -120},
         {op::Arc{red, RectF{0, 0, 200, 200}, 30, -120}}, {op::Arc{red, RectF{0, 0, 200, 200}, 30, -120}}},
        {"arc off the unit grid", op::Arc{red, RectF{-320.5f, 95.3f, 225.65f, 225.65f}, -113.12f, 226},
         {op::Arc{red, RectF{-320.5f, 95.3f, 225.65f, 225.65f}, -113.12f, 226}},
         {op::Arc{red, RectF{-320.5f, 95.3f, 225.65f, 225.65f}, -113.12f, 226}}},
        {"whole turn", op::Arc{red, RectF{10, 10, 527, 527}, 45, 360}, {op::Arc{red, RectF{10, 10, 527, 527}, 45, 360}},
         {op::Arc{red, RectF{10, 10, 527, 527}, 45, 360}}},
        {"arc too large for 16-bit points", op::Arc{red, RectF{-5000, -5000, 10000, 10000}, 0, 90},
         {op::Arc{red, RectF{-5000, -5000, 10000, 10000}, 0, 90}},
         {op::Arc{red, RectF{-5000, -5000, 10000, 10000}, 0, 90}}},
        {"curve", curve, {curve}, {curve}},
        {"filled polygon off the unit grid", polygon, {polygon}, {polygon}},
        {"filled polygon too large for 16-bit sixteenths", widePolygon, {widePolygon}, {widePolygon}},
        {"ellipse", op::Ellipse{red, RectI{5, 6, 70, 80}}, {op::Ellipse{red, RectI{5, 6, 70, 80}}},
         {op::Ellipse{red, RectI{5, 6, 70, 80}}}},
        {"filled ellipse", op::FillEllipse{0xFF32CD32, RectI{5, 6, 20, 20}}, {op::FillEllipse{0xFF32CD32, RectI{5, 6, 20, 20}}},
         {op::FillEllipse{0xFF32CD32, RectI{5, 6, 20, 20}}}},
        {"one-line string", centred, {centred}, {centred}},
        {"wrapped string comes back line by line", wrapped, {rejoined}, {rejoined}},
        // A blank line comes back as a space, which lays out the same: no line is lost.
        {"blank line between two lines", blankLine, {blankLineBack}, {blankLineBack}},
    };
}

// Compares two lists pairwise, with a tolerance that depends on the kind of operation, because
// some kinds are rounded when written. An arc may be matched by a curve, but a wanted curve never
// by an arc. The function must return void for the ASSERT inside it, and that ASSERT ends this
// call but not the calling test.
void expectSameOps(const std::vector<DrawOp>& got, const std::vector<DrawOp>& want, const char* name)
{
    // The loop indexes both lists by the same counter, so unequal lengths have to stop here.
    ASSERT_EQ(got.size(), want.size()) << name;
    for (std::size_t i = 0; i < got.size(); ++i) {
        const auto* gotArc = std::get_if<op::Arc>(&got[i]);
        const auto* wantArc = std::get_if<op::Arc>(&want[i]);
        const auto* gotCurve = std::get_if<op::Beziers>(&got[i]);
        const auto* wantCurve = std::get_if<op::Beziers>(&want[i]);
        if (gotCurve && wantArc) {
            // The EMF records hold an arc as cubic segments of at most 90
            // degrees, within a tenth of a unit of it.
            EXPECT_EQ(gotCurve->pen, wantArc->pen) << name;
            EXPECT_LE(distanceFromArc(*gotCurve, *wantArc), 0.1) << name;
            // A curve of n segments has 3n + 1 points. A 120-degree arc needs at least 7 points:
            // two segments cover up to 180 degrees, while one would cover 90 and fail.
            const std::size_t segments = (gotCurve->points.size() - 1) / 3;
            EXPECT_GE(segments * 90, std::fabs(std::clamp(wantArc->sweepAngle, -360.0f, 360.0f))) << name;
        } else if (gotCurve && wantCurve && gotCurve->points.size() == wantCurve->points.size()) {
            // Points are written in sixteenths of a unit.
            EXPECT_EQ(gotCurve->pen, wantCurve->pen) << name;
            // 1/32 is half a sixteenth, the most that rounding to the nearest sixteenth can move a
            // coordinate.
            for (std::size_t k = 0; k < gotCurve->points.size(); ++k) {
                EXPECT_NEAR(gotCurve->points[k].x, wantCurve->points[k].x, 1.0 / 32) << name << " point " << k;
                EXPECT_NEAR(gotCurve->points[k].y, wantCurve->points[k].y, 1.0 / 32) << name << " point " << k;
            }
        } else if (const auto* gotPolygon = std::get_if<op::FillPolygon>(&got[i]),
                   *wantPolygon = std::get_if<op::FillPolygon>(&want[i]);
                   gotPolygon && wantPolygon && gotPolygon->points.size() == wantPolygon->points.size()) {
            // Corners too are written in sixteenths of a unit.
            EXPECT_EQ(gotPolygon->color, wantPolygon->color) << name;
            for (std::size_t k = 0; k < gotPolygon->points.size(); ++k) {
                EXPECT_NEAR(gotPolygon->points[k].x, wantPolygon->points[k].x, 1.0 / 32) << name << " corner " << k;
                EXPECT_NEAR(gotPolygon->points[k].y, wantPolygon->points[k].y, 1.0 / 32) << name << " corner " << k;
            }
        } else if (gotArc && wantArc) {
            // EMF arcs pass through integer points: angles within a hundredth of a degree.
            EXPECT_EQ(gotArc->pen, wantArc->pen) << name;
            EXPECT_EQ(gotArc->box, wantArc->box) << name;
            EXPECT_NEAR(gotArc->startAngle, wantArc->startAngle, 0.01) << name;
            EXPECT_NEAR(gotArc->sweepAngle, wantArc->sweepAngle, 0.01) << name;
        } else {
            // Other kinds must match exactly. Pairs of different kinds, and curves or polygons
            // whose point counts differ, also end up here and fail, as the variants then compare
            // unequal.
            EXPECT_TRUE(got[i] == want[i]) << name << ": operation " << i << " differs";
        }
    }
}

// The file still holds both sets of records, so this also shows that the reader prefers the EMF+
// ones and does not return the drawing twice. Each case gets a recording of its own, so that a
// failure names one operation.
TEST(MetafileRoundTrip, EmfPlusRecordsGiveBackTheOperations)
{
    for (const RoundTrip& c : roundTrips()) {
        const Metafile m = record({c.drawn});
        const ParsedMetafile parsed = parse(m.bytes());
        EXPECT_TRUE(parsed.fromEmfPlus) << c.name;
        expectSameOps(parsed.ops, c.fromEmfPlus, c.name);
    }
}

// With the EMF+ records stripped, the reader has to rebuild the operations from the EMF records,
// as a program that knows no EMF+ would.
TEST(MetafileRoundTrip, FallbackRecordsAloneGiveBackTheSameDrawing)
{
    for (const RoundTrip& c : roundTrips()) {
        // The stripped file is a vector of its own, so the temporary recording may go at the end
        // of this statement.
        const std::vector<std::uint8_t> emfOnly = withoutEmfPlus(record({c.drawn}).bytes());
        const ParsedMetafile parsed = parse(emfOnly);
        EXPECT_FALSE(parsed.fromEmfPlus) << c.name;
        expectSameOps(parsed.ops, c.fromFallback, c.name);
    }
}

// For records written by hand: a 10-unit red geometric pen, selected.
void selectRedPen(emf::EmfWriter& w)
{
    PU_EXTLOGPEN elp = extlogpen_set(U_PS_GEOMETRIC | U_PS_SOLID | U_PS_ENDCAP_FLAT, 10, U_BS_SOLID,
                                     colorref3_set(255, 0, 0), 0, 0, nullptr);
    // Creating the pen takes a number from the writer's handle table and stores it here. The
    // select record below needs that number, so the creation must come first.
    std::uint32_t pen = 0;
    w.append(extcreatepen_set(&pen, w.handles(), nullptr, 0, nullptr, elp));
    // The pen description was only input for the creation record, which holds its own copy, so it
    // is freed here.
    std::free(elp);
    w.append(selectobject_set(pen, w.handles()));
}

// Files written before arcs became curves hold EMR_ARC: counter-clockwise
// from the first radial point to the second, so it reads back clockwise.
TEST(MetafileRoundTrip, OlderArcRecordsStillPlay)
{
    struct Case {
        const char* name;
        double from, to;  // degrees of the radial points, clockwise
        op::Arc arc;
    };
    const Pen red{0xFFFF0000, 10};
    // With y pointing down, counter-clockwise means falling angles. The first case runs from 150
    // down to 30, which is the same stroke as 30 swept by +120; the second runs from 30 down to
    // -90, the same as -90 swept by +120.
    const Case cases[] = {
        {"written from a clockwise arc", 150, 30, op::Arc{red, RectF{0, 0, 200, 200}, 30, 120}},
        {"written from a counter-clockwise arc", 30, -90, op::Arc{red, RectF{0, 0, 200, 200}, -90, 120}},
    };
    for (const Case& c : cases) {
        emf::EmfWriter w;
        selectRedPen(w);
        // EMR_ARC uses only the direction of its radial points from the box's centre, here (100,
        // 100). Placing them 1000 units out keeps the rounding to whole units from turning the
        // angle noticeably: 150 degrees gives (-766, 600).
        auto radial = [](double degrees) {
            const double t = degrees * std::numbers::pi / 180;
            return U_POINTL{std::int32_t(std::lround(100 + 1000 * std::cos(t))),
                            std::int32_t(std::lround(100 + 1000 * std::sin(t)))};
        };
        w.append(U_EMRARC_set(U_RECTL{0, 0, 200, 200}, radial(c.from), radial(c.to)));
        // The bounds are inclusive edges: the box from 0 to 200 plus half the pen spans -5 to 205,
        // so the last unit inside is 204.
        const std::vector<std::uint8_t> file = withoutEmfPlus(w.finish({-5, -5, 204, 204}));
        expectSameOps(parse(file).ops, {c.arc}, c.name);
        // Reading the record correctly does not show that playing it does. The file is therefore
        // also drawn and compared with the arc drawn directly, allowing a few pixels of
        // difference.
        EXPECT_LE(differingPixels(drawDirect({c.arc}, QSize(240, 240)),
                                  drawPlayed(Metafile::fromBytes(file), QSize(240, 240))),
                  4)
            << c.name;
    }
}

// Other programs' files may set and combine world transforms; a curve
// follows the one in force, its pen width scaled along.
TEST(MetafileRoundTrip, CurvesFollowTheWorldTransform)
{
    // The first four numbers are the matrix and the last two the offset, so this maps x to 2x +
    // 100 and y to 2y + 50. The curve's start (10, 0) lands on (120, 50), and the pen's width
    // doubles from 10 to 20.
    const U_XFORM scaleAndMove{2, 0, 0, 2, 100, 50};
    const U_XFORM moveRight{1, 0, 0, 1, 5, 0};
    struct Case {
        const char* name;
        // A function rather than a ready list, so that the records are allocated when the case
        // runs and handed straight to the writer.
        std::vector<char*> (*records)(const U_XFORM&, const U_XFORM&);
        PointF first;  // where the curve's start point (10, 0) lands
        float penWidth;
    };
    const Case cases[] = {
        {"set", [](const U_XFORM& a, const U_XFORM&) { return std::vector{U_EMRSETWORLDTRANSFORM_set(a)}; },
         {120, 50}, 20},
        {"left multiply: the new one first",
         [](const U_XFORM& a, const U_XFORM& b) {
             // The move by 5 applies before the scaling: 10 becomes 15, then 2 * 15 + 100 = 130.
             return std::vector{U_EMRSETWORLDTRANSFORM_set(a), U_EMRMODIFYWORLDTRANSFORM_set(b, U_MWT_LEFTMULTIPLY)};
         },
         {130, 50}, 20},
        {"right multiply: the new one last",
         [](const U_XFORM& a, const U_XFORM& b) {
             // The move applies after the scaling: 2 * 10 + 100 = 120, then 125. The difference of
             // 5 from the left multiply is what tells the two orders apart.
             return std::vector{U_EMRSETWORLDTRANSFORM_set(a), U_EMRMODIFYWORLDTRANSFORM_set(b, U_MWT_RIGHTMULTIPLY)};
         },
         {125, 50}, 20},
        {"reset to identity",
         [](const U_XFORM& a, const U_XFORM& b) {
             // This mode resets the transform and disregards the matrix passed with it; had the
             // move been taken over, the start would lie at 15 instead of 10.
             return std::vector{U_EMRSETWORLDTRANSFORM_set(a), U_EMRMODIFYWORLDTRANSFORM_set(b, U_MWT_IDENTITY)};
         },
         {10, 0}, 10},
        {"restored with the DC",
         [](const U_XFORM& a, const U_XFORM&) {
             // -1 restores the state saved last, which undoes the transform set in between. The
             // pen was selected before the save, so it is still in force for the curve.
             return std::vector{U_EMRSAVEDC_set(), U_EMRSETWORLDTRANSFORM_set(a), U_EMRRESTOREDC_set(-1)};
         },
         {10, 0}, 10},
        {"a transform that flattens the page is refused",
         [](const U_XFORM&, const U_XFORM&) { return std::vector{U_EMRSETWORLDTRANSFORM_set(U_XFORM{0, 0, 0, 0, 9, 9})}; },
         {10, 0}, 10},
    };
    for (const Case& c : cases) {
        emf::EmfWriter w;
        // The pen is selected before any transform is set, so the expected width of 20 shows that
        // the width is scaled by the transform in force when the curve is drawn.
        selectRedPen(w);
        for (char* record : c.records(scaleAndMove, moveRight))
            w.append(record);
        const U_POINT16 points[4] = {{10, 0}, {20, 10}, {30, 10}, {40, 0}};
        w.append(U_EMRPOLYBEZIER16_set(U_RECTL{0, 0, 200, 100}, 4, points));
        const ParsedMetafile parsed = parse(withoutEmfPlus(w.finish({0, 0, 200, 100})));
        // Pen, transform and DC records change state and must not show up as operations; just the
        // curve is left.
        ASSERT_EQ(parsed.ops.size(), 1u) << c.name;
        const auto* curve = std::get_if<op::Beziers>(&parsed.ops[0]);
        ASSERT_TRUE(curve) << c.name;
        // All the numbers involved are small whole ones that floats hold exactly, so exact
        // comparison is right here.
        EXPECT_EQ(curve->points.front(), c.first) << c.name;
        EXPECT_EQ(curve->pen.width, c.penWidth) << c.name;
    }
}

// The two texts side by side matter most: the reader joins the lines of one wrapped string, and
// must not join neighbouring strings that share font, format and colour.
TEST(MetafileRoundTrip, SeveralOperationsKeepTheirOrder)
{
    const std::vector<DrawOp> ops = {
        op::SetSmoothing{SmoothingMode::HighQuality},
        op::Line{kPen, {0, 0}, {100, 0}},
        op::Text{u"A", kLabelFont, RectF{0, 0, 50, 30}, kCentred, 0xFF000000},
        op::Text{u"B", kLabelFont, RectF{50, 0, 50, 30}, kCentred, 0xFF000000},
        op::Ellipse{kPen, RectI{0, 0, 100, 100}},
    };
    expectSameOps(parse(record(ops).bytes()).ops, ops, "mixed");
}

TEST(MetafileHeader, BoundsAndFrameEncloseTheInkOnly)
{
    // A 10-unit pen reaches 5 units to each side of a horizontal line, and
    // flat caps add nothing at its ends.
    const Metafile m = record({op::Line{kPen, {0, 0}, {100, 0}}});
    const ParsedMetafile parsed = parse(m.bytes());
    // Header bounds name the last unit inside, not the edge after it: ink from 0 to 100 and from
    // -5 to 5 gives 99 and 4.
    EXPECT_EQ(parsed.header.bounds, (EdgeRect{0, -5, 99, 4}));
    // The frame is the same rectangle in hundredths of a millimetre, at 2540 / 96 = 26.458 a unit:
    // -5 gives -132, 99 gives 2619 and 4 gives 106.
    EXPECT_EQ(parsed.header.frame, (EdgeRect{0, -132, 2619, 106}));
    // Here the rectangle is position and size, so the inclusive edges turn back into the full 100
    // by 10.
    EXPECT_EQ(m.bounds(), (RectI{0, -5, 100, 10}));
    EXPECT_EQ(m.widthPx(), 100);
    EXPECT_EQ(m.heightPx(), 10);
}

TEST(MetafileHeader, FrameEnclosesEachKindOfInk)
{
    struct Case {
        const char* name;
        DrawOp op;
        RectI bounds;
    };
    // Bounds are rounded outward to whole units. The slanted line runs along (0.6, 0.8), so its
    // corners lie (4, 3) off the ends, crosswise: x from -4 to 34, y from -3 to 43. The arc over
    // the top ends at x 29.29, less half the pen 24.29, hence 24. The text box from 10.5 to 110.5
    // widens to 10 to 111, 101 units.
    const Case cases[] = {
        {"vertical line: half the pen each side", op::Line{kPen, {0, 0}, {0, 100}}, {-5, 0, 10, 100}},
        {"slanted line: flat-cap corners", op::Line{kPen, {0, 0}, {30, 40}}, {-4, -3, 38, 46}},
        {"ellipse", op::Ellipse{kPen, RectI{10, 20, 100, 50}}, {5, 15, 110, 60}},
        {"ellipse of negative width", op::Ellipse{kPen, RectI{100, 0, -50, 40}}, {45, -5, 60, 50}},
        {"clockwise quarter arc", op::Arc{kPen, RectF{0, 0, 200, 200}, 0, 90}, {95, 95, 110, 110}},
        {"counter-clockwise quarter arc", op::Arc{kPen, RectF{0, 0, 200, 200}, 0, -90}, {95, -5, 110, 110}},
        {"arc over a top extreme", op::Arc{kPen, RectF{0, 0, 200, 200}, 225, 90}, {24, -5, 152, 40}},
        {"full-turn arc", op::Arc{kPen, RectF{0, 0, 200, 200}, 45, 360}, {-5, -5, 210, 210}},
        {"filled rectangle", op::FillRect{0xFF000000, RectI{3, 4, 10, 20}}, {3, 4, 10, 20}},
        {"filled ellipse: its box, no pen", op::FillEllipse{0xFF000000, RectI{3, 4, 10, 20}}, {3, 4, 10, 20}},
        {"text: its whole box", op::Text{u"x", kLabelFont, RectF{10.5f, 20, 100, 30}, kCentred, 0xFF000000},
         {10, 20, 101, 30}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(record({c.op}).bounds(), c.bounds) << c.name;
}

TEST(MetafileHeader, TwoHalvesOfTheDiagramGiveItsFullExtent)
{
    // The right half and the lower half of the diagram: stroke centres from
    // x 0 to 1400 and y -9 to 959 with 10-unit pens.
    const Metafile m = record({
        op::Line{kPen, {700, -9}, {700, 959}},
        op::Arc{kPen, RectF{216, -9, 968, 968}, -90, 180},
        op::Line{kPen, {0, 475}, {1400, 475}},
        op::Arc{kPen, RectF{0, -9, 1400, 968}, 0, 180},
        op::Text{u"label", kLabelFont, RectF{100, 10, 600, 500}, kCentred, 0xFF000000},
    });
    // Half a pen on every side of the stroke centres: x from -5 to 1405 and y from -14 to 964. The
    // label's box lies inside and adds nothing.
    EXPECT_EQ(m.bounds(), (RectI{-5, -14, 1410, 978}));
}

TEST(MetafileHeader, ReferenceDeviceIsAnExact96DpiScreen)
{
    const ParsedMetafile parsed = parse(record({op::Line{kPen, {0, 0}, {10, 10}}}).bytes());
    // 508 mm are 20 inches and 381 mm are 15, so both 1920 / 20 and 1440 / 15 come to exactly 96,
    // with no rounding in the conversion between units and millimetres.
    EXPECT_EQ(parsed.header.deviceWidthPx, 1920);
    EXPECT_EQ(parsed.header.deviceHeightPx, 1440);
    EXPECT_EQ(parsed.header.deviceWidthMm, 508);
    EXPECT_EQ(parsed.header.deviceHeightMm, 381);
}

TEST(MetafileHeader, SizesAndCountsMatchTheRecords)
{
    const Metafile m = record({op::Line{kPen, {0, 0}, {100, 0}},
                               op::FillRect{0xFF00FF00, RectI{0, 0, 5, 5}},
                               op::Text{u"x y", kLabelFont, RectF{0, 0, 30, 60}, kCentred, 0xFF000000}});
    const ParsedMetafile parsed = parse(m.bytes());
    // The header is checked against what was really there: the length of the bytes, and the
    // records and handles the reader met while walking them.
    EXPECT_EQ(parsed.header.nBytes, m.bytes().size());
    EXPECT_EQ(parsed.header.nRecords, parsed.recordCount);
    // Strictly greater, because handle 0 is reserved and counts as an entry: a highest handle of 3
    // needs a table of at least 4.
    EXPECT_GT(parsed.header.nHandles, parsed.highestHandle) << "the object table must hold every handle used";
    EXPECT_GE(parsed.highestHandle, 1u);
    EXPECT_TRUE(parsed.dualHeader);
    EXPECT_TRUE(parsed.plusEndOfFile);
    // Last record: a 20-byte EMR_EOF.
    std::uint32_t type = 0, size = 0;
    // The record's type is its first 4 bytes and its size the next 4, so they sit 20 and 16 bytes
    // before the end of the file.
    std::memcpy(&type, m.bytes().data() + m.bytes().size() - 20, 4);
    std::memcpy(&size, m.bytes().data() + m.bytes().size() - 16, 4);
    EXPECT_EQ(type, emf::EmrEof);
    EXPECT_EQ(size, 20u);
}

// What LibreOffice needs to draw each operation once: no EmfPlusGetDC, and
// every EMF+ drawing record followed by its own EMF drawing, before the next
// EMF+ comment.
TEST(MetafileLayout, FallbackFollowsEachEmfPlusRecordWithoutGetDc)
{
    const Metafile m = record({op::Line{kPen, {0, 0}, {100, 0}}, op::Ellipse{kPen, RectI{0, 0, 50, 50}}});
    const std::span<const std::uint8_t> b = m.bytes();
    // Reads through memcpy, as records inside the byte buffer are not guaranteed to suit a direct
    // 32-bit access.
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    };
    std::vector<std::string> sequence;  // "+<EMF+ types>" per comment, EMF drawing records by name
    for (std::size_t pos = 0; pos < b.size(); pos += u32(pos + 4)) {
        const std::uint32_t type = u32(pos);
        if (type == emf::EmrComment && u32(pos + 12) == emf::kEmfPlusSignature) {
            std::string plus = "+";
            // The comment's data starts at offset 12 with the signature, and its length at offset
            // 8 counts from there, so the EMF+ records lie between offset 16 and 12 plus that
            // length.
            for (std::size_t p = pos + 16; p < pos + 12 + u32(pos + 8); p += u32(p + 4)) {
                // The low half of the first 32 bits is the record type; the high half holds its
                // flags and has to be masked off.
                const std::uint32_t plusType = u32(p) & 0xFFFF;
                EXPECT_NE(plusType, emf::PlusGetDc);
                if (plusType == emf::PlusDrawLines)
                    plus += "lines";
                if (plusType == emf::PlusDrawEllipse)
                    plus += "ellipse";
            }
            // Comments that carry no drawing, such as those with just pens or state, leave no
            // entry, so the expected sequence stays independent of how such records are grouped.
            if (plus != "+")
                sequence.push_back(plus);
        } else if (type == emf::EmrPolyline16) {
            sequence.push_back("polyline");
        } else if (type == emf::EmrEllipse) {
            sequence.push_back("ellipse");
        }
    }
    // A reader that plays both kinds pairs each EMF+ drawing with the EMF one right after it. Two
    // EMF+ drawings in a row, or a fallback out of place, would change this sequence.
    EXPECT_EQ(sequence, (std::vector<std::string>{"+lines", "polyline", "+ellipse", "ellipse"}));
}

// A reader that measures glyphs a little wider must not re-break a line
// inside its one-line rectangle: the string format written says no-wrap.
TEST(MetafileLayout, LineRecordsAreWrittenNotToWrapAgain)
{
    const Metafile m = record({op::Text{u"APPLE BANANA", kLabelFont, RectF{0, 0, 80, 60}, kCentred, 0xFF000000}});
    const std::span<const std::uint8_t> b = m.bytes();
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    };
    int formats = 0;
    for (std::size_t pos = 0; pos < b.size(); pos += u32(pos + 4)) {
        if (u32(pos) != emf::EmrComment || u32(pos + 12) != emf::kEmfPlusSignature)
            continue;
        // For an object record the type of object sits in the upper byte of the flags, bits 24 to
        // 30 of this word. The mask drops bit 31, which marks an object continued over several
        // records.
        for (std::size_t p = pos + 16; p < pos + 12 + u32(pos + 8); p += u32(p + 4))
            if ((u32(p) & 0xFFFF) == emf::PlusObject && (u32(p) >> 24 & 0x7F) == emf::PlusObjStringFormat) {
                ++formats;
                // Masking first lets the format carry other flags as well; no-wrap is the one that
                // must be set.
                EXPECT_EQ(u32(p + 16) & kStringFormatNoWrap, kStringFormatNoWrap);  // flags follow the version
            }
    }
    // Also keeps the check above from passing because no string format was found at all.
    EXPECT_EQ(formats, 1);
}

TEST(MetafileHeader, AnEmptyRecordingHasEmptyBounds)
{
    const Metafile m = record({op::SetSmoothing{SmoothingMode::HighQuality}});
    ASSERT_FALSE(m.isNull());
    // With inclusive edges an empty width has the right edge one below the left: -1 - 0 + 1 = 0.
    // Zeros throughout would describe one unit of ink.
    EXPECT_EQ(parse(m.bytes()).header.bounds, (EdgeRect{0, 0, -1, -1}));
    EXPECT_EQ(m.widthPx(), 0);
    EXPECT_EQ(m.heightPx(), 0);
}

// A refused operation must leave the recorder usable and its bounds untouched, so the refusals
// come first, then a valid line, then the end of the recording.
TEST(MetafileRecorder, RefusesNonFiniteNumbersBrokenCurvesAndDrawingAfterTheEnd)
{
    MetafileRecorder recorder;
    EXPECT_EQ(recorder.draw(op::Arc{kPen, RectF{0, 0, 10, 10}, 0, std::numeric_limits<float>::quiet_NaN()}),
              Status::InvalidParameter);
    // The bad number is in the curve's last point, so checking just its start would not catch it.
    EXPECT_EQ(recorder.draw(op::Beziers{kPen, {{0, 0}, {1, 1}, {2, 2}, {3, std::numeric_limits<float>::infinity()}}}),
              Status::InvalidParameter);
    // Five points are a start, one full segment and one point left over; valid counts are 4, 7, 10
    // and so on.
    EXPECT_EQ(recorder.draw(op::Beziers{kPen, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}}), Status::InvalidParameter)
        << "not whole cubic segments";
    EXPECT_EQ(recorder.draw(op::Line{kPen, {0, 0}, {10, 0}}), Status::Ok);
    const Metafile m = recorder.finish();
    EXPECT_EQ(m.widthPx(), 10) << "the refused arc left no trace in the frame";
    // After finish the recorder takes no more drawing, and the error differs from that for a bad
    // parameter because the line itself is valid. A second finish yields a null metafile, not
    // another copy of the first.
    EXPECT_EQ(recorder.draw(op::Line{kPen, {0, 0}, {10, 0}}), Status::GenericError);
    EXPECT_TRUE(recorder.finish().isNull());
}

}  // namespace
}  // namespace quorv
