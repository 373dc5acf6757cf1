/*
 * Turns ellipses and boxes into GEOS polygons by listing their corners as x, y pairs and passing
 * them to PolygonOf. A failed GEOS step gives a null Geometry, which callers must expect.
 */
#include "render/euler/euler_geos.h"

#include "render/euler/euler_regions.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace quorv {

namespace {

Geos::Geometry PolygonOf(const Geos& geos, const std::vector<double>& xy)
{
    GEOSContextHandle_t h = geos.handle();
    GEOSCoordSequence* seq = GEOSCoordSeq_copyFromBuffer_r(h, xy.data(), static_cast<unsigned>(xy.size() / 2), 0, 0);
    // The ring takes over the sequence and the polygon takes over the ring, so only the polygon
    // needs an owner.
    GEOSGeometry* ring = seq ? GEOSGeom_createLinearRing_r(h, seq) : nullptr;
    return geos.own(ring ? GEOSGeom_createPolygon_r(h, ring, nullptr, 0) : nullptr);
}

}  // namespace

Geos::Geometry EllipsePolygon(const Geos& geos, const EulerEllipse& e)
{
    constexpr int n = kEulerPolygonVertices;
    const double step = 2 * std::numbers::pi / n;
    // A plain inscribed polygon has area n/2 * sin(step) * a * b. Scaling both axes by this root
    // makes it pi * a * b; with n = 4 the factor would be about 1.253.
    const double stretch = std::sqrt(step / std::sin(step));
    const double c = std::cos(e.angle), s = std::sin(e.angle);
    std::vector<double> xy;
    xy.reserve(2 * (n + 1));
    for (int i = 0; i <= n; ++i) {
        // The last corner reuses angle 0, so it equals the first exactly, as a GEOS ring must be
        // closed.
        const double t = (i == n ? 0 : i) * step;
        const double u = e.a * stretch * std::cos(t), v = e.b * stretch * std::sin(t);
        xy.push_back(e.x + c * u - s * v);
        xy.push_back(e.y + s * u + c * v);
    }
    return PolygonOf(geos, xy);
}

Geos::Geometry BoxPolygon(const Geos& geos, const RectF& box)
{
    const double x0 = box.x, y0 = box.y, x1 = double(box.x) + box.width, y1 = double(box.y) + box.height;
    return PolygonOf(geos, {x0, y0, x1, y0, x1, y1, x0, y1, x0, y0});
}

}  // namespace quorv
