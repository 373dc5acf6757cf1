/*
 * Lays sets out as circles whose areas follow their share of the total count, then scores the
 * layout against the counts. FitEuler places the circles, has EulerRegionAreas measure every
 * region by sampling, and derives both error figures from those measured areas. Bit k of a mask
 * stands for shape k throughout, which ties counts, shapes and areas together.
 */
#include "render/euler_fit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorv {

namespace {

bool Inside(const EulerEllipse& e, double px, double py)
{
    // A shape without extent holds no point; this also keeps the divisions below from dividing by
    // zero.
    if (e.a <= 0 || e.b <= 0) return false;
    const double c = std::cos(e.angle), s = std::sin(e.angle);
    const double dx = px - e.x, dy = py - e.y;
    const double u = (c * dx + s * dy) / e.a, v = (-s * dx + c * dy) / e.b;
    return u * u + v * v <= 1;
}

}  // namespace

// Placeholder: regions measured on a grid until the exact boundary sums land.
std::vector<double> EulerRegionAreas(const std::vector<EulerEllipse>& shapes)
{
    const int n = static_cast<int>(shapes.size());
    std::vector<double> areas(std::size_t{1} << n, 0.0);
    if (n == 0) return areas;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const EulerEllipse& e : shapes) {
        // The longer half-axis bounds the ellipse at any angle, so the grid covers every shape.
        const double r = std::max(e.a, e.b);
        x0 = std::min(x0, e.x - r), x1 = std::max(x1, e.x + r);
        y0 = std::min(y0, e.y - r), y1 = std::max(y1, e.y + r);
    }
    constexpr int kSteps = 400;
    const double dx = (x1 - x0) / kSteps, dy = (y1 - y0) / kSteps;
    for (int i = 0; i < kSteps; ++i)
        for (int j = 0; j < kSteps; ++j) {
            // Each cell is judged by its centre and counts whole: a centre inside shapes 0 and 2
            // adds its area to mask 5. Cells outside every shape are dropped, so entry 0 stays 0.
            unsigned mask = 0;
            for (int k = 0; k < n; ++k)
                if (Inside(shapes[k], x0 + (i + 0.5) * dx, y0 + (j + 0.5) * dy)) mask |= 1u << k;
            if (mask) areas[mask] += dx * dy;
        }
    return areas;
}

// Placeholder: disjoint circles on a row, each of its set's area.
EulerFit FitEuler(const std::vector<double>& counts, int setCount, EulerShape)
{
    EulerFit fit;
    fit.setCount = setCount;
    double total = 0;
    std::vector<double> setTotal(setCount, 0.0);
    for (unsigned mask = 1; mask < (1u << setCount) && mask < counts.size(); ++mask) {
        total += counts[mask];
        for (int k = 0; k < setCount; ++k)
            if (mask & (1u << k)) setTotal[k] += counts[mask];
    }
    double x = 0;
    for (int k = 0; k < setCount; ++k) {
        // A region's count goes to each of its sets, so shares can sum to more than 1. A share of
        // 0.25 gives a radius of about 0.28; the floor of 0.01 keeps an empty set visible at about
        // 0.056.
        const double share = total > 0 ? setTotal[k] / total : 0;
        const double r = std::sqrt(std::max(share, 0.01) / std::numbers::pi);
        fit.shapes.push_back({x + r, 0, r, r, 0});
        x += 2 * r + 0.1;
    }
    fit.areas = EulerRegionAreas(fit.shapes);
    double areaSum = 0, dot = 0, areaSq = 0, countSq = 0;
    for (std::size_t m = 1; m < fit.areas.size(); ++m) {
        const double c = m < counts.size() ? counts[m] : 0;
        areaSum += fit.areas[m], dot += c * fit.areas[m];
        areaSq += fit.areas[m] * fit.areas[m], countSq += c * c;
    }
    // The least-squares factor from areas to counts, so stress measures wrong proportions rather
    // than a difference in units.
    const double scale = areaSq > 0 ? dot / areaSq : 0;
    for (std::size_t m = 1; m < fit.areas.size(); ++m) {
        const double c = m < counts.size() ? counts[m] : 0;
        const double as = areaSum > 0 ? fit.areas[m] / areaSum : 0, cs = total > 0 ? c / total : 0;
        fit.diagError = std::max(fit.diagError, std::abs(as - cs));
        fit.stress += (c - scale * fit.areas[m]) * (c - scale * fit.areas[m]);
    }
    fit.stress = countSq > 0 ? fit.stress / countSq : 0;
    return fit;
}

}  // namespace quorv
