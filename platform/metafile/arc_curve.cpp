#include "platform/metafile/arc_curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorv::emf {

namespace {

// More than any finite coordinate needs: 256 segments keep the deviation of
// an arc of radius 1e9 under 1e-5.
constexpr int kMaxSegments = 256;

}  // namespace

double cubicArcDeviation(double sweepRadians)
{
    // The standard arms put the cubic's midpoint on the circle; elsewhere it
    // bulges out, farthest by this much (Goldapp's bound for a unit circle).
    const double quarter = std::fabs(sweepRadians) / 4;
    const double s = std::sin(quarter), c = std::cos(quarter);
    return 2 * std::pow(s, 6) / (27 * c * c);
}

std::vector<CurvePoint> arcCurve(const op::Arc& arc, double tolerance)
{
    const double sweepDegrees = std::clamp(double(arc.sweepAngle), -360.0, 360.0);
    if (sweepDegrees == 0 || !std::isfinite(sweepDegrees))
        return {};
    const double rx = arc.box.width / 2.0, ry = arc.box.height / 2.0;
    const double cx = arc.box.x + rx, cy = arc.box.y + ry;
    // An ellipse is a stretched circle, and so are the cubics that follow it:
    // the larger radius bounds the distance.
    const double reach = std::max(std::fabs(rx), std::fabs(ry));
    const double sweep = sweepDegrees * std::numbers::pi / 180;
    int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(sweepDegrees) / 90)));
    while (segments < kMaxSegments && reach * cubicArcDeviation(sweep / segments) > tolerance)
        ++segments;

    const double step = sweep / segments;
    const double arm = 4.0 / 3.0 * std::tan(step / 4);  // signed: a negative sweep runs back
    auto at = [&](double t) { return CurvePoint{cx + rx * std::cos(t), cy + ry * std::sin(t)}; };
    double t = arc.startAngle * std::numbers::pi / 180;
    std::vector<CurvePoint> points{at(t)};
    points.reserve(1 + 3 * std::size_t(segments));
    for (int i = 0; i < segments; ++i) {
        const double u = t + step;
        points.push_back({cx + rx * (std::cos(t) - arm * std::sin(t)), cy + ry * (std::sin(t) + arm * std::cos(t))});
        points.push_back({cx + rx * (std::cos(u) + arm * std::sin(u)), cy + ry * (std::sin(u) - arm * std::cos(u))});
        points.push_back(at(u));
        t = u;
    }
    return points;
}

}  // namespace quorv::emf
