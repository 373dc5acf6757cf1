#include "model/euler_pull.h"

#include <cmath>

namespace quorv {

namespace {

// One shape seen along the unit direction (dx, dy) from its centre.
struct Reach {
    double radius = 0;     // to its outline along the direction
    double u = 0, v = 0;   // the direction in the shape's axes
    double gx = 0, gy = 0; // M d, M the shape's quadratic form
    double q = 0;          // d . M d = 1 / radius^2
};

Reach ReachOf(const EulerEllipse& e, double dx, double dy)
{
    Reach r;
    const double c = std::cos(e.angle), s = std::sin(e.angle);
    r.u = dx * c + dy * s, r.v = -dx * s + dy * c;
    const double ua = r.u / (e.a * e.a), vb = r.v / (e.b * e.b);
    r.gx = ua * c - vb * s, r.gy = ua * s + vb * c;
    r.q = r.u * ua + r.v * vb;
    r.radius = 1 / std::sqrt(r.q);
    return r;
}

// d(gap) / d(a, b, angle) of one of the pair: minus d(radius).
void AddShapeTerms(const EulerEllipse& e, const Reach& r, double factor, EulerShapeGradient& g)
{
    const double r3 = r.radius * r.radius * r.radius;
    g[2] -= factor * r3 * r.u * r.u / (e.a * e.a * e.a);
    g[3] -= factor * r3 * r.v * r.v / (e.b * e.b * e.b);
    g[4] += factor * r3 * r.u * r.v * (1 / (e.a * e.a) - 1 / (e.b * e.b));
}

}  // namespace

double EulerGapPenalty(const std::vector<EulerEllipse>& shapes, const std::vector<EulerPair>& pairs,
                       std::vector<EulerShapeGradient>* gradient, double scale)
{
    double penalty = 0;
    for (const EulerPair& pair : pairs) {
        const EulerEllipse &p = shapes[pair.i], &q = shapes[pair.j];
        const double ex = q.x - p.x, ey = q.y - p.y, distance = std::hypot(ex, ey);
        if (distance == 0) continue;
        const double dx = ex / distance, dy = ey / distance;
        const Reach rp = ReachOf(p, dx, dy), rq = ReachOf(q, dx, dy);
        const double gap = distance - rp.radius - rq.radius;
        if (gap <= 0) continue;
        penalty += pair.weight * gap * gap;
        if (!gradient) continue;
        const double factor = scale * 2 * pair.weight * gap;
        // Moving q's centre turns the direction: d(radius)/d(centre of q) is
        // -radius^3 (M d - q d) / distance, and the pair depends on q - p only.
        double cx = dx, cy = dy;
        for (const Reach* r : {&rp, &rq}) {
            const double r3 = r->radius * r->radius * r->radius;
            cx += r3 * (r->gx - r->q * dx) / distance;
            cy += r3 * (r->gy - r->q * dy) / distance;
        }
        EulerShapeGradient &gp = (*gradient)[pair.i], &gq = (*gradient)[pair.j];
        gq[0] += factor * cx, gq[1] += factor * cy;
        gp[0] -= factor * cx, gp[1] -= factor * cy;
        AddShapeTerms(p, rp, factor, gp);
        AddShapeTerms(q, rq, factor, gq);
    }
    return penalty;
}

double EulerCentreSpread(const std::vector<EulerEllipse>& shapes, const std::vector<EulerRegionWeight>& regions,
                         std::vector<EulerShapeGradient>* gradient, double scale)
{
    double spread = 0;
    for (const EulerRegionWeight& region : regions) {
        double mx = 0, my = 0;
        int count = 0;
        for (std::size_t i = 0; i < shapes.size(); ++i)
            if (region.mask & (1u << i)) mx += shapes[i].x, my += shapes[i].y, ++count;
        if (count < 2) continue;
        mx /= count, my /= count;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            if (!(region.mask & (1u << i))) continue;
            const double dx = shapes[i].x - mx, dy = shapes[i].y - my;
            spread += region.weight * (dx * dx + dy * dy);
            // The mean moves too, but the offsets from it sum to zero.
            if (gradient) (*gradient)[i][0] += scale * 2 * region.weight * dx, (*gradient)[i][1] += scale * 2 * region.weight * dy;
        }
    }
    return spread;
}

}  // namespace quorv
