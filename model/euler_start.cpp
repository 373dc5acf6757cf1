/*
 * Turns region shares into circles for the fit to begin from. PairLayout gives each set a radius
 * from its total share and each pair a wanted centre distance, found by bisection on the lens
 * area. The three starts share that layout and differ in how they place the centres: from
 * eigenvectors followed by a descent, from the best of several random descents, or one set at a
 * time from a list of candidate points. Centres travel as one flat vector, x of set i at 2i and y
 * at 2i + 1, until circlesAt joins them with the radii.
 */
#include "model/euler_start.h"

#include <nlopt.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <utility>

namespace quorv {

namespace {

constexpr double kPi = std::numbers::pi;

// A pair's wanted centre distance; a pair that must not overlap may lie
// farther apart and one that must nest may lie closer, at no cost.
struct PairTarget {
    int i = 0, j = 0;
    double distance = 0;
    bool atLeast = false, atMost = false;
    double overlap = 0;  // the pair's share
};

constexpr int kScaledStarts = 10;

// Has the callback signature NLopt asks for, with `data` pointing to the vector of pair targets.
// The miss is taken between squared distances, which needs no root and keeps the gradient defined
// where two centres coincide. Centres 3 apart that want 2 miss by 9 - 4 = 5 and add 25.
double CentreStress(unsigned count, const double* xy, double* gradient, void* data)
{
    const auto& pairs = *static_cast<const std::vector<PairTarget>*>(data);
    // The pairs below add into the gradient, so it has to start from zero; it is null when only
    // the value is wanted.
    if (gradient) std::fill(gradient, gradient + count, 0.0);
    double stress = 0;
    for (const PairTarget& p : pairs) {
        const double dx = xy[2 * p.i] - xy[2 * p.j], dy = xy[2 * p.i + 1] - xy[2 * p.j + 1];
        const double squared = dx * dx + dy * dy, wanted = p.distance * p.distance;
        // On its free side a pair adds neither stress nor slope. The miss is zero at the boundary,
        // so the stress does not jump there.
        if ((p.atLeast && squared >= wanted) || (p.atMost && squared <= wanted)) continue;
        const double miss = squared - wanted;
        stress += miss * miss;
        if (gradient) {
            gradient[2 * p.i] += 4 * miss * dx, gradient[2 * p.i + 1] += 4 * miss * dy;
            gradient[2 * p.j] -= 4 * miss * dx, gradient[2 * p.j + 1] -= 4 * miss * dy;
        }
    }
    return stress;
}

// The two leading eigenvectors of a small symmetric matrix (cyclic Jacobi),
// scaled by the roots of their eigenvalues: classical multidimensional
// scaling of the doubly centred squared distances.
std::vector<double> ClassicalScaling(const std::vector<double>& squared, int n)
{
    std::vector<double> b(n * n), v(n * n, 0.0);
    std::vector<double> rowMean(n, 0.0);
    double mean = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) rowMean[i] += squared[i * n + j] / n, mean += squared[i * n + j] / (n * n);
    // Double centring turns squared distances into dot products about the centroid. Two points 2
    // apart have row means and mean 2, so b is 1 on the diagonal and -1 off it; its eigenvalue 2
    // then gives coordinates 1 and -1, again 2 apart.
    for (int i = 0; i < n; ++i) {
        v[i * n + i] = 1;
        for (int j = 0; j < n; ++j) b[i * n + j] = -0.5 * (squared[i * n + j] - rowMean[i] - rowMean[j] + mean);
    }
    for (int sweep = 0; sweep < 50; ++sweep) {
        double off = 0;
        for (int p = 0; p < n; ++p)
            for (int q = p + 1; q < n; ++q) off += b[p * n + q] * b[p * n + q];
        if (off < 1e-30) break;
        for (int p = 0; p < n; ++p)
            for (int q = p + 1; q < n; ++q) {
                // A zero entry needs no rotation and would divide by zero in theta.
                if (b[p * n + q] == 0) continue;
                const double theta = (b[q * n + q] - b[p * n + p]) / (2 * b[p * n + q]);
                // The smaller root of t^2 + 2 theta t - 1 = 0, which keeps the rotation within 45
                // degrees; theta 0 gives t = 1.
                const double t = (theta >= 0 ? 1 : -1) / (std::abs(theta) + std::sqrt(theta * theta + 1));
                const double c = 1 / std::sqrt(t * t + 1), s = t * c;
                // Columns, then rows: together they form the two-sided rotation that zeroes entry
                // (p, q) and leaves the eigenvalues unchanged. The same rotation is gathered in v,
                // whose columns become the eigenvectors.
                for (int k = 0; k < n; ++k) {
                    const double bkp = b[k * n + p], bkq = b[k * n + q];
                    b[k * n + p] = c * bkp - s * bkq, b[k * n + q] = s * bkp + c * bkq;
                }
                for (int k = 0; k < n; ++k) {
                    const double bpk = b[p * n + k], bqk = b[q * n + k];
                    b[p * n + k] = c * bpk - s * bqk, b[q * n + k] = s * bpk + c * bqk;
                }
                for (int k = 0; k < n; ++k) {
                    const double vkp = v[k * n + p], vkq = v[k * n + q];
                    v[k * n + p] = c * vkp - s * vkq, v[k * n + q] = s * vkp + c * vkq;
                }
            }
    }
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int p, int q) { return b[p * n + p] > b[q * n + q]; });
    std::vector<double> xy(2 * n, 0.0);
    for (int axis = 0; axis < std::min(2, n); ++axis) {
        const int column = order[axis];
        // Distances that no arrangement of points meets exactly can give negative eigenvalues,
        // which are cut to zero before the root.
        const double scale = std::sqrt(std::max(b[column * n + column], 0.0));
        for (int i = 0; i < n; ++i) xy[2 * i + axis] = scale * v[i * n + column];
    }
    return xy;
}

// One circle per set with the area of its share, and the distance at which
// each pair of them overlaps by the pair's share.
struct PairLayout {
    PairLayout(const std::vector<double>& shares, int setCount);
    std::vector<EulerEllipse> circlesAt(const std::vector<double>& xy) const;

    std::vector<double> radius;
    std::vector<PairTarget> pairs;
    std::vector<double> squared;  // n x n: the pairs' distances squared
};

// Moves the centres to meet the pairs' distances; returns what is left of
// the stress (a stop on rounding still leaves a useful point: the better of
// the start and the end is kept).
double MeetDistances(std::vector<double>& xy, std::vector<PairTarget> pairs)
{
    const unsigned count = static_cast<unsigned>(xy.size());
    const double before = CentreStress(count, xy.data(), nullptr, &pairs);
    // Fewer than two circles have no pair to move.
    if (count < 4) return before;
    const std::vector<double> start = xy;
    nlopt_opt opt = nlopt_create(NLOPT_LD_LBFGS, count);
    nlopt_set_min_objective(opt, CentreStress, &pairs);
    nlopt_set_ftol_rel(opt, 1e-12);
    nlopt_set_maxeval(opt, 500);
    double stress = 0;
    nlopt_optimize(opt, xy.data(), &stress);
    nlopt_destroy(opt);
    // The stress is measured again at the final point, however NLopt stopped. A NaN fails the
    // comparison below, so the start comes back then too.
    const double after = CentreStress(count, xy.data(), nullptr, &pairs);
    if (after <= before) return after;
    xy = start;
    return before;
}

// Where the circles about (x1, y1) of radius r1 and (x2, y2) of radius r2
// cross, added to `points` (none when they do not cross).
void CircleCrossings(double x1, double y1, double r1, double x2, double y2, double r2,
                     std::vector<std::pair<double, double>>& points)
{
    const double d = std::hypot(x2 - x1, y2 - y1);
    // Concentric, separate and nested circles leave here, which also keeps the divisions by d away
    // from zero.
    if (d <= 0 || d > r1 + r2 || d < std::abs(r1 - r2)) return;
    // `along` runs from the first centre to the chord through the crossings and `across` is half
    // that chord: radii 5 and 5 at distance 6 give 3 and 4. Touching circles give the same point
    // twice.
    const double along = (r1 * r1 - r2 * r2 + d * d) / (2 * d), across = std::sqrt(std::max(r1 * r1 - along * along, 0.0));
    const double mx = x1 + along * (x2 - x1) / d, my = y1 + along * (y2 - y1) / d;
    const double ox = -across * (y2 - y1) / d, oy = across * (x2 - x1) / d;
    points.insert(points.end(), {{mx + ox, my + oy}, {mx - ox, my - oy}});
}

}  // namespace

double EulerPairOverlap(const std::vector<double>& byMask, int i, int j)
{
    // For sets 0 and 1 of three, `both` is 3, so masks 3 and 7 are summed.
    const std::size_t both = (std::size_t{1} << i) | (std::size_t{1} << j);
    double overlap = 0;
    for (std::size_t mask = 1; mask < byMask.size(); ++mask)
        if ((mask & both) == both) overlap += byMask[mask];
    return overlap;
}

double CircleLensArea(double r1, double r2, double d)
{
    if (d >= r1 + r2) return 0;
    const double small = std::min(r1, r2);
    // One circle within the other shares the whole smaller disc. Equal centres also end here, so
    // the divisions by d below never see zero.
    if (d <= std::abs(r1 - r2)) return kPi * small * small;
    const double c1 = std::clamp((d * d + r1 * r1 - r2 * r2) / (2 * d * r1), -1.0, 1.0);
    const double c2 = std::clamp((d * d + r2 * r2 - r1 * r1) / (2 * d * r2), -1.0, 1.0);
    // The two sectors together cover the lens plus the kite between centres and crossings. `kite`
    // is sixteen times the square of one triangle's area, so half its root is both triangles.
    const double kite = (-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2);
    return r1 * r1 * std::acos(c1) + r2 * r2 * std::acos(c2) - 0.5 * std::sqrt(std::max(kite, 0.0));
}

double CircleDistanceForOverlap(double r1, double r2, double overlap)
{
    double near = std::abs(r1 - r2), far = r1 + r2;
    const double small = std::min(r1, r2);
    // The limits are the smallest distance with no overlap, where the circles touch from outside,
    // and the largest with full overlap, where the smaller touches from within.
    if (overlap <= 0) return far;
    if (overlap >= kPi * small * small) return near;
    // The lens shrinks as the centres part.
    for (int step = 0; step < 80; ++step) {
        // `near` keeps a lens larger than wanted and `far` one no larger; 80 halvings take the
        // interval down to rounding.
        const double mid = 0.5 * (near + far);
        if (CircleLensArea(r1, r2, mid) > overlap) near = mid; else far = mid;
    }
    return 0.5 * (near + far);
}

PairLayout::PairLayout(const std::vector<double>& shares, int setCount)
    : radius(setCount, 0.0), squared(setCount * setCount, 0.0)
{
    const int n = setCount;
    for (int i = 0; i < n; ++i) {
        double area = 0;
        // A set's area is the sum over every region within it: a set with share 0.25 gets radius
        // sqrt(0.25 / pi), about 0.282.
        for (std::size_t mask = 1; mask < shares.size(); ++mask)
            if (mask & (std::size_t{1} << i)) area += shares[mask];
        radius[i] = std::sqrt(area / kPi);
    }
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const double overlap = EulerPairOverlap(shares, i, j);
            const double small = std::min(radius[i], radius[j]);
            PairTarget pair{i, j, CircleDistanceForOverlap(radius[i], radius[j], overlap)};
            pair.atLeast = overlap <= 0;
            // The shares and pi r^2 are rounded separately, so a pair counts as nested within a
            // billionth. An empty set sets both flags, and its pairs then cost nothing at any
            // distance.
            pair.atMost = overlap >= kPi * small * small * (1 - 1e-9);
            pair.overlap = overlap;
            squared[i * n + j] = squared[j * n + i] = pair.distance * pair.distance;
            pairs.push_back(pair);
        }
}

std::vector<EulerEllipse> PairLayout::circlesAt(const std::vector<double>& xy) const
{
    std::vector<EulerEllipse> circles(radius.size());
    for (std::size_t i = 0; i < radius.size(); ++i) circles[i] = {xy[2 * i], xy[2 * i + 1], radius[i], radius[i], 0};
    return circles;
}

std::vector<EulerEllipse> EulerCircleStart(const std::vector<double>& shares, int setCount)
{
    const PairLayout layout(shares, setCount);
    std::vector<double> xy = ClassicalScaling(layout.squared, setCount);
    MeetDistances(xy, layout.pairs);
    return layout.circlesAt(xy);
}

std::vector<EulerEllipse> EulerScaledStart(const std::vector<double>& shares, int setCount)
{
    const PairLayout layout(shares, setCount);
    // The distances brought to about one, so that random points in the unit
    // square are a fair start whatever the shares.
    double norm = 0;
    for (double d2 : layout.squared) norm += d2;
    // The root mean square over the whole n x n matrix, zero diagonal included: two sets D apart
    // give about 0.71 D, so their scaled distance is about 1.41. With no distances, as for a
    // single set, the divisor stays 1.
    norm = norm > 0 ? std::sqrt(norm) / setCount : 1;
    std::vector<PairTarget> scaled = layout.pairs;
    for (PairTarget& p : scaled) p.distance /= norm;
    // The fixed seed makes calls with the same input draw the same points.
    std::mt19937_64 random(0x5ca1ed);
    std::vector<double> best;
    double bestStress = std::numeric_limits<double>::infinity();
    for (int start = 0; start < kScaledStarts; ++start) {
        std::vector<double> xy(2 * setCount);
        // The top 53 bits, scaled, give a value in [0, 1) that does not depend on the standard
        // library, as std::uniform_real_distribution may.
        for (double& v : xy) v = static_cast<double>(random() >> 11) * 0x1.0p-53;
        const double stress = MeetDistances(xy, scaled);
        if (stress < bestStress) bestStress = stress, best = std::move(xy);
    }
    // Back to the scale of the radii, which were never divided.
    for (double& v : best) v *= norm;
    return layout.circlesAt(best);
}

std::vector<EulerEllipse> EulerGreedyStart(const std::vector<double>& shares, int setCount)
{
    const int n = setCount;
    const PairLayout layout(shares, n);
    std::vector<double> overlap(n * n, 0.0), size(n, 0.0);
    for (int i = 0; i < n; ++i) size[i] = kPi * layout.radius[i] * layout.radius[i];
    for (const PairTarget& p : layout.pairs) overlap[p.i * n + p.j] = overlap[p.j * n + p.i] = p.overlap;

    // A set that holds another adds nothing to where it goes: such pairs do
    // not count towards going first.
    std::vector<double> weight(n, 0.0);
    for (const PairTarget& p : layout.pairs)
        if (!p.atMost) weight[p.i] += p.overlap, weight[p.j] += p.overlap;
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int p, int q) { return weight[p] > weight[q]; });

    std::vector<double> xy(2 * n, 0.0);
    // At least one set is needed: order[0] is read unconditionally, and that set stays at the
    // origin.
    std::vector<int> placed{order[0]};
    // How far the overlaps among the placed sets (and `s` at (x, y)) are from the wanted ones.
    auto missAt = [&](int s, double x, double y) {
        // Only the pairs of `s` with the placed sets are summed; pairs among the placed sets would
        // add the same to every candidate.
        double miss = 0;
        for (int j : placed) {
            const double d = std::hypot(x - xy[2 * j], y - xy[2 * j + 1]);
            const double m = CircleLensArea(layout.radius[s], layout.radius[j], d) - overlap[s * n + j];
            miss += m * m;
        }
        return miss;
    };
    for (int k = 1; k < n; ++k) {
        const int s = order[k];
        std::vector<int> near = placed;
        // Strongest overlaps first: on a tie in miss the earliest candidate wins, so points made
        // from these sets are preferred.
        std::stable_sort(near.begin(), near.end(), [&](int p, int q) { return overlap[s * n + p] > overlap[s * n + q]; });
        std::vector<std::pair<double, double>> points;
        for (std::size_t a = 0; a < near.size(); ++a) {
            const int p = near[a];
            const double px = xy[2 * p], py = xy[2 * p + 1];
            const double d = CircleDistanceForOverlap(layout.radius[s], layout.radius[p], overlap[s * n + p]);
            points.insert(points.end(), {{px + d, py}, {px - d, py}, {px, py + d}, {px, py - d}});
            // Each two placed sets are taken once. Where the circle of radius d about p crosses
            // that of radius e about q, both wanted distances are met at once.
            for (std::size_t b = a + 1; b < near.size(); ++b) {
                const int q = near[b];
                const double e = CircleDistanceForOverlap(layout.radius[s], layout.radius[q], overlap[s * n + q]);
                CircleCrossings(px, py, d, xy[2 * q], xy[2 * q + 1], e, points);
            }
        }
        double bestMiss = std::numeric_limits<double>::infinity();
        std::pair<double, double> best = points.front();
        for (const auto& [x, y] : points)
            if (const double miss = missAt(s, x, y); miss < bestMiss) bestMiss = miss, best = {x, y};
        // The centre is stored before `s` joins `placed`, since missAt reads the coordinates of
        // every placed set.
        xy[2 * s] = best.first, xy[2 * s + 1] = best.second;
        placed.push_back(s);
    }
    return layout.circlesAt(xy);
}

}  // namespace quorv
