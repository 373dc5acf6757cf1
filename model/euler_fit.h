// Area-proportional layout of up to six sets: one ellipse (or circle) per
// set, fitted so each region's area matches its share of the items. The
// Euler view draws from it; EulerRegionAreas lets it and the tests re-check
// a fit from the shapes alone.
#pragma once

#include <vector>

namespace quorv {

struct TallyResult;

enum class EulerShape { Ellipse, Circle };

struct EulerEllipse {
    double x = 0, y = 0;   // centre (fit units; y grows downwards like the picture)
    double a = 0, b = 0;   // semi-axes (a >= 0, b >= 0; circle: a == b)
    double angle = 0;      // rotation of the a axis from +x towards +y, radians
};

struct EulerFit {
    int setCount = 0;
    std::vector<EulerEllipse> shapes;   // one per set, in set order
    // Indexed by region mask 1 .. 2^setCount-1 (index 0 unused): the exact area of the region
    // that lies inside exactly the sets of the mask, in fit units (same units as shapes).
    std::vector<double> areas;
    double diagError = 0;   // max over regions |area_i/sum(area) - count_i/sum(count)|
    // sum((count - s*area)^2) / sum(count^2), s the least-squares scale of areas onto counts.
    double stress = 0;
};

// counts: indexed by mask 1 .. 2^setCount-1 (index 0 ignored), the exclusive item counts of the
// tally. 1 <= setCount <= 6. Deterministic. An empty set (total 0) still gets a small shape.
EulerFit FitEuler(const std::vector<double>& counts, int setCount, EulerShape shape);

// The fit of a tally's region counts (CountsByMask): empty for no set or
// more than six.
EulerFit FitTallyEuler(const TallyResult& tally, EulerShape shape);

// Each region's share of the fitted shapes' area, by mask (index 0 unused).
std::vector<double> FittedShares(const EulerFit& fit);

// Exact areas of every region of the given ellipses (the same function the fit uses), so
// tests and the view can re-check a fit. Index as EulerFit::areas.
std::vector<double> EulerRegionAreas(const std::vector<EulerEllipse>& shapes);

}  // namespace quorv
