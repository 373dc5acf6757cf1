// An elliptic arc as cubic Bézier segments, to a known distance. The EMF
// fallback writes arcs this way: readers disagree on EMR_ARC's end points
// and direction, but draw Bézier curves alike.
#pragma once

#include "surface/draw_ops.h"

#include <vector>

namespace quorv::emf {

struct CurvePoint {
    double x = 0, y = 0;
};

// Farthest distance between a circular arc of radius 1 sweeping the given
// angle and the cubic that shares its end points and end tangents (control
// arms of 4/3 tan(sweep/4)); the cubic runs outside the circle by at most this.
double cubicArcDeviation(double sweepRadians);

// The start point, then two control points and an end point per segment.
// Segments span at most 90 degrees and stay within `tolerance` units of the
// arc. Angles are parametric, as the painter draws arcs of an ellipse; the
// sweep is cut to one turn. Empty for a zero sweep.
std::vector<CurvePoint> arcCurve(const op::Arc& arc, double tolerance);

}  // namespace quorv::emf
