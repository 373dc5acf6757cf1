#include "model/euler_intersections.h"

#include "model/euler_areas.h"

#include <nlopt.h>

#include <bit>
#include <limits>

namespace quorv {

namespace {

constexpr int kMaxEvaluations = 1000;

// Sums over the supersets of each mask: what lies in all of its sets.
std::vector<double> Common(std::vector<double> byRegion)
{
    const std::size_t masks = byRegion.size();
    for (std::size_t bit = 1; bit < masks; bit <<= 1)
        for (std::size_t m = 1; m < masks; ++m)
            if (!(m & bit)) byRegion[m] += byRegion[m | bit];
    return byRegion;
}

struct Problem {
    std::vector<EulerEllipse> circles;
    std::vector<double> common;  // the shares' common parts, by mask
    double bestLoss = std::numeric_limits<double>::infinity();
    std::vector<double> best;
};

void Place(std::vector<EulerEllipse>& circles, const double* xy)
{
    for (std::size_t i = 0; i < circles.size(); ++i) circles[i].x = xy[2 * i], circles[i].y = xy[2 * i + 1];
}

// A region's area counts towards the common area of every mask inside it,
// so its weight in the gradient sums the misses of those masks.
double Loss(unsigned count, const double* xy, double* gradient, void* data)
{
    Problem& problem = *static_cast<Problem*>(data);
    Place(problem.circles, xy);
    const EulerBoundary boundary = EulerBoundaryArcs(problem.circles);
    const std::vector<double> common = Common(boundary.areas);
    const std::size_t masks = common.size();
    std::vector<double> miss(masks, 0.0);
    double loss = 0;
    for (std::size_t m = 1; m < masks; ++m) {
        if (std::popcount(m) < 2) continue;
        miss[m] = common[m] - problem.common[m];
        loss += miss[m] * miss[m];
    }
    if (loss < problem.bestLoss) problem.bestLoss = loss, problem.best.assign(xy, xy + count);
    if (gradient) {
        std::vector<double> weights(masks, 0.0);
        for (std::size_t m = 1; m < masks; ++m)
            for (std::size_t s = m; s; s = (s - 1) & m) weights[m] += 2 * miss[s];
        const std::vector<EulerShapeGradient> g = EulerWeightedAreaGradient(problem.circles, boundary.arcs, weights);
        for (std::size_t i = 0; i < problem.circles.size(); ++i) gradient[2 * i] = g[i][0], gradient[2 * i + 1] = g[i][1];
    }
    return loss;
}

}  // namespace

double IntersectionLoss(const std::vector<EulerEllipse>& circles, const std::vector<double>& shares)
{
    const std::vector<double> common = Common(EulerRegionAreas(circles)), wanted = Common(shares);
    double loss = 0;
    for (std::size_t m = 1; m < common.size() && m < wanted.size(); ++m)
        if (std::popcount(m) >= 2) loss += (common[m] - wanted[m]) * (common[m] - wanted[m]);
    return loss;
}

void MatchIntersections(std::vector<EulerEllipse>& circles, const std::vector<double>& shares)
{
    if (circles.size() < 2) return;
    Problem problem;
    problem.circles = circles;
    problem.common = Common(shares);
    std::vector<double> xy;
    for (const EulerEllipse& c : circles) xy.insert(xy.end(), {c.x, c.y});
    nlopt_opt opt = nlopt_create(NLOPT_LD_LBFGS, static_cast<unsigned>(xy.size()));
    nlopt_set_min_objective(opt, Loss, &problem);
    nlopt_set_ftol_rel(opt, 1e-10);
    nlopt_set_xtol_rel(opt, 1e-10);
    nlopt_set_maxeval(opt, kMaxEvaluations);
    double loss = 0;
    nlopt_optimize(opt, xy.data(), &loss);
    nlopt_destroy(opt);
    // A stop on rounding may leave the optimiser elsewhere: the best point seen is kept.
    if (!problem.best.empty()) Place(circles, problem.best.data());
}

}  // namespace quorv
