// The regions that up to six ellipses cut the plane into, measured exactly:
// every boundary arc between crossing points, which region lies on each side
// of it, and the area each region encloses. The Euler fit uses the arcs for
// its areas and their gradient; EulerRegionAreas returns only the areas.
#pragma once

#include "model/euler_fit.h"

#include <array>
#include <vector>

namespace quorv {

// A piece of one ellipse's outline, t0 < t1 in its own parameter
// (x, y) = centre + a cos t * axisA + b sin t * axisB. `inside` is the mask of
// the region on the ellipse's inner side, `outside` that of the other side
// (0: outside every ellipse).
struct EulerArc {
    int shape = 0;
    double t0 = 0, t1 = 0;
    unsigned inside = 0, outside = 0;
    double cos0 = 1, sin0 = 0, cos1 = 1, sin1 = 0;  // of t0 and t1
};

struct EulerBoundary {
    std::vector<double> areas;  // indexed by region mask, as EulerFit::areas
    std::vector<EulerArc> arcs;
};

EulerBoundary EulerBoundaryArcs(const std::vector<EulerEllipse>& shapes);

// d/d(x, y, a, b, angle) of one ellipse.
using EulerShapeGradient = std::array<double, 5>;

// For every shape, the gradient of sum over regions m of weights[m] * area[m]
// (weights indexed by mask; weights[0], the outside, is ignored). An arc's
// shape moving outwards grows its inside region and shrinks its outside one
// by the same amount, so the sum runs over arcs only.
std::vector<EulerShapeGradient> EulerWeightedAreaGradient(const std::vector<EulerEllipse>& shapes,
                                                          const std::vector<EulerArc>& arcs,
                                                          const std::vector<double>& weights);

}  // namespace quorv
