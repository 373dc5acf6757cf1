/*
 * Calls the six outline routines through a table, lets a collector record their drawing operations
 * instead of painting them, and checks the recorded lists. Some tests compare operations with
 * exact numbers; others turn them into kind letters, end points or extents and check the geometry,
 * such as closed curves, a quarter-turn symmetry and independence from the centre. Nearly all of
 * them start from Draw, and the helpers work on the list it returns, whose order matters wherever
 * a test indexes it. Sets are numbered from 1 while the tables are indexed from 0, and y grows
 * downward.
 */
#include "render/set_outlines.h"

#include "tests/render/op_collector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace quorv {
namespace {

using test::OpCollector;
using OutlineRoutine = void (*)(Graphics*, int, int, Argb);
constexpr std::array<OutlineRoutine, 6> kOutlines = {DrawSet1Outline, DrawSet2Outline, DrawSet3Outline,
                                                     DrawSet4Outline, DrawSet5Outline, DrawSet6Outline};

// The set must be 1 to 6, as set - 1 indexes both kOutlines and g_setOutlineColors without a
// check; the two tables must keep the same order.
std::vector<DrawOp> Draw(int set, int cx = 700, int cy = 475)
{
    OpCollector target;
    Graphics graphics(target);
    kOutlines[static_cast<std::size_t>(set - 1)](&graphics, cx, cy, g_setOutlineColors[static_cast<std::size_t>(set - 1)]);
    return target.ops;
}

struct Pt {
    double x, y;
};

// Degrees start at the right-hand side and grow clockwise, as y points down. For the box {700, -9,
// 54, 54} the centre is (727, 18), so -90 gives (727, -9), the top, and -180 gives (700, 18),
// where the first line of set 1 starts.
Pt OnArc(const op::Arc& a, double degrees)
{
    const double rad = degrees * std::numbers::pi / 180.0;
    return {a.box.x + a.box.width / 2.0 + a.box.width / 2.0 * std::cos(rad),
            a.box.y + a.box.height / 2.0 + a.box.height / 2.0 * std::sin(rad)};
}

// The two ends of every line and arc, in drawing order.
std::vector<Pt> EndPoints(const std::vector<DrawOp>& ops)
{
    // Primitive k, counted from 0, puts its ends at 2k and 2k + 1, and the test for closed
    // outlines relies on that pairing. An ellipse adds no ends.
    std::vector<Pt> ends;
    for (const DrawOp& op : ops) {
        if (const auto* l = std::get_if<op::Line>(&op)) {
            ends.push_back({double(l->from.x), double(l->from.y)});
            ends.push_back({double(l->to.x), double(l->to.y)});
        } else if (const auto* a = std::get_if<op::Arc>(&op)) {
            ends.push_back(OnArc(*a, a->startAngle));
            ends.push_back(OnArc(*a, a->startAngle + a->sweepAngle));
        }
    }
    return ends;
}

std::string Kinds(const std::vector<DrawOp>& ops)
{
    // An operation of another kind becomes '?', so it shows up as a mismatch instead of being
    // skipped.
    std::string s;
    for (const DrawOp& op : ops)
        s += std::holds_alternative<op::Line>(op) ? 'L' : std::holds_alternative<op::Arc>(op) ? 'A'
             : std::holds_alternative<op::Ellipse>(op)                                      ? 'E'
                                                                                             : '?';
    return s;
}

TEST(SetOutlines, ColoursPenAndPrimitivesInTableOrder)
{
    struct Case {
        int set;
        Argb color;
        std::string kinds;
    };
    const Case cases[] = {
        {1, 0xFFFF0000, "LLLLAAAA"},
        {2, 0xFF0000FF, "LLLLAAAA"},
        {3, 0xFFFF1493, "AAAA"},
        {4, 0xFF32CD32, "AAAAAAAA"},
        {5, 0xFF00FFFF, "E"},
        {6, 0xFFA020F0, std::string(16, 'L') + std::string(16, 'A')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set);
        EXPECT_EQ(g_setOutlineColors[static_cast<std::size_t>(c.set - 1)], c.color);
        const std::vector<DrawOp> ops = Draw(c.set);
        EXPECT_EQ(Kinds(ops), c.kinds);
        for (const DrawOp& op : ops) {
            // Operations without a pen yield a zero pen, which cannot equal the expected one, so
            // an unexpected kind fails the check rather than the build.
            const Pen pen = std::visit(
                [](const auto& o) -> Pen {
                    if constexpr (requires { o.pen; })
                        return o.pen;
                    else
                        return Pen{0, 0};
                },
                op);
            EXPECT_EQ(pen, (Pen{c.color, 10.0f}));
        }
    }
}

// Rows picked from each shape where a slipped digit or a swapped row would
// still leave the outline looking closed.
TEST(SetOutlines, SelectedPrimitivesAtTheDiagramCentre)
{
    const Pen red{0xFFFF0000, 10}, blue{0xFF0000FF, 10}, pink{0xFFFF1493, 10}, green{0xFF32CD32, 10},
        cyan{0xFF00FFFF, 10}, purple{0xFFA020F0, 10};
    const auto s1 = Draw(1), s2 = Draw(2), s3 = Draw(3), s4 = Draw(4), s5 = Draw(5), s6 = Draw(6);

    EXPECT_EQ(s1[0], DrawOp(op::Line{red, {700, 18}, {700, 932}}));
    EXPECT_EQ(s1[3], DrawOp(op::Line{red, {727, 959}, {1373, 959}}));
    EXPECT_EQ(s1[4], DrawOp(op::Arc{red, {700, -9, 54, 54}, -90, -90}));
    EXPECT_EQ(s1[6], DrawOp(op::Arc{red, {1346, 905, 54, 54}, 90, -90}));
    EXPECT_EQ(s2[0], DrawOp(op::Line{blue, {27, 475}, {1373, 475}}));
    EXPECT_EQ(s2[2], DrawOp(op::Line{blue, {0, 502}, {0, 932}}));
    EXPECT_EQ(s2[7], DrawOp(op::Arc{blue, {1346, 475, 54, 54}, -90, 90}));
    EXPECT_EQ(s3[0], DrawOp(op::Arc{pink, {64, 211, 527, 527}, 45, 270}));
    EXPECT_EQ(s3[2], DrawOp(op::Arc{pink, {436, -162, 527, 527}, -225, -90}));
    EXPECT_EQ(s3[3], DrawOp(op::Arc{pink, {436, 584, 527, 527}, -45, -90}));
    EXPECT_EQ(s4[0], DrawOp(op::Arc{green, {291, 362, 225.65f, 225.65f}, 66.88f, 226}));
    EXPECT_EQ(s4[2], DrawOp(op::Arc{green, {883, 362, 225.65f, 225.65f}, -113.12f, 226}));
    EXPECT_EQ(s4[7], DrawOp(op::Arc{green, {379, 570, 225.65f, 225.65f}, -114, 137}));
    EXPECT_EQ(s5[0], DrawOp(op::Ellipse{cyan, {437, 212, 527, 527}}));
    EXPECT_EQ(s6[0], DrawOp(op::Line{purple, {429, 421}, {478, 431}}));
    EXPECT_EQ(s6[14], DrawOp(op::Line{purple, {574, 663}, {546, 705}}));
    // Set 6 draws its 16 lines first, so its arcs start at index 16. The 110-wide arcs picked here
    // sweep clockwise by 206 degrees, the 90-wide ones counterclockwise by 160.
    EXPECT_EQ(s6[16], DrawOp(op::Arc{purple, {363, 420, 110, 110}, 79, 206}));
    EXPECT_EQ(s6[23], DrawOp(op::Arc{purple, {445, 620, 110, 110}, 32, 206}));
    EXPECT_EQ(s6[24], DrawOp(op::Arc{purple, {442, 342, 90, 90}, 103, -160}));
    EXPECT_EQ(s6[31], DrawOp(op::Arc{purple, {567, 643, 90, 90}, 13, -160}));
}

TEST(SetOutlines, CrossConstantsAreTheNearestFloats)
{
    OpCollector target;
    Graphics graphics(target);
    DrawSet4Outline(&graphics, 700, 475, g_setOutlineColors[3]);
    const std::vector<op::Arc> arcs = target.only<op::Arc>();
    ASSERT_EQ(arcs.size(), 8u);
    for (const op::Arc& arc : arcs) {
        // The comparison is exact, so a constant that is off by a single float step fails even
        // though the drawing would look the same.
        EXPECT_EQ(arc.box.width, static_cast<float>(225.65));
        EXPECT_EQ(arc.box.height, static_cast<float>(225.65));
    }
    EXPECT_EQ(arcs[0].startAngle, static_cast<float>(66.88));
    EXPECT_EQ(arcs[1].startAngle, static_cast<float>(156.88));
    EXPECT_EQ(arcs[2].startAngle, static_cast<float>(-113.12));
    EXPECT_EQ(arcs[3].startAngle, static_cast<float>(-23.12));
}

// Every end of every stroke meets an end of another stroke: the outline is
// one closed curve. The curves join within the small gaps their shapes allow.
TEST(SetOutlines, StrokesJoinIntoClosedOutlines)
{
    // Set 5 is left out because an ellipse has no ends to join.
    const std::pair<int, double> cases[] = {{1, 1e-3}, {2, 1e-3}, {3, 1.5}, {4, 2.5}, {6, 3.5}};
    for (auto [set, tolerance] : cases) {
        SCOPED_TRACE(testing::Message() << "set " << set);
        const std::vector<Pt> ends = EndPoints(Draw(set));
        for (std::size_t i = 0; i < ends.size(); ++i) {
            double nearest = std::numeric_limits<double>::max();
            // Both ends of the same primitive are skipped: an end would otherwise find itself at
            // distance 0 and every outline would pass.
            for (std::size_t j = 0; j < ends.size(); ++j)
                if (j / 2 != i / 2)
                    nearest = std::min(nearest, std::hypot(ends[i].x - ends[j].x, ends[i].y - ends[j].y));
            EXPECT_LE(nearest, tolerance) << "end " << i % 2 << " of primitive " << i / 2 + 1;
        }
    }
}

struct Extent {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    void add(Pt p)
    {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
};

// Pen width is ignored: the extent is that of the middle of the stroke, which is why set 1 is
// expected to start at 700 and not at 695.
Extent StrokeCentres(const std::vector<DrawOp>& ops)
{
    Extent e;
    for (const DrawOp& op : ops) {
        if (const auto* l = std::get_if<op::Line>(&op)) {
            e.add({double(l->from.x), double(l->from.y)});
            e.add({double(l->to.x), double(l->to.y)});
        } else if (const auto* a = std::get_if<op::Arc>(&op)) {
            // The curve is sampled at 3601 points. For a 270-degree arc 527 wide the samples are
            // 0.075 degrees apart, so an extreme is missed by less than 0.0001, well within the
            // 0.01 allowed in the extents test.
            for (int step = 0; step <= 3600; ++step)
                e.add(OnArc(*a, a->startAngle + a->sweepAngle * step / 3600.0));
        } else if (const auto* el = std::get_if<op::Ellipse>(&op)) {
            e.add({double(el->box.x), double(el->box.y)});
            e.add({double(el->box.x + el->box.width), double(el->box.y + el->box.height)});
        }
    }
    return e;
}

TEST(SetOutlines, ExtentsAtTheDiagramCentre)
{
    struct Case {
        int set;
        double left, top, right, bottom;
    };
    const Case cases[] = {
        {1, 700, -9, 1400, 959},
        {2, 0, 475, 1400, 959},
        {3, 700 - 636, 475 - 264, 700 + 637, 475 + 263},
        {4, 700 - 409, 475 - 409, 700 + 183 + 225.65, 475 + 183 + 225.65},
        {5, 437, 212, 964, 739},
        {6, 700 - 337, 475 - 337, 700 + 337, 475 + 337},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set);
        const Extent e = StrokeCentres(Draw(c.set));
        EXPECT_NEAR(e.left, c.left, 0.01);
        EXPECT_NEAR(e.top, c.top, 0.01);
        EXPECT_NEAR(e.right, c.right, 0.01);
        EXPECT_NEAR(e.bottom, c.bottom, 0.01);
    }
}

// A quarter turn about the centre of the box (cx-113, cy-113) maps every arc
// of the cross onto another one.
TEST(SetOutlines, CrossIsUnchangedByAQuarterTurn)
{
    const auto ops = Draw(4, 0, 0);
    // The pivot is not quite the centre passed to Draw: -113 + 112.825 = -0.175 on both axes.
    const double pivot = -113 + 225.65f / 2.0;
    for (const DrawOp& op : ops) {
        const auto& a = std::get<op::Arc>(op);
        const double x = a.box.x + a.box.width / 2.0 - pivot, y = a.box.y + a.box.height / 2.0 - pivot;
        // A quarter turn takes (x, y) to (-y, x). The first arc has its centre at (-296, 0) from
        // the pivot and goes to (0, -296), so the left arc lands on the top one, and its start of
        // 66.88 becomes 156.88.
        const double turnedX = -y + pivot, turnedY = x + pivot;  // clockwise with y down
        // Adding 360 before fmod keeps negative starts from leaving a negative remainder: -113.12
        // turns into 336.88, which matches the arc that starts at -23.12.
        const double turnedStart = std::fmod(a.startAngle + 90.0 + 360.0, 360.0);
        const bool found = std::any_of(ops.begin(), ops.end(), [&](const DrawOp& other) {
            const auto& b = std::get<op::Arc>(other);
            return std::abs(b.box.x + b.box.width / 2.0 - turnedX) < 1e-3 &&
                   std::abs(b.box.y + b.box.height / 2.0 - turnedY) < 1e-3 &&
                   std::abs(std::fmod(b.startAngle + 360.0, 360.0) - turnedStart) < 1e-3 &&
                   b.sweepAngle == a.sweepAngle;
        });
        EXPECT_TRUE(found) << "arc starting at " << a.startAngle;
    }
}

TEST(SetOutlines, AnotherCentreMovesTheShapeUnchanged)
{
    for (int set = 1; set <= 6; ++set) {
        SCOPED_TRACE(testing::Message() << "set " << set);
        const auto here = Draw(set, 700, 475);
        const auto there = Draw(set, 100, 40);
        // Drawing again with the same centre must give the same list, so a routine may not carry
        // anything over from one call to the next.
        EXPECT_EQ(Draw(set, 700, 475), here);
        ASSERT_EQ(here.size(), there.size());
        for (std::size_t i = 0; i < here.size(); ++i) {
            DrawOp moved = there[i];
            // The shift is the difference of the centres, 700 - 100 = 600 and 475 - 40 = 435.
            // Sizes, angles and pens are left alone, so the comparison fails if the centre affects
            // any of them.
            std::visit(
                [](auto& o) {
                    using T = std::decay_t<decltype(o)>;
                    if constexpr (std::is_same_v<T, op::Line>) {
                        o.from.x += 600, o.from.y += 435, o.to.x += 600, o.to.y += 435;
                    } else if constexpr (std::is_same_v<T, op::Arc>) {
                        o.box.x += 600, o.box.y += 435;
                    } else if constexpr (std::is_same_v<T, op::Ellipse>) {
                        o.box.x += 600, o.box.y += 435;
                    }
                },
                moved);
            EXPECT_EQ(moved, here[i]) << "primitive " << i + 1;
        }
    }
}

}  // namespace
}  // namespace quorv
