/*
 * Turns a fitted Euler layout into drawable geometry. LayOutEulerGeometry scales the fit into the
 * frame first and overlays afterwards, so the sliver limit and the label precision are measured in
 * picture units. The overlay keeps a list of disjoint GEOS polygons, each tagged with the mask of
 * the shapes that hold it, and refines that list one shape at a time. RegionShape then reduces
 * each polygon to plain float rings, an area and a label circle, so no GEOS object outlives the
 * call. LabelSquare and EllipseCurve work from finished shapes and need no GEOS context.
 */
#include "render/euler/euler_regions.h"

#include "platform/metafile/arc_curve.h"
#include "render/euler/euler_geos.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <utility>

namespace quorv {

namespace {

std::vector<PointF> RingPoints(const Geos& geos, const GEOSGeometry* ring)
{
    std::vector<PointF> points;
    const GEOSCoordSequence* seq = GEOSGeom_getCoordSeq_r(geos.handle(), ring);
    unsigned int size = 0;
    // A closed ring repeats its first point, so a triangle has four coordinates and yields three
    // points; anything shorter gives an empty list, which the caller drops.
    if (!seq || !GEOSCoordSeq_getSize_r(geos.handle(), seq, &size) || size < 4)
        return points;
    for (unsigned int i = 0; i + 1 < size; ++i) {  // the last point repeats the first
        double x = 0, y = 0;
        GEOSCoordSeq_getXY_r(geos.handle(), seq, i, &x, &y);
        points.push_back({float(x), float(y)});
    }
    return points;
}

// Overlay slivers far below a pixel are noise, not parts of a region.
constexpr double kSliverArea = 1e-3;

EulerRegionShape RegionShape(const Geos& geos, int mask, const GEOSGeometry* g)
{
    EulerRegionShape region;
    region.mask = mask;
    GEOSContextHandle_t h = geos.handle();
    const int parts = GEOSGetNumGeometries_r(h, g);
    for (int i = 0; i < parts; ++i) {
        const GEOSGeometry* part = GEOSGetGeometryN_r(h, g, i);
        // An overlay can also yield points or lines where outlines merely touch; these have no
        // area to fill, so only polygons of some size become rings.
        if (GEOSGeomTypeId_r(h, part) != GEOS_POLYGON || geos.area(part) < kSliverArea)
            continue;
        std::vector<PointF> ring = RingPoints(geos, GEOSGetExteriorRing_r(h, part));
        if (ring.size() >= 3)
            region.rings.push_back(std::move(ring));
    }
    // Measured on the whole geometry, so parts skipped above as slivers still count here.
    region.polygonArea = geos.area(g);
    // Half a unit places the label within a pixel of the best point; finer
    // costs far more on long thin regions and shows nowhere.
    const Geos::Geometry circle = geos.own(GEOSMaximumInscribedCircle_r(h, g, 0.5));
    if (circle) {
        // GEOS returns the circle as a two-point line from its centre to a point on the boundary,
        // so the length of that line is the radius. If the search fails, the radius stays 0.
        const GEOSCoordSequence* seq = GEOSGeom_getCoordSeq_r(h, circle.get());
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (seq && GEOSCoordSeq_getXY_r(h, seq, 0, &x0, &y0) && GEOSCoordSeq_getXY_r(h, seq, 1, &x1, &y1)) {
            region.labelCentre = {float(x0), float(y0)};
            region.labelRadius = float(std::hypot(x1 - x0, y1 - y0));
        }
    }
    return region;
}

}  // namespace

RectF EllipseBox(const EulerEllipse& e)
{
    const double c = std::cos(e.angle), s = std::sin(e.angle);
    // Along x the turned ellipse runs as a·c·cos t − b·s·sin t, whose peak is the hypotenuse of
    // the two factors; y works alike. With a = 3, b = 1 and a quarter turn, the half width is 1
    // and the half height 3.
    const double halfWidth = std::hypot(e.a * c, e.b * s), halfHeight = std::hypot(e.a * s, e.b * c);
    return RectF{float(e.x - halfWidth), float(e.y - halfHeight), float(2 * halfWidth), float(2 * halfHeight)};
}

RectF ShapesBox(const std::vector<EulerEllipse>& shapes)
{
    double left = 0, top = 0, right = 0, bottom = 0;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const RectF box = EllipseBox(shapes[i]);
        // The first box sets the edges outright; comparing it with the initial zeros would stretch
        // the result to the origin.
        left = i ? std::min(left, double(box.x)) : box.x;
        top = i ? std::min(top, double(box.y)) : box.y;
        right = i ? std::max(right, double(box.x) + box.width) : double(box.x) + box.width;
        bottom = i ? std::max(bottom, double(box.y) + box.height) : double(box.y) + box.height;
    }
    return RectF{float(left), float(top), float(right - left), float(bottom - top)};
}

std::vector<EulerEllipse> PlaceShapes(const std::vector<EulerEllipse>& shapes, const RectF& frame, double* scale)
{
    const RectF box = ShapesBox(shapes);
    double k = 0;
    // The smaller ratio keeps the proportions and fits both ways: a 2 × 1 box in a 400 × 300 frame
    // gets k = 200 and leaves 50 units free above and below. With no extent k stays 0, which
    // avoids the division and puts every shape at the frame's centre with zero axes.
    if (box.width > 0 && box.height > 0)
        k = std::min(double(frame.width) / box.width, double(frame.height) / box.height);
    const double fromX = box.x + box.width / 2.0, fromY = box.y + box.height / 2.0;
    const double toX = frame.x + frame.width / 2.0, toY = frame.y + frame.height / 2.0;
    std::vector<EulerEllipse> placed;
    for (const EulerEllipse& e : shapes)
        placed.push_back({toX + k * (e.x - fromX), toY + k * (e.y - fromY), k * e.a, k * e.b, e.angle});
    if (scale)
        *scale = k;
    return placed;
}

std::vector<EulerRegionShape> EulerRegionShapes(const std::vector<EulerEllipse>& shapes)
{
    const Geos geos;
    GEOSContextHandle_t h = geos.handle();
    // Each shape in turn cuts every region found so far in two (inside it
    // and outside it), and what it covers of no earlier shape is its own.
    std::vector<std::pair<int, Geos::Geometry>> regions;
    Geos::Geometry covered;
    for (std::size_t k = 0; k < shapes.size(); ++k) {
        // The bit follows the shape's index even when an earlier shape is skipped: if only shapes
        // 0 and 2 count, the possible masks are 1, 4 and 5.
        const int bit = 1 << k;
        Geos::Geometry shape = EllipsePolygon(geos, shapes[k]);
        if (geos.empty(shape) || geos.area(shape.get()) < kSliverArea)
            continue;
        // For two overlapping shapes, the first leaves {1}; the second splits that into 3 (inside)
        // and 1 (outside) and adds 2 for what it alone covers.
        std::vector<std::pair<int, Geos::Geometry>> next;
        for (auto& [mask, region] : regions) {
            Geos::Geometry inside = geos.own(GEOSIntersection_r(h, region.get(), shape.get()));
            Geos::Geometry outside = geos.own(GEOSDifference_r(h, region.get(), shape.get()));
            if (!geos.empty(inside) && geos.area(inside.get()) >= kSliverArea)
                next.emplace_back(mask | bit, std::move(inside));
            if (!geos.empty(outside) && geos.area(outside.get()) >= kSliverArea)
                next.emplace_back(mask, std::move(outside));
        }
        // Must come before the union below, which adds this shape to the covered area and, for the
        // first shape, moves it away.
        Geos::Geometry own = covered ? geos.own(GEOSDifference_r(h, shape.get(), covered.get()))
                                     : geos.own(GEOSGeom_clone_r(h, shape.get()));
        if (!geos.empty(own) && geos.area(own.get()) >= kSliverArea)
            next.emplace_back(bit, std::move(own));
        covered = covered ? geos.own(GEOSUnion_r(h, covered.get(), shape.get())) : std::move(shape);
        regions = std::move(next);
    }

    std::vector<EulerRegionShape> out;
    for (const auto& [mask, region] : regions) {
        // A region can pass the area test as a whole and still consist of slivers only; it then
        // has no rings and is left out.
        EulerRegionShape shape = RegionShape(geos, mask, region.get());
        if (!shape.rings.empty())
            out.push_back(std::move(shape));
    }
    // Three sets come out as 1, 2, 4, 3, 5, 6, 7. Masks are unique here, so the order is fully
    // determined.
    std::sort(out.begin(), out.end(), [](const EulerRegionShape& a, const EulerRegionShape& b) {
        const int ca = std::popcount(unsigned(a.mask)), cb = std::popcount(unsigned(b.mask));
        return ca != cb ? ca < cb : a.mask < b.mask;
    });
    return out;
}

EulerGeometry LayOutEulerGeometry(const EulerFit& fit, const RectF& frame)
{
    EulerGeometry geometry;
    geometry.shapes = PlaceShapes(fit.shapes, frame, &geometry.scale);
    geometry.areas.reserve(fit.areas.size());
    // Lengths grow by the scale, areas by its square: 0.5 at a scale of 200 becomes 20000. Index 0
    // is carried along so that masks still index the list.
    for (const double area : fit.areas)
        geometry.areas.push_back(area * geometry.scale * geometry.scale);
    geometry.regions = EulerRegionShapes(geometry.shapes);
    return geometry;
}

RectF LabelSquare(const EulerRegionShape& region)
{
    // The square's half diagonal equals the radius, so its corners lie on the circle: radius 10
    // gives a half side of about 7.07. A region without a circle gets an empty square.
    const float half = region.labelRadius / std::numbers::sqrt2_v<float>;
    return RectF{region.labelCentre.x - half, region.labelCentre.y - half, 2 * half, 2 * half};
}

std::vector<PointF> EllipseCurve(const EulerEllipse& e)
{
    // The axis-aligned ellipse about the origin, then turned and moved: an
    // affine map of a Bézier curve is the curve of the mapped points.
    const op::Arc arc{Pen{}, RectF{float(-e.a), float(-e.b), float(2 * e.a), float(2 * e.b)}, 0, 360};
    const double c = std::cos(e.angle), s = std::sin(e.angle);
    std::vector<PointF> points;
    // Turning comes before moving, so the ellipse spins about its own centre: after a quarter turn
    // the curve point (a, 0) lands at (x, y + a).
    for (const emf::CurvePoint& p : emf::arcCurve(arc, 0.02))
        points.push_back({float(e.x + c * p.x - s * p.y), float(e.y + s * p.x + c * p.y)});
    return points;
}

}  // namespace quorv
