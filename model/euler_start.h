// Where the Euler fit begins: one circle per set, of its set's area, placed
// so each pair of circles overlaps by about that pair's share of the items.
// Besides its own start the fit tries two laid out as venn.js lays out its
// circles, and keeps whichever fits best.
#pragma once

#include "model/euler_fit.h"

#include <vector>

namespace quorv {

// The sum of byMask over the regions inside both sets i and j: their
// overlap, in items, shares or area alike.
double EulerPairOverlap(const std::vector<double>& byMask, int i, int j);

// Area of the lens two circles of radii r1, r2 share at centre distance d.
double CircleLensArea(double r1, double r2, double d);

// The centre distance at which circles of radii r1, r2 share `overlap`.
double CircleDistanceForOverlap(double r1, double r2, double overlap);

// shares: indexed by region mask (0 unused), summing to 1. The circles come
// back in set order with radii of their sets' shares, centred where
// classical scaling of the pair distances puts them, then moved to meet
// those distances as well as they can.
std::vector<EulerEllipse> EulerCircleStart(const std::vector<double>& shares, int setCount);

// The same distances met from several seeded random placements rather than
// from classical scaling, keeping the placement that meets them best.
std::vector<EulerEllipse> EulerScaledStart(const std::vector<double>& shares, int setCount);

// Set by set: the most overlapped set (nested pairs left out of the count)
// at the origin, then each next one where the overlaps of the pairs placed
// so far are matched best, among the points at its pair distance from a
// placed set (left, right, above, below it) and the points where two such
// distances meet.
std::vector<EulerEllipse> EulerGreedyStart(const std::vector<double>& shares, int setCount);

}  // namespace quorv
