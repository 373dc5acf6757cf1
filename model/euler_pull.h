// Pulls for the Euler fit where region areas give it no direction: two
// shapes that ought to overlap but lie apart, or a region with items that
// has no area (every area stays the same as such shapes move). The fit adds
// these to its loss for a while to bring such shapes together.
#pragma once

#include "model/euler_areas.h"

#include <vector>

namespace quorv {

struct EulerPair {
    int i = 0, j = 0;
    double weight = 0;
};

// Sum over the pairs of weight * gap^2, where a pair's gap is its centre
// distance less each shape's radius towards the other centre, when positive:
// shapes apart always have a gap, and shapes whose centre line crosses both
// outlines never do. Adds the gradient (x, y, a, b, angle of every shape)
// times `scale` to `gradient` when given.
double EulerGapPenalty(const std::vector<EulerEllipse>& shapes, const std::vector<EulerPair>& pairs,
                       std::vector<EulerShapeGradient>* gradient, double scale);

struct EulerRegionWeight {
    unsigned mask = 0;
    double weight = 0;
};

// Sum over the masks of weight * the spread of the mask's shapes' centres
// (squared distances from their mean): drawing together the shapes of a
// region that has items but no area, whose gaps may all be closed already.
// Adds the gradient times `scale` like EulerGapPenalty.
double EulerCentreSpread(const std::vector<EulerEllipse>& shapes, const std::vector<EulerRegionWeight>& regions,
                         std::vector<EulerShapeGradient>* gradient, double scale);

}  // namespace quorv
