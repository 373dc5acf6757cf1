// How far apart two ellipses lie that ought to overlap. Region areas say
// nothing while two shapes are apart (every area stays the same as they
// move), so the Euler fit adds this gap to pull such pairs together first.
#pragma once

#include "render/euler_areas.h"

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

}  // namespace quorv
