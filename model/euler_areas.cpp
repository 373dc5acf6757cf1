#include "model/euler_areas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorv {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kMaxShapes = 6;

// An ellipse with its axis directions worked out once.
struct Frame {
    double cx = 0, cy = 0, a = 0, b = 0;
    double ux = 1, uy = 0;  // the a axis; the b axis is (-uy, ux)
};

Frame MakeFrame(const EulerEllipse& e)
{
    return {e.x, e.y, e.a, e.b, std::cos(e.angle), std::sin(e.angle)};
}

// Negative inside the ellipse, zero on its outline.
double Implicit(const Frame& f, double px, double py)
{
    const double dx = px - f.cx, dy = py - f.cy;
    const double u = (dx * f.ux + dy * f.uy) / f.a, v = (-dx * f.uy + dy * f.ux) / f.b;
    return u * u + v * v - 1;
}

void PointAt(const Frame& f, double t, double& px, double& py)
{
    const double c = std::cos(t), s = std::sin(t);
    px = f.cx + f.a * c * f.ux - f.b * s * f.uy;
    py = f.cy + f.a * c * f.uy + f.b * s * f.ux;
}

double Horner(const double* p, int degree, double x)
{
    double y = p[degree];
    for (int k = degree - 1; k >= 0; --k) y = y * x + p[k];
    return y;
}

// The root of p in [lo, hi], where p changes sign (rising if risingAtHi):
// Newton's steps from `guess`, falling back to halving whenever a step
// leaves the bracket.
double RootInBracket(const double* p, const double* dp, int degree, double lo, double hi, bool risingAtHi,
                     double guess)
{
    double x = guess > lo && guess < hi ? guess : 0.5 * (lo + hi);
    for (int iteration = 0; iteration < 200; ++iteration) {
        const double y = Horner(p, degree, x);
        if (y == 0) return x;
        if ((y > 0) == risingAtHi) hi = x; else lo = x;
        const double slope = Horner(dp, degree - 1, x);
        double next = slope != 0 ? x - y / slope : lo - 1;
        // Converged: the step is down to rounding (and may leave the bracket
        // by it, which must not send us back to halving).
        if (std::abs(next - x) <= 1e-14 * std::max(std::abs(x), 1e-8)) return std::clamp(next, lo, hi);
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        x = next;
    }
    return x;
}

// Real roots of sum p[k] x^k (degree <= 4, p[degree] != 0) where it changes
// sign, ascending: the roots of the derivative split the line into pieces
// on which p is monotone. A touching point (even root) is left out: the
// curves meet there without crossing.
int CrossingRoots(const double* p, int degree, double* roots)
{
    if (degree == 1) {
        roots[0] = -p[0] / p[1];
        return 1;
    }
    if (degree == 2) {
        const double discriminant = p[1] * p[1] - 4 * p[2] * p[0];
        if (discriminant <= 0) return 0;
        // The root away from the other's cancellation first, then by Vieta.
        const double q = -0.5 * (p[1] + std::copysign(std::sqrt(discriminant), p[1]));
        roots[0] = q / p[2], roots[1] = p[0] / q;
        if (roots[0] > roots[1]) std::swap(roots[0], roots[1]);
        return 2;
    }
    double dp[4] = {};
    for (int k = 0; k < degree; ++k) dp[k] = (k + 1) * p[k + 1];
    double critical[4];
    const int criticalCount = CrossingRoots(dp, degree - 1, critical);
    // Fujiwara's bound on the roots' size.
    double bound = 0;
    for (int k = 1; k <= degree; ++k) {
        const double ratio = std::abs(p[degree - k] / p[degree]) / (k == degree ? 2 : 1);
        bound = std::max(bound, std::pow(ratio, 1.0 / k));
    }
    bound = 2 * bound * (1 + 1e-12) + 1e-300;
    double ends[6];
    int endCount = 0;
    ends[endCount++] = -bound;
    for (int k = 0; k < criticalCount; ++k)
        if (critical[k] > -bound && critical[k] < bound) ends[endCount++] = critical[k];
    ends[endCount++] = bound;
    // Beside a turning point c, p(x) is about p(c) + p''(c) (x - c)^2 / 2:
    // where that crosses zero is the first guess. Between two turning points
    // the chord's crossing is.
    double ddp[3] = {};
    for (int k = 0; k + 1 < degree; ++k) ddp[k] = (k + 1) * dp[k + 1];
    auto besideTurn = [&](double c, double value, double side) {
        const double curvature = Horner(ddp, degree - 2, c);
        const double step = curvature != 0 ? -2 * value / curvature : -1;
        return step > 0 ? c + side * std::sqrt(step) : c;
    };
    int count = 0;
    double previous = Horner(p, degree, ends[0]);
    for (int k = 1; k < endCount; ++k) {
        const double value = Horner(p, degree, ends[k]);
        if ((previous < 0) != (value < 0)) {
            const double lo = ends[k - 1], hi = ends[k];
            const bool loTurns = k > 1, hiTurns = k + 1 < endCount;
            double guess = lo - previous * (hi - lo) / (value - previous);
            if (loTurns && !hiTurns) guess = besideTurn(lo, previous, 1);
            if (hiTurns && !loTurns) guess = besideTurn(hi, value, -1);
            roots[count++] = RootInBracket(p, dp, degree, lo, hi, value > 0, guess);
        }
        previous = value;
    }
    return count;
}

// Where the outlines of i and j cross, as parameters on i and on j.
int Crossings(const Frame& fi, const Frame& fj, double* ti, double* tj)
{
    // A point of i at parameter t, in j's frame scaled to the unit circle:
    // U = u0 + u1 cos t + u2 sin t, V = v0 + v1 cos t + v2 sin t; it lies on j
    // where U^2 + V^2 = 1.
    const double dx = fi.cx - fj.cx, dy = fi.cy - fj.cy;
    const double u0 = (dx * fj.ux + dy * fj.uy) / fj.a;
    double u1 = fi.a * (fi.ux * fj.ux + fi.uy * fj.uy) / fj.a;
    double u2 = fi.b * (-fi.uy * fj.ux + fi.ux * fj.uy) / fj.a;
    const double v0 = (-dx * fj.uy + dy * fj.ux) / fj.b;
    double v1 = fi.a * (-fi.ux * fj.uy + fi.uy * fj.ux) / fj.b;
    double v2 = fi.b * (fi.uy * fj.uy + fi.ux * fj.ux) / fj.b;

    // The substitution w = tan(s/2) sends s = pi to infinity, so start s
    // half a turn from where i is farthest from j's outline: no root there.
    constexpr double kHalf = std::numbers::sqrt2 / 2;
    constexpr double kCos[8] = {1, kHalf, 0, -kHalf, -1, -kHalf, 0, kHalf};
    int start = 0;
    double farthest = -1;
    for (int k = 0; k < 8; ++k) {
        const double c = kCos[k], s = kCos[(k + 6) % 8];
        const double u = u0 + u1 * c + u2 * s, v = v0 + v1 * c + v2 * s;
        const double g = std::abs(u * u + v * v - 1);
        if (g > farthest) farthest = g, start = k;
    }
    if (farthest <= 0) return 0;
    // shift = start * pi / 4 - pi
    const double shift = start * kPi / 4 - kPi, cs = -kCos[start], ss = -kCos[(start + 6) % 8];
    const double r1 = u1 * cs + u2 * ss, r2 = u2 * cs - u1 * ss;
    const double q1 = v1 * cs + v2 * ss, q2 = v2 * cs - v1 * ss;
    u1 = r1, u2 = r2, v1 = q1, v2 = q2;

    // (1 + w^2) U and (1 + w^2) V as quadratics in w, then the quartic
    // ((1 + w^2) U)^2 + ((1 + w^2) V)^2 - (1 + w^2)^2.
    const double a[3] = {u0 + u1, 2 * u2, u0 - u1};
    const double b[3] = {v0 + v1, 2 * v2, v0 - v1};
    double quartic[5] = {
        a[0] * a[0] + b[0] * b[0] - 1,
        2 * (a[0] * a[1] + b[0] * b[1]),
        a[1] * a[1] + 2 * a[0] * a[2] + b[1] * b[1] + 2 * b[0] * b[2] - 2,
        2 * (a[1] * a[2] + b[1] * b[2]),
        a[2] * a[2] + b[2] * b[2] - 1,
    };
    int degree = 4;
    while (degree > 0 && quartic[degree] == 0) --degree;
    if (degree == 0) return 0;
    double roots[4];
    const int found = CrossingRoots(quartic, degree, roots);
    // Where the outlines touch, rounding makes a double root two close ones
    // or none. Drop such a pair: the sliver between them is of the order of
    // their distance cubed, while telling on which side of the other outline
    // the arc between them lies, separately for each of the two ellipses,
    // can go either way and would break the regions' boundaries.
    constexpr double kTouching = 1e-6;
    int count = 0;
    for (int k = 0; k < found; ++k) {
        if (k + 1 < found && 2 * (std::atan(roots[k + 1]) - std::atan(roots[k])) < kTouching) {
            ++k;
            continue;
        }
        roots[count++] = roots[k];
    }
    for (int k = 0; k < count; ++k) {
        const double s = 2 * std::atan(roots[k]);
        const double c = std::cos(s), sn = std::sin(s);
        ti[k] = s + shift;
        tj[k] = std::atan2(v0 + v1 * c + v2 * sn, u0 + u1 * c + u2 * sn);
    }
    return count;
}

double Wrap(double t)
{
    t = std::fmod(t, kTwoPi);
    return t < 0 ? t + kTwoPi : t;
}

// The same ellipse written differently (axes swapped, angle a half turn on,
// or any angle of a circle) compares equal.
bool SameEllipse(const EulerEllipse& p, const EulerEllipse& q)
{
    const double size = std::max({p.a, p.b, q.a, q.b});
    const double tolerance = 1e-12 * size;
    if (std::abs(p.x - q.x) > tolerance || std::abs(p.y - q.y) > tolerance) return false;
    auto canonical = [](const EulerEllipse& e) {
        EulerEllipse c = e;
        if (c.a < c.b) std::swap(c.a, c.b), c.angle += kPi / 2;
        c.angle = std::fmod(c.angle, kPi);
        if (c.angle < 0) c.angle += kPi;
        return c;
    };
    const EulerEllipse cp = canonical(p), cq = canonical(q);
    if (std::abs(cp.a - cq.a) > tolerance || std::abs(cp.b - cq.b) > tolerance) return false;
    if (cp.a - cp.b <= tolerance) return true;  // circles: the angle means nothing
    const double turn = std::abs(cp.angle - cq.angle);
    return std::min(turn, kPi - turn) * size <= tolerance;
}

}  // namespace

EulerBoundary EulerBoundaryArcs(const std::vector<EulerEllipse>& shapes)
{
    const int n = std::min(static_cast<int>(shapes.size()), kMaxShapes);
    EulerBoundary result;
    result.areas.assign(std::size_t{1} << n, 0.0);
    result.arcs.reserve(8 * kMaxShapes);
    if (n == 0) return result;

    // Each outline is drawn by the first of the shapes equal to it; the
    // others share its inside. A shape without area has no outline.
    Frame frames[kMaxShapes];
    int owner[kMaxShapes];
    unsigned sameAs[kMaxShapes] = {};
    double originX = 0, originY = 0;
    for (int i = 0; i < n; ++i) {
        frames[i] = MakeFrame(shapes[i]);
        owner[i] = -1;
        if (!(shapes[i].a > 0 && shapes[i].b > 0)) continue;
        owner[i] = i;
        for (int j = 0; j < i; ++j)
            if (owner[j] == j && SameEllipse(shapes[j], shapes[i])) {
                owner[i] = j;
                break;
            }
        sameAs[owner[i]] |= 1u << i;
        originX += shapes[i].x / n, originY += shapes[i].y / n;
    }

    double cuts[kMaxShapes][4 * kMaxShapes];
    int cutCount[kMaxShapes] = {};
    for (int i = 0; i < n; ++i) {
        if (owner[i] != i) continue;
        for (int j = i + 1; j < n; ++j) {
            if (owner[j] != j) continue;
            double ti[4], tj[4];
            const int count = Crossings(frames[i], frames[j], ti, tj);
            for (int k = 0; k < count; ++k) {
                cuts[i][cutCount[i]++] = Wrap(ti[k]);
                cuts[j][cutCount[j]++] = Wrap(tj[k]);
            }
        }
    }

    // Green's theorem: each region's area is half the integral of
    // x dy - y dx around its boundary, taken about a nearby origin to keep
    // the sums small. Along an ellipse's arc from t0 to t1 that integral is
    // a b (t1 - t0) + cross(centre - origin, P(t1) - P(t0)).
    for (int i = 0; i < n; ++i) {
        if (owner[i] != i) continue;
        const Frame& f = frames[i];
        double* t = cuts[i];
        int count = cutCount[i];
        std::sort(t, t + count);
        if (count == 0) t[count++] = 0;
        double cosines[4 * kMaxShapes + 1], sines[4 * kMaxShapes + 1];
        for (int k = 0; k < count; ++k) cosines[k] = std::cos(t[k]), sines[k] = std::sin(t[k]);
        cosines[count] = cosines[0], sines[count] = sines[0];
        for (int k = 0; k < count; ++k) {
            const double t0 = t[k], t1 = k + 1 < count ? t[k + 1] : t[0] + kTwoPi;
            if (t1 <= t0 && count > 1) continue;
            double mx, my;
            PointAt(f, 0.5 * (t0 + t1), mx, my);
            unsigned outside = 0;
            for (int j = 0; j < n; ++j)
                if (owner[j] == j && j != i && Implicit(frames[j], mx, my) < 0) outside |= sameAs[j];
            const unsigned inside = outside | sameAs[i];
            const EulerArc arc{i, t0, t1, inside, outside, cosines[k], sines[k], cosines[k + 1], sines[k + 1]};
            // P(t1) - P(t0) in the plane, from its change along each axis.
            const double alongA = f.a * (arc.cos1 - arc.cos0), alongB = f.b * (arc.sin1 - arc.sin0);
            const double dx = alongA * f.ux - alongB * f.uy, dy = alongA * f.uy + alongB * f.ux;
            const double piece = 0.5 * (f.a * f.b * (t1 - t0) + (f.cx - originX) * dy - (f.cy - originY) * dx);
            result.areas[inside] += piece;
            if (outside) result.areas[outside] -= piece;
            result.arcs.push_back(arc);
        }
    }
    // Rounding can leave an empty region a hair below zero.
    for (double& area : result.areas) area = std::max(area, 0.0);
    result.areas[0] = 0;
    return result;
}

std::vector<EulerShapeGradient> EulerWeightedAreaGradient(const std::vector<EulerEllipse>& shapes,
                                                          const std::vector<EulerArc>& arcs,
                                                          const std::vector<double>& weights)
{
    std::vector<EulerShapeGradient> gradient(shapes.size(), EulerShapeGradient{});
    for (const EulerArc& arc : arcs) {
        const double weight = weights[arc.inside] - (arc.outside ? weights[arc.outside] : 0.0);
        if (weight == 0) continue;
        // Moving a parameter moves the outline with velocity dP; the enclosed
        // area changes by the integral of cross(dP, P'(t)) dt along the arc.
        const EulerEllipse& e = shapes[arc.shape];
        const double c = std::cos(e.angle), s = std::sin(e.angle);
        const double t0 = arc.t0, t1 = arc.t1;
        const double dSin = arc.sin1 - arc.sin0, dCos = arc.cos1 - arc.cos0;
        const double dSin2 = 2 * (arc.sin1 * arc.cos1 - arc.sin0 * arc.cos0);
        const double sq0 = arc.sin0, sq1 = arc.sin1;
        EulerShapeGradient& g = gradient[arc.shape];
        g[0] += weight * (e.b * c * dSin + e.a * s * dCos);
        g[1] += weight * (e.b * s * dSin - e.a * c * dCos);
        g[2] += weight * e.b * (0.5 * (t1 - t0) + 0.25 * dSin2);
        g[3] += weight * e.a * (0.5 * (t1 - t0) - 0.25 * dSin2);
        g[4] += weight * 0.5 * (e.a * e.a - e.b * e.b) * (sq1 * sq1 - sq0 * sq0);
    }
    return gradient;
}

std::vector<double> EulerRegionAreas(const std::vector<EulerEllipse>& shapes)
{
    return EulerBoundaryArcs(shapes).areas;
}

}  // namespace quorv
