#include "model/euler_start.h"

#include <nlopt.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorv {

namespace {

constexpr double kPi = std::numbers::pi;

// A pair's wanted centre distance; a pair that must not overlap may lie
// farther apart and one that must nest may lie closer, at no cost.
struct PairTarget {
    int i = 0, j = 0;
    double distance = 0;
    bool atLeast = false, atMost = false;
};

double CentreStress(unsigned count, const double* xy, double* gradient, void* data)
{
    const auto& pairs = *static_cast<const std::vector<PairTarget>*>(data);
    if (gradient) std::fill(gradient, gradient + count, 0.0);
    double stress = 0;
    for (const PairTarget& p : pairs) {
        const double dx = xy[2 * p.i] - xy[2 * p.j], dy = xy[2 * p.i + 1] - xy[2 * p.j + 1];
        const double squared = dx * dx + dy * dy, wanted = p.distance * p.distance;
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
                if (b[p * n + q] == 0) continue;
                const double theta = (b[q * n + q] - b[p * n + p]) / (2 * b[p * n + q]);
                const double t = (theta >= 0 ? 1 : -1) / (std::abs(theta) + std::sqrt(theta * theta + 1));
                const double c = 1 / std::sqrt(t * t + 1), s = t * c;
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
        const double scale = std::sqrt(std::max(b[column * n + column], 0.0));
        for (int i = 0; i < n; ++i) xy[2 * i + axis] = scale * v[i * n + column];
    }
    return xy;
}

}  // namespace

double EulerPairOverlap(const std::vector<double>& byMask, int i, int j)
{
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
    if (d <= std::abs(r1 - r2)) return kPi * small * small;
    const double c1 = std::clamp((d * d + r1 * r1 - r2 * r2) / (2 * d * r1), -1.0, 1.0);
    const double c2 = std::clamp((d * d + r2 * r2 - r1 * r1) / (2 * d * r2), -1.0, 1.0);
    const double kite = (-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2);
    return r1 * r1 * std::acos(c1) + r2 * r2 * std::acos(c2) - 0.5 * std::sqrt(std::max(kite, 0.0));
}

double CircleDistanceForOverlap(double r1, double r2, double overlap)
{
    double near = std::abs(r1 - r2), far = r1 + r2;
    const double small = std::min(r1, r2);
    if (overlap <= 0) return far;
    if (overlap >= kPi * small * small) return near;
    // The lens shrinks as the centres part.
    for (int step = 0; step < 80; ++step) {
        const double mid = 0.5 * (near + far);
        if (CircleLensArea(r1, r2, mid) > overlap) near = mid; else far = mid;
    }
    return 0.5 * (near + far);
}

std::vector<EulerEllipse> EulerCircleStart(const std::vector<double>& shares, int setCount)
{
    const int n = setCount;
    std::vector<double> radius(n, 0.0);
    for (int i = 0; i < n; ++i) {
        double area = 0;
        for (std::size_t mask = 1; mask < shares.size(); ++mask)
            if (mask & (std::size_t{1} << i)) area += shares[mask];
        radius[i] = std::sqrt(area / kPi);
    }

    std::vector<PairTarget> pairs;
    std::vector<double> squared(n * n, 0.0);
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const double overlap = EulerPairOverlap(shares, i, j);
            const double small = std::min(radius[i], radius[j]);
            PairTarget pair{i, j, CircleDistanceForOverlap(radius[i], radius[j], overlap)};
            pair.atLeast = overlap <= 0;
            pair.atMost = overlap >= kPi * small * small * (1 - 1e-9);
            squared[i * n + j] = squared[j * n + i] = pair.distance * pair.distance;
            pairs.push_back(pair);
        }

    std::vector<double> xy = ClassicalScaling(squared, n);
    if (n > 1) {
        nlopt_opt opt = nlopt_create(NLOPT_LD_LBFGS, 2 * n);
        nlopt_set_min_objective(opt, CentreStress, &pairs);
        nlopt_set_ftol_rel(opt, 1e-12);
        nlopt_set_maxeval(opt, 500);
        double stress = 0;
        const std::vector<double> start = xy;
        // A stop on rounding still leaves a useful point; keep whichever is better.
        nlopt_optimize(opt, xy.data(), &stress);
        nlopt_destroy(opt);
        auto& data = pairs;
        if (!(CentreStress(2 * n, xy.data(), nullptr, &data) <= CentreStress(2 * n, start.data(), nullptr, &data)))
            xy = start;
    }

    std::vector<EulerEllipse> circles(n);
    for (int i = 0; i < n; ++i) circles[i] = {xy[2 * i], xy[2 * i + 1], radius[i], radius[i], 0};
    return circles;
}

}  // namespace quorv
