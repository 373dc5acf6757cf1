// Arcs as cubic curves: the deviation bound is the true one, and the curves
// for every kind of arc the diagram draws stay within the tolerance asked.
#include "metafile_fixtures.h"

#include "platform/metafile/arc_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace quorv {
namespace {

// Narrows the coordinates to float for distanceFromArc. The rounding is absorbed by comparing with
// 0.021 where the curve was asked for 0.02.
op::Beziers asCurve(const std::vector<emf::CurvePoint>& points)
{
    op::Beziers curve;
    for (const emf::CurvePoint& p : points)
        curve.points.push_back({float(p.x), float(p.y)});
    return curve;
}

TEST(ArcCurve, DeviationBoundIsReachedAndNeverPassed)
{
    for (const double degrees : {10.0, 45.0, 60.0, 90.0}) {
        // One segment on the unit circle, in doubles, sampled finely.
        const double sweep = degrees * std::numbers::pi / 180;
        // Length of the control arms along the end tangents of a unit arc, about 0.5523 for 90
        // degrees. The first arm goes straight up from (1, 0), the second back from the end point
        // against the direction of travel.
        const double arm = 4.0 / 3.0 * std::tan(sweep / 4);
        const double px[4] = {1, 1, std::cos(sweep) + arm * std::sin(sweep), std::cos(sweep)};
        const double py[4] = {0, arm, std::sin(sweep) - arm * std::cos(sweep), std::sin(sweep)};
        double farthest = 0;
        for (int k = 0; k <= 4000; ++k) {
            const double t = k / 4000.0, u = 1 - t;
            const double b[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
            const double x = b[0] * px[0] + b[1] * px[1] + b[2] * px[2] + b[3] * px[3];
            const double y = b[0] * py[0] + b[1] * py[1] + b[2] * py[2] + b[3] * py[3];
            farthest = std::max(farthest, std::fabs(std::hypot(x, y) - 1));
        }
        // Checked from both sides: the sampled maximum may not exceed the bound, apart from
        // rounding, and must reach 99.9 percent of it. A bound that is merely generous fails the
        // second check.
        EXPECT_LE(farthest, emf::cubicArcDeviation(sweep) * (1 + 1e-6)) << degrees;
        EXPECT_GE(farthest, emf::cubicArcDeviation(sweep) * 0.999) << degrees;
    }
    // This is per unit of radius. On a radius of 263.5 a quarter turn strays by about 0.072, more
    // than the 0.02 asked for in the next test, so wide arcs need shorter segments.
    EXPECT_NEAR(emf::cubicArcDeviation(std::numbers::pi / 2), 2.7253e-4, 1e-7);
}

TEST(ArcCurve, FollowsEachKindOfArcWithinTheTolerance)
{
    struct Case {
        const char* name;
        op::Arc arc;
        // Expected number of cubic segments, which depends on radius as well as sweep. A whole
        // turn takes four quarters on a radius of 50, straying about 0.014, but five segments of
        // 72 degrees on 263.5, straying about 0.019.
        std::size_t segments;
    };
    // Radii of the outlines: 27 (corners), 263.5, 112.825, 55 and 45.
    const Case cases[] = {
        {"rounded corner", op::Arc{{}, RectF{700, -9, 54, 54}, -90, -90}, 1},
        {"large lobe: 270 degrees on a wide circle takes four", op::Arc{{}, RectF{64, 211, 527, 527}, 45, 270}, 4},
        {"lobe of the cross", op::Arc{{}, RectF{291, 362, 225.65f, 225.65f}, 66.88f, 226}, 3},
        {"hollow, counter-clockwise", op::Arc{{}, RectF{442, 342, 90, 90}, 103, -160}, 2},
        {"star tip", op::Arc{{}, RectF{363, 420, 110, 110}, 79, 206}, 3},
        {"whole turn", op::Arc{{}, RectF{0, 0, 527, 527}, 0, 360}, 5},
        {"beyond a turn is one turn", op::Arc{{}, RectF{0, 0, 100, 100}, 0, -725}, 4},
    };
    for (const Case& c : cases) {
        const std::vector<emf::CurvePoint> points = emf::arcCurve(c.arc, 0.02);
        ASSERT_EQ((points.size() - 1) % 3, 0u) << c.name;
        EXPECT_EQ((points.size() - 1) / 3, c.segments) << c.name;
        op::Arc clamped = c.arc;
        clamped.sweepAngle = std::clamp(c.arc.sweepAngle, -360.0f, 360.0f);
        EXPECT_LE(test::distanceFromArc(asCurve(points), clamped), 0.021) << c.name;
    }
    // A sweep of zero yields no points at all, not a single point or a degenerate segment.
    EXPECT_TRUE(emf::arcCurve(op::Arc{{}, RectF{0, 0, 10, 10}, 30, 0}, 0.02).empty());
}

TEST(ArcCurve, StretchesWithAnEllipse)
{
    // Parametric angles, as the painter takes them: a quarter from the right
    // end of the ellipse to its bottom.
    const op::Arc arc{{}, RectF{0, 0, 400, 100}, 0, 90};
    const std::vector<emf::CurvePoint> points = emf::arcCurve(arc, 0.02);
    ASSERT_GE(points.size(), 4u);
    // The ends must be exact up to rounding; the tolerance of 0.02 applies only between them. The
    // box centre is (200, 50), so the quarter runs from (400, 50) to (200, 100).
    EXPECT_NEAR(points.front().x, 400, 1e-9);
    EXPECT_NEAR(points.front().y, 50, 1e-9);
    EXPECT_NEAR(points.back().x, 200, 1e-9);
    EXPECT_NEAR(points.back().y, 100, 1e-9);
    for (std::size_t i = 0; i + 3 < points.size(); i += 3)
        for (int k = 0; k <= 32; ++k) {
            const double t = k / 32.0, u = 1 - t;
            const double b[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
            // Starting from minus the centre moves the sampled point into coordinates around the
            // origin, where the ellipse equation below holds.
            double x = -200, y = -50;
            for (int j = 0; j < 4; ++j)
                x += b[j] * points[i + j].x, y += b[j] * points[i + j].y;
            // First-order distance from the ellipse x^2/200^2 + y^2/50^2 = 1.
            const double f = x * x / 40000 + y * y / 2500 - 1;
            // Dividing the equation's value by the length of its gradient turns it into a distance
            // in drawing units. At (201, 0) the value is 0.010025 and the gradient 0.01005, which
            // gives about 1, the true distance.
            const double gradient = std::hypot(2 * x / 40000, 2 * y / 2500);
            EXPECT_LE(std::fabs(f) / gradient, 0.02) << i << " " << k;
        }
}

}  // namespace
}  // namespace quorv
