// The loss venn.js lays its circles out by: the area of every intersection
// of two or more sets (all that lies inside each of them, whatever else it
// lies in) against the items they share. The fit moves its venn.js-like
// starts by it before fitting them its own way.
#pragma once

#include "model/euler_fit.h"

#include <vector>

namespace quorv {

// Sum over every mask of two or more sets of (the circles' common area -
// the common share)^2, the shares indexed by region mask and summing to 1.
double IntersectionLoss(const std::vector<EulerEllipse>& circles, const std::vector<double>& shares);

// Moves the circles' centres, radii kept, to lower IntersectionLoss.
void MatchIntersections(std::vector<EulerEllipse>& circles, const std::vector<double>& shares);

}  // namespace quorv
