#include "model/euler_fit.h"

#include "model/euler_areas.h"
#include "model/euler_intersections.h"
#include "model/euler_pull.h"
#include "model/euler_start.h"
#include "model/set_model.h"
#include "model/set_tally.h"

#include <nlopt.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace quorv {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kGoodEnough = 0.001;  // no restarts once diagError is below this
constexpr double kExact = 1e-6;  // no other starts once diagError is below this
constexpr int kRestarts = 4;
constexpr int kMaxEvaluations = 1500;  // per local run
constexpr int kMaxPulledEvaluations = 300;  // while pulling shapes together: a start, not the end
constexpr double kEmptySetShare = 0.005;  // of the fitted area, for a set without items
// Ellipses longer than this against their width read as lines, not shapes:
// beyond it the fit pays for every step of the logarithm of the ratio (a
// bound of 4 cost the six-set gene-list fits about half their accuracy).
constexpr double kMaxAspect = 8.0;
constexpr double kAspectWeight = 1.0;

// One fit: the shares wanted for each region of the fitted sets, how the
// shapes are written as a parameter vector, and the best point seen so far
// (a stop on rounding may leave the optimiser elsewhere).
struct Problem {
    Problem(int count, bool roundOnly, const std::vector<double>& wanted);
    int shapeCount = 0;
    bool circles = false;
    std::vector<double> shares;  // by mask, summing to 1
    // The pairs that share items, weighted by their share; while `pull` is
    // on, their gaps and the spread of the missing regions' shapes count
    // against the fit.
    std::vector<EulerPair> pairs;
    std::vector<EulerRegionWeight> missing;  // regions with items but no area, while pulling
    bool pull = false;
    double bestLoss = std::numeric_limits<double>::infinity();
    std::vector<double> best;
};

Problem::Problem(int count, bool roundOnly, const std::vector<double>& wanted)
    : shapeCount(count), circles(roundOnly), shares(wanted)
{
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (const double overlap = EulerPairOverlap(shares, i, j); overlap > 0) pairs.push_back({i, j, overlap});
}

int ParametersPerShape(bool circles)
{
    return circles ? 3 : 5;
}

// Semi-axes are optimised as logarithms: always positive, and a step
// means the same whatever the size.
std::vector<EulerEllipse> ShapesOf(const double* x, int count, bool circles)
{
    std::vector<EulerEllipse> shapes(count);
    for (int i = 0; i < count; ++i) {
        const double* p = x + i * ParametersPerShape(circles);
        if (circles) {
            const double r = std::exp(p[2]);
            shapes[i] = {p[0], p[1], r, r, 0};
        } else {
            shapes[i] = {p[0], p[1], std::exp(p[2]), std::exp(p[3]), p[4]};
        }
    }
    return shapes;
}

std::vector<double> ParametersOf(const std::vector<EulerEllipse>& shapes, bool circles)
{
    std::vector<double> x;
    for (const EulerEllipse& e : shapes) {
        x.insert(x.end(), {e.x, e.y, std::log(e.a)});
        if (!circles) x.insert(x.end(), {std::log(e.b), e.angle});
    }
    return x;
}

// Sum of squared differences between each region's share of the fitted area
// and its share of the items; with its gradient from the boundary arcs.
double Loss(unsigned count, const double* x, double* gradient, void* data)
{
    Problem& problem = *static_cast<Problem*>(data);
    const std::vector<EulerEllipse> shapes = ShapesOf(x, problem.shapeCount, problem.circles);
    const EulerBoundary boundary = EulerBoundaryArcs(shapes);
    double total = 0;
    for (double area : boundary.areas) total += area;
    const std::size_t masks = boundary.areas.size();
    double loss = 0, pull = 0;
    std::vector<double> weights(masks, 0.0);
    for (std::size_t m = 1; m < masks; ++m) {
        const double share = boundary.areas[m] / total, miss = share - problem.shares[m];
        loss += miss * miss;
        weights[m] = 2 * miss;
        pull += 2 * miss * share;
    }
    // The gaps are squared lengths; over the total area they weigh the same
    // whatever the size.
    std::vector<EulerShapeGradient> gapGradient(problem.shapeCount, EulerShapeGradient{});
    const double gaps = problem.pull ? EulerGapPenalty(shapes, problem.pairs, &gapGradient, 1 / total) +
                                           EulerCentreSpread(shapes, problem.missing, &gapGradient, 1 / total)
                                     : 0.0;
    loss += gaps / total;
    // A needle can match the counts and still show nothing: keep each
    // ellipse within the aspect ratio a reader can see as an area.
    std::vector<double> aspectSlope(problem.shapeCount, 0.0);
    if (!problem.circles) {
        for (int i = 0; i < problem.shapeCount; ++i) {
            const double* p = x + i * ParametersPerShape(false);
            const double ratio = p[2] - p[3], excess = std::abs(ratio) - std::log(kMaxAspect);
            if (excess <= 0) continue;
            loss += kAspectWeight * excess * excess;
            aspectSlope[i] = 2 * kAspectWeight * excess * (ratio > 0 ? 1 : -1);
        }
    }
    if (!std::isfinite(loss)) {
        if (gradient) std::fill(gradient, gradient + count, 0.0);
        return std::numeric_limits<double>::max();
    }
    if (loss < problem.bestLoss) {
        problem.bestLoss = loss;
        problem.best.assign(x, x + count);
    }
    if (gradient) {
        // d(area_m / total) = (d area_m - share_m d total) / total, and the
        // total is the sum of the areas.
        for (std::size_t m = 1; m < masks; ++m) weights[m] = (weights[m] - pull) / total - gaps / (total * total);
        std::vector<EulerShapeGradient> g = EulerWeightedAreaGradient(shapes, boundary.arcs, weights);
        for (int i = 0; i < problem.shapeCount; ++i)
            for (int k = 0; k < 5; ++k) g[i][k] += gapGradient[i][k];
        for (int i = 0; i < problem.shapeCount; ++i) {
            double* out = gradient + i * ParametersPerShape(problem.circles);
            out[0] = g[i][0], out[1] = g[i][1];
            if (problem.circles) {
                out[2] = shapes[i].a * (g[i][2] + g[i][3]);
            } else {
                out[2] = shapes[i].a * g[i][2] + aspectSlope[i];
                out[3] = shapes[i].b * g[i][3] - aspectSlope[i];
                out[4] = g[i][4];
            }
        }
    }
    return loss;
}

// A local run from `x`; leaves the best point seen in `x` and returns its loss.
double DescendOnce(Problem& problem, std::vector<double>& x)
{
    problem.bestLoss = std::numeric_limits<double>::infinity();
    problem.best = x;
    nlopt_opt opt = nlopt_create(NLOPT_LD_LBFGS, static_cast<unsigned>(x.size()));
    nlopt_set_min_objective(opt, Loss, &problem);
    nlopt_set_ftol_rel(opt, 1e-8);
    nlopt_set_xtol_rel(opt, 1e-9);
    nlopt_set_stopval(opt, 1e-20);
    nlopt_set_maxeval(opt, problem.pull ? kMaxPulledEvaluations : kMaxEvaluations);
    double loss = 0;
    nlopt_optimize(opt, x.data(), &loss);
    nlopt_destroy(opt);
    x = problem.best;
    return problem.bestLoss;
}

// The regions with items but no area, weighted by their share of the items.
std::vector<EulerRegionWeight> MissingRegions(const Problem& problem, const std::vector<double>& x)
{
    const std::vector<double> areas = EulerRegionAreas(ShapesOf(x.data(), problem.shapeCount, problem.circles));
    std::vector<EulerRegionWeight> missing;
    for (std::size_t m = 1; m < areas.size(); ++m)
        if (problem.shares[m] > 0 && areas[m] <= 0) missing.push_back({static_cast<unsigned>(m), problem.shares[m]});
    return missing;
}

// A local run. The areas give no direction towards a region that has no
// area at all, nor towards a pair that lies apart; when the run ends with
// such a region, pull its shapes together (pairs by their gaps, more by the
// spread of their centres) and then settle again without the pull. Returns
// the best loss found.
double Descend(Problem& problem, std::vector<double>& x)
{
    double loss = DescendOnce(problem, x);
    problem.missing = MissingRegions(problem, x);
    if (problem.missing.empty()) return loss;
    std::vector<double> pulled = x;
    problem.pull = true;
    DescendOnce(problem, pulled);
    problem.pull = false;
    const double settled = DescendOnce(problem, pulled);
    if (settled < loss) loss = settled, x = pulled;
    return loss;
}

double DiagError(const std::vector<double>& areas, const std::vector<double>& shares)
{
    double total = 0;
    for (std::size_t m = 1; m < areas.size(); ++m) total += areas[m];
    double worst = 0;
    for (std::size_t m = 1; m < areas.size(); ++m)
        worst = std::max(worst, std::abs((total > 0 ? areas[m] / total : 0) - shares[m]));
    return worst;
}

double Uniform(std::mt19937_64& random)
{
    return static_cast<double>(random() >> 11) * 0x1.0p-53;
}

// Circles from a start layout, then (for ellipses) every parameter free.
std::vector<double> FitFrom(const std::vector<EulerEllipse>& start, const std::vector<double>& shares, bool circles,
                            double& loss)
{
    Problem round{static_cast<int>(start.size()), true, shares};
    std::vector<double> x = ParametersOf(start, true);
    loss = Descend(round, x);
    if (circles) return x;
    Problem free{round.shapeCount, false, shares};
    x = ParametersOf(ShapesOf(x.data(), round.shapeCount, true), false);
    loss = Descend(free, x);
    return x;
}

void HalfExtents(const EulerEllipse& e, double& hx, double& hy)
{
    const double c = std::cos(e.angle), s = std::sin(e.angle);
    hx = std::sqrt(e.a * e.a * c * c + e.b * e.b * s * s);
    hy = std::sqrt(e.a * e.a * s * s + e.b * e.b * c * c);
}

// The best shapes of one kind found from the circle start and the restarts,
// then (unless already exact) from venn.js's starts for circles, or from the
// seed circles for ellipses; with their diagError.
std::vector<EulerEllipse> BestShapes(const std::vector<double>& shares, int count, bool circles, double& error,
                                     const std::vector<EulerEllipse>* seed = nullptr)
{
    double loss = 0;
    std::vector<double> best = FitFrom(EulerCircleStart(shares, count), shares, circles, loss);
    Problem problem{count, circles, shares};
    auto diagError = [&](const std::vector<double>& x) {
        return DiagError(EulerRegionAreas(ShapesOf(x.data(), count, circles)), shares);
    };
    error = diagError(best);

    // Restarts shake the best fit so far, gently and then harder in turn:
    // the centres by up to half (or one and a half) of a typical radius, the
    // axes by a third, the turn anywhere. A fixed seed keeps it repeatable.
    std::mt19937_64 random(0x5eedf17);
    const int stride = ParametersPerShape(circles);
    for (int restart = 1; restart <= kRestarts && error > kGoodEnough; ++restart) {
        const double reach = restart % 2 ? 0.5 : 1.5;
        double size = 0;
        for (const EulerEllipse& e : ShapesOf(best.data(), count, circles)) size += std::sqrt(e.a * e.b) / count;
        std::vector<double> x = best;
        for (int i = 0; i < count; ++i) {
            double* p = x.data() + i * stride;
            p[0] += (2 * Uniform(random) - 1) * reach * size;
            p[1] += (2 * Uniform(random) - 1) * reach * size;
            p[2] += (2 * Uniform(random) - 1) * 0.3;
            if (!circles) p[3] += (2 * Uniform(random) - 1) * 0.3, p[4] += Uniform(random) * kPi;
        }
        const double tryLoss = Descend(problem, x);
        if (tryLoss < loss) {
            loss = tryLoss, best = x;
            error = diagError(best);
        }
    }

    if (error > kExact && count > 1) {
        if (circles) {
            // venn.js's layouts, moved by its own loss, and then fitted our
            // way: whichever of all these shows the counts best is kept.
            for (std::vector<EulerEllipse> start : {EulerGreedyStart(shares, count), EulerScaledStart(shares, count)}) {
                MatchIntersections(start, shares);
                double startLoss = 0;
                for (const std::vector<double>& x : {ParametersOf(start, true), FitFrom(start, shares, true, startLoss)})
                    if (const double e = diagError(x); e < error) error = e, best = x;
            }
        } else if (seed) {
            // Ellipses from the best circles too, which may have come from another start.
            std::vector<double> x = ParametersOf(*seed, false);
            Descend(problem, x);
            if (const double e = diagError(x); e < error) error = e, best = x;
        }
    }
    return ShapesOf(best.data(), count, circles);
}

// The shapes of the sets with items, scaled so their regions' areas add up
// to the item total and centred on the origin. Circles are ellipses too, so
// an ellipse fit is never left worse than the circle fit.
std::vector<EulerEllipse> FitSetsWithItems(const std::vector<double>& shares, int count, double itemTotal,
                                           EulerShape shape)
{
    double error = 0;
    std::vector<EulerEllipse> shapes = BestShapes(shares, count, true, error);
    if (shape == EulerShape::Ellipse && error > kGoodEnough) {
        double ellipseError = 0;
        std::vector<EulerEllipse> ellipses = BestShapes(shares, count, false, ellipseError, &shapes);
        if (ellipseError < error) shapes = std::move(ellipses);
    }
    double area = 0;
    for (double a : EulerRegionAreas(shapes)) area += a;
    const double scale = area > 0 && itemTotal > 0 ? std::sqrt(itemTotal / area) : 1;
    double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (EulerEllipse& e : shapes) {
        e.x *= scale, e.y *= scale, e.a *= scale, e.b *= scale;
        double hx, hy;
        HalfExtents(e, hx, hy);
        x0 = std::min(x0, e.x - hx), x1 = std::max(x1, e.x + hx);
        y0 = std::min(y0, e.y - hy), y1 = std::max(y1, e.y + hy);
    }
    for (EulerEllipse& e : shapes) e.x -= 0.5 * (x0 + x1), e.y -= 0.5 * (y0 + y1);
    return shapes;
}

}  // namespace

EulerFit FitEuler(const std::vector<double>& counts, int setCount, EulerShape shape)
{
    EulerFit fit;
    fit.setCount = setCount;
    if (setCount < 1 || setCount > 6) return fit;
    const std::size_t masks = std::size_t{1} << setCount;
    std::vector<double> items(masks, 0.0);
    double itemTotal = 0;
    for (std::size_t m = 1; m < masks && m < counts.size(); ++m) {
        items[m] = std::isfinite(counts[m]) ? std::max(counts[m], 0.0) : 0.0;
        itemTotal += items[m];
    }

    // Sets without items take no part in the fit: they would only add
    // empty regions. Each gets a small circle beside the others.
    std::vector<int> fitted;
    for (int i = 0; i < setCount; ++i) {
        double total = 0;
        for (std::size_t m = 1; m < masks; ++m)
            if (m & (std::size_t{1} << i)) total += items[m];
        if (total > 0) fitted.push_back(i);
    }
    std::vector<EulerEllipse> shapes(setCount);
    double right = 0, middle = 0, area = 1;
    if (!fitted.empty()) {
        const int count = static_cast<int>(fitted.size());
        std::vector<double> shares(std::size_t{1} << count, 0.0);
        for (std::size_t m = 1; m < masks; ++m) {
            std::size_t reduced = 0;
            for (int k = 0; k < count; ++k)
                if (m & (std::size_t{1} << fitted[k])) reduced |= std::size_t{1} << k;
            shares[reduced] += items[m] / itemTotal;
        }
        const std::vector<EulerEllipse> placed = FitSetsWithItems(shares, count, itemTotal, shape);
        right = -std::numeric_limits<double>::max();
        for (int k = 0; k < count; ++k) {
            shapes[fitted[k]] = placed[k];
            double hx, hy;
            HalfExtents(placed[k], hx, hy);
            right = std::max(right, placed[k].x + hx);
        }
        area = itemTotal;
    }
    const double r = std::sqrt(kEmptySetShare * area / kPi);
    double x = fitted.empty() ? -r : right + r;
    for (int i = 0; i < setCount; ++i) {
        if (std::find(fitted.begin(), fitted.end(), i) != fitted.end()) continue;
        shapes[i] = {x + 2 * r, middle, r, r, 0};
        x += 3 * r;
    }

    fit.shapes = shapes;
    fit.areas = EulerRegionAreas(shapes);
    double areaTotal = 0, dot = 0, areaSquares = 0, itemSquares = 0;
    for (std::size_t m = 1; m < masks; ++m) {
        areaTotal += fit.areas[m];
        dot += items[m] * fit.areas[m];
        areaSquares += fit.areas[m] * fit.areas[m];
        itemSquares += items[m] * items[m];
    }
    const double scale = areaSquares > 0 ? dot / areaSquares : 0;
    for (std::size_t m = 1; m < masks; ++m) {
        const double areaShare = areaTotal > 0 ? fit.areas[m] / areaTotal : 0;
        const double itemShare = itemTotal > 0 ? items[m] / itemTotal : 0;
        fit.diagError = std::max(fit.diagError, std::abs(areaShare - itemShare));
        const double miss = items[m] - scale * fit.areas[m];
        fit.stress += miss * miss;
    }
    fit.stress = itemSquares > 0 ? fit.stress / itemSquares : 0;
    return fit;
}

EulerFit FitTallyEuler(const TallyResult& tally, EulerShape shape)
{
    const int n = tally.tooManySets ? 0 : tally.setCount;
    if (n < 1 || n > kMaxSets)
        return {};
    const std::vector<int> counts = CountsByMask(tally);
    return FitEuler(std::vector<double>(counts.begin(), counts.end()), n, shape);
}

std::vector<double> FittedShares(const EulerFit& fit)
{
    std::vector<double> shares(fit.areas.size(), 0.0);
    double sum = 0;
    for (std::size_t m = 1; m < fit.areas.size(); ++m)
        sum += fit.areas[m];
    for (std::size_t m = 1; sum > 0 && m < fit.areas.size(); ++m)
        shares[m] = fit.areas[m] / sum;
    return shares;
}

}  // namespace quorv
