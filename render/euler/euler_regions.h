// The geometry of a fitted Euler layout in picture units: the shapes scaled
// into a frame, each region's polygon from the overlay of the shapes (GEOS),
// the point its label goes to (the centre of the largest circle inside it),
// and the regions the picture cannot show. The Euler plot draws from it; the
// window places its region tool tips on the label points.
#pragma once

#include "model/euler_fit.h"
#include "surface/draw_ops.h"

#include <vector>

namespace quorv {

// Vertices of each shape's polygon: the polygon strays from its ellipse by
// under 0.01 % of the radius, well inside the outline's pen.
inline constexpr int kEulerPolygonVertices = 256;

// A region smaller than this, in square picture units, cannot be seen.
inline constexpr double kEulerVisibleArea = 4.0;

struct EulerRegionShape {
    int mask = 0;  // bit j: set j + 1
    // The outer ring of each part. A part's holes are regions of more sets,
    // so drawing regions by rising set count fills them.
    std::vector<std::vector<PointF>> rings;
    double polygonArea = 0;  // of the parts, holes taken out
    PointF labelCentre;
    float labelRadius = 0;  // of the largest circle inside the region
};

struct EulerGeometry {
    std::vector<EulerEllipse> shapes;  // in picture units, set order
    // By mask (index 0 unused): the fit's exact areas in square picture units.
    std::vector<double> areas;
    // Regions with polygon area, by rising set count, then mask.
    std::vector<EulerRegionShape> regions;
    double scale = 0;  // picture units per fit unit
};

// Extent of an ellipse: the box that holds it.
RectF EllipseBox(const EulerEllipse& e);
// The box that holds every shape; empty for none.
RectF ShapesBox(const std::vector<EulerEllipse>& shapes);

// The shapes scaled by one factor and centred so that together they fill
// `frame` (shapes of no extent stay at its centre).
std::vector<EulerEllipse> PlaceShapes(const std::vector<EulerEllipse>& shapes, const RectF& frame, double* scale = nullptr);

// Region polygons and label points of shapes already in picture units.
std::vector<EulerRegionShape> EulerRegionShapes(const std::vector<EulerEllipse>& shapes);

// PlaceShapes, then the regions of the placed shapes, with the fit's areas scaled alike.
EulerGeometry LayOutEulerGeometry(const EulerFit& fit, const RectF& frame);

// The region's label box: the square inside its largest circle.
RectF LabelSquare(const EulerRegionShape& region);

// The ellipse's outline as cubic Bézier segments (a start point, then three
// points per segment), within a fiftieth of a unit of it.
std::vector<PointF> EllipseCurve(const EulerEllipse& e);

}  // namespace quorv
