/*
 * Checks the Euler diagram's geometry and its fit: region areas and their gradient, the pulls
 * between shapes, the starting layouts, and the figures a fit reports. Area and count vectors are
 * indexed by a bit mask of sets, bit k for shape k, and the sums start at 1 because mask 0 lies
 * outside every shape. ShapeCases feeds the area and gradient tests; ExactFitCases feeds the exact
 * fits and, looked up by name, the comparison with venn.js. Random tallies come from seeded
 * generators through Uniform and RandomCounts, and the recorded venn.js figures belong to exact
 * draws, so changing the number or order of draws invalidates them.
 */
#include "model/euler_areas.h"
#include "model/euler_fit.h"
#include "model/euler_intersections.h"
#include "model/euler_pull.h"
#include "model/euler_start.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace quorv {
namespace {

constexpr double kPi = std::numbers::pi;

// Keeps the top 53 bits of a draw and scales them by 2^-53, so the result is an exact double in
// [0, 1). The standard fixes the generator's output but not that of
// std::uniform_real_distribution, so this gives the same sequence with every standard library,
// which the recorded figures further down need.
double Uniform(std::mt19937_64& random)
{
    return static_cast<double>(random() >> 11) * 0x1.0p-53;
}

// Turns the offset from the centre back by the ellipse's angle and divides by the half axes, so
// the test becomes one against the unit circle. For half axes 2 and 1 turned by a quarter, the
// point (0, 1.5) gives u = 0.75, v = 0 and 0.5625 < 1: inside. A point on the outline counts as
// outside.
bool Inside(const EulerEllipse& e, double px, double py)
{
    const double c = std::cos(e.angle), s = std::sin(e.angle);
    const double dx = px - e.x, dy = py - e.y;
    const double u = (c * dx + s * dy) / e.a, v = (-s * dx + c * dy) / e.b;
    return u * u + v * v < 1;
}

// Region areas by a jittered grid over the shapes' bounding square: one
// random point per cell, fixed seed. Its error is about 1e-3 of the square.
std::vector<double> SampledAreas(const std::vector<EulerEllipse>& shapes)
{
    // The extents start inverted, so the first shape replaces all four.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const EulerEllipse& e : shapes) {
        // The longer half axis bounds the ellipse at any angle; the box may be larger than needed
        // but cuts nothing off.
        const double r = std::max(e.a, e.b);
        x0 = std::min(x0, e.x - r), x1 = std::max(x1, e.x + r);
        y0 = std::min(y0, e.y - r), y1 = std::max(y1, e.y + r);
    }
    constexpr int kCells = 600;
    // The longer side serves both directions, which keeps the cells square; each of the 360000
    // points then stands for cell * cell of area.
    const double side = std::max(x1 - x0, y1 - y0), cell = side / kCells;
    std::mt19937_64 random(7);
    std::vector<double> areas(std::size_t{1} << shapes.size(), 0.0);
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            const double px = x0 + (i + Uniform(random)) * cell, py = y0 + (j + Uniform(random)) * cell;
            // A point in shapes 0 and 2 alone gets mask 0b101 and adds its cell to areas[5].
            unsigned mask = 0;
            for (std::size_t k = 0; k < shapes.size(); ++k)
                if (Inside(shapes[k], px, py)) mask |= 1u << k;
            areas[mask] += cell * cell;
        }
    // Mask 0 gathered the part of the square outside every shape, which is no region.
    areas[0] = 0;
    return areas;
}

// The name is more than a label: the gradient test skips cases by words in it, so a new layout
// whose area has no derivative needs one of those words, such as "touching" or "identical".
struct ShapeCase {
    std::string name;
    std::vector<EulerEllipse> shapes;
};

// Hand-made layouts, many of them degenerate, then random ones. Each ellipse is written as centre
// x, y, half axes a, b and angle in radians. In "three through one point", for instance, circles
// of radius 1 around (1, 0), (-1, 0) and (0, 1) all pass through the origin.
std::vector<ShapeCase> ShapeCases()
{
    std::vector<ShapeCase> cases = {
        {"circles crossing", {{0, 0, 1, 1, 0}, {1.2, 0.3, 0.8, 0.8, 0}}},
        {"ellipses crossing four times", {{0, 0, 2, 0.5, 0}, {0, 0, 2, 0.5, kPi / 2}}},
        {"ellipses crossing twice, rotated", {{0, 0, 1.5, 0.6, 0.4}, {1, 0.5, 1, 0.4, -0.9}}},
        {"circles touching outside", {{0, 0, 1, 1, 0}, {2, 0, 1, 1, 0}}},
        {"circles touching inside", {{0, 0, 1, 1, 0}, {0.5, 0, 0.5, 0.5, 0}}},
        {"ellipses touching at the ends of their long axes", {{0, 0, 1, 0.4, 0}, {2, 0, 1, 0.3, 0}}},
        {"ellipse nested in an ellipse", {{0, 0, 2, 1, 0.3}, {0.2, 0.1, 0.8, 0.3, -0.5}}},
        {"disjoint ellipses", {{0, 0, 1, 0.5, 0.2}, {4, 1, 0.7, 0.6, 1.1}}},
        {"identical ellipses", {{0.3, 0.2, 1.1, 0.6, 0.7}, {0.3, 0.2, 1.1, 0.6, 0.7}}},
        {"one ellipse written two ways", {{0.3, 0.2, 1.1, 0.6, 0.7}, {0.3, 0.2, 0.6, 1.1, 0.7 + kPi / 2}}},
        {"three ellipses all crossing", {{0, 0, 1.2, 0.7, 0}, {0.8, 0, 1.2, 0.7, 1}, {0.4, 0.7, 1.2, 0.7, 2}}},
        {"three nested", {{0, 0, 3, 2, 0}, {0.3, 0, 2, 1, 0.2}, {0.5, 0.1, 0.8, 0.5, 1}}},
        {"three chained", {{0, 0, 1, 0.6, 0}, {1.5, 0, 1, 0.6, 0}, {3, 0, 1, 0.6, 0}}},
        {"three through one point", {{1, 0, 1, 1, 0}, {-1, 0, 1, 1, 0}, {0, 1, 1, 1, 0}}},
        {"a pair and a copy of one of them", {{0, 0, 1, 0.5, 0.3}, {0.7, 0, 1, 0.5, -0.3}, {0, 0, 1, 0.5, 0.3}}},
    };
    std::mt19937_64 random(2024);
    // Even k gives two ellipses and odd k three, twelve layouts of each.
    for (int k = 0; k < 24; ++k) {
        ShapeCase c{"random " + std::to_string(k % 2 + 2) + " ellipses #" + std::to_string(k), {}};
        // Half axes lie in [0.2, 1.2), so no ellipse is degenerate, and either of the two may be
        // the longer. A braced list is evaluated left to right, so the draws fall in a fixed
        // order.
        for (int i = 0; i < k % 2 + 2; ++i)
            c.shapes.push_back({2 * Uniform(random), 2 * Uniform(random), 0.2 + Uniform(random),
                                0.2 + Uniform(random), 2 * kPi * Uniform(random)});
        cases.push_back(c);
    }
    return cases;
}

// The sampled areas confirm each region only roughly; the sums over regions below are compared
// with the ellipses' own areas far more tightly, so small errors that sampling would hide still
// show.
TEST(EulerAreas, ExactAreasMatchSampledAreas)
{
    for (const ShapeCase& c : ShapeCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<double> exact = EulerRegionAreas(c.shapes);
        const std::vector<double> sampled = SampledAreas(c.shapes);
        ASSERT_EQ(exact.size(), sampled.size());
        double total = 0, shapeTotal = 0;
        for (std::size_t m = 1; m < exact.size(); ++m) {
            EXPECT_NEAR(exact[m], sampled[m], 2e-3) << "mask " << m;
            EXPECT_GE(exact[m], 0) << "mask " << m;
            total += exact[m];
        }
        // Every shape is the union of the regions inside it.
        for (std::size_t k = 0; k < c.shapes.size(); ++k) {
            // Adding up the masks with bit k set must give the whole ellipse, pi * a * b. For
            // shape 0 of two these are masks 1 and 3.
            double inside = 0;
            for (std::size_t m = 1; m < exact.size(); ++m)
                if (m & (std::size_t{1} << k)) inside += exact[m];
            EXPECT_NEAR(inside, kPi * c.shapes[k].a * c.shapes[k].b, 1e-9) << "shape " << k;
            // Despite its name this is the largest area of a single shape, not a sum; the union of
            // all shapes can't be smaller.
            shapeTotal = std::max(shapeTotal, inside);
        }
        EXPECT_GE(total, shapeTotal - 1e-9);
    }
}

// Checks the lens formula, the general ellipse code on the same circles, and the inverse from
// overlap to distance. Two unit circles at distance 1 share 2 * pi / 3 - sqrt(3) / 2, about
// 1.2284.
TEST(EulerAreas, CircleOverlapsMatchTheLensFormula)
{
    struct Case {
        double r1, r2, d, lens;
    } const cases[] = {
        {1, 1, 0, kPi},                         // the same circle
        {1, 1, 2, 0},                           // touching outside
        {1, 0.5, 0.5, kPi * 0.25},              // touching inside
        {1, 1, 1, 2 * kPi / 3 - std::sqrt(3) / 2},  // each centre on the other's outline
        {2, 1, 5, 0},                           // apart
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r1 << ", " << c.r2 << " at " << c.d);
        EXPECT_NEAR(CircleLensArea(c.r1, c.r2, c.d), c.lens, 1e-12);
        // The pair is moved off the origin and the second centre swung round the first; neither
        // that nor the angle given to a circle may change the overlap.
        for (double turn : {0.0, 0.7, 2.5}) {
            const std::vector<EulerEllipse> shapes = {
                {0.25, -0.5, c.r1, c.r1, 0}, {0.25 + c.d * std::cos(turn), -0.5 + c.d * std::sin(turn), c.r2, c.r2, turn}};
            // Index 3 is 0b11, the region inside both circles.
            EXPECT_NEAR(EulerRegionAreas(shapes)[3], c.lens, 1e-12) << "turned " << turn;
        }
        // A distance follows from the overlap only strictly between none and the whole smaller
        // circle. Zero overlap fits every distance from r1 + r2 up, and full overlap every
        // distance up to |r1 - r2|, so of these cases only the fourth is inverted.
        if (c.lens > 0 && c.lens < kPi * std::min(c.r1, c.r2) * std::min(c.r1, c.r2)) {
            EXPECT_NEAR(CircleDistanceForOverlap(c.r1, c.r2, c.lens), c.d, 1e-9);
        }
    }
}

// The fit descends along this gradient; compare it with central differences
// of the exact areas for weights that touch every region.
TEST(EulerAreas, WeightedGradientMatchesDifferences)
{
    for (const ShapeCase& c : ShapeCases()) {
        if (c.name.find("identical") != std::string::npos || c.name.find("copy") != std::string::npos ||
            c.name.find("touching") != std::string::npos || c.name.find("one point") != std::string::npos ||
            c.name.find("two ways") != std::string::npos)
            continue;  // the area is not differentiable there
        SCOPED_TRACE(c.name);
        const std::size_t masks = std::size_t{1} << c.shapes.size();
        std::vector<double> weights(masks);
        // The sine gives weights of both signs and different sizes, so an area moved from one
        // region to another changes the sum instead of cancelling out.
        for (std::size_t m = 1; m < masks; ++m) weights[m] = std::sin(1.0 + 3.0 * m);
        auto weighted = [&](const std::vector<EulerEllipse>& shapes) {
            const std::vector<double> areas = EulerRegionAreas(shapes);
            double sum = 0;
            for (std::size_t m = 1; m < masks; ++m) sum += weights[m] * areas[m];
            return sum;
        };
        // The gradient is taken along the boundary arcs, so these must come from the same
        // unshifted shapes that are passed with them.
        const EulerBoundary boundary = EulerBoundaryArcs(c.shapes);
        const std::vector<EulerShapeGradient> gradient = EulerWeightedAreaGradient(c.shapes, boundary.arcs, weights);
        // A central difference is off by about h squared, and rounding in the areas is divided by
        // 2h; at 1e-6 both stay well below the 1e-5 allowed.
        constexpr double h = 1e-6;
        for (std::size_t k = 0; k < c.shapes.size(); ++k)
            for (int p = 0; p < 5; ++p) {
                std::vector<EulerEllipse> up = c.shapes, down = c.shapes;
                // The order of these pointers is the order of the gradient's entries: x, y, a, b,
                // angle.
                double* u[] = {&up[k].x, &up[k].y, &up[k].a, &up[k].b, &up[k].angle};
                double* d[] = {&down[k].x, &down[k].y, &down[k].a, &down[k].b, &down[k].angle};
                *u[p] += h, *d[p] -= h;
                EXPECT_NEAR(gradient[k][p], (weighted(up) - weighted(down)) / (2 * h), 1e-5)
                    << "shape " << k << " parameter " << p;
            }
    }
}

// The gap is what remains of the centre distance after each outline's reach along the line between
// the centres. End to end, 6 - 1 - 1.5 leaves 3.5; turned by a quarter, the long axes reach along
// that line and 6 - 2 - 3 leaves 1. Overlapping circles would give 2.5 - 1 - 2 = -0.5, which
// counts as 0.
TEST(EulerPull, ZeroOnceTheCentreLineCrossesBothOutlines)
{
    struct Case {
        std::string name;
        EulerEllipse p, q;
        double gap;
    } const cases[] = {
        {"circles apart", {0, 0, 1, 1, 0}, {5, 0, 2, 2, 0}, 2},
        {"circles overlapping", {0, 0, 1, 1, 0}, {2.5, 0, 2, 2, 0}, 0},
        {"ellipses end to end", {0, 0, 2, 1, 0}, {0, 6, 3, 1.5, 0}, 3.5},
        {"turned a quarter, they reach", {0, 0, 2, 1, kPi / 2}, {0, 6, 3, 1.5, kPi / 2}, 1},
        {"ellipses apart on a slant", {0, 0, 1, 1, 0}, {3, 4, 2, 1, std::atan2(4.0, 3.0)}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pair's weight is 0.5, so a gap of 3.5 must cost 0.5 * 12.25 = 6.125. The null
        // gradient asks for the value alone.
        EXPECT_NEAR(EulerGapPenalty({c.p, c.q}, {{0, 1, 0.5}}, nullptr, 1), 0.5 * c.gap * c.gap, 1e-12);
    }
}

TEST(EulerPull, PullGradientsMatchDifferences)
{
    const std::vector<EulerEllipse> shapes = {
        {0, 0, 1, 0.4, 0.3}, {3, 1, 0.8, 0.3, -0.7}, {-2, 2, 0.5, 0.9, 1.2}, {0.5, 0.2, 0.6, 0.5, 2}};
    // Shapes 0 and 3 overlap, so their pair adds nothing to the gap penalty, while the other four
    // pairs stand apart and pull.
    const std::vector<EulerPair> pairs = {{0, 1, 0.7}, {0, 2, 0.3}, {1, 2, 1.1}, {0, 3, 0.4}, {2, 3, 0.2}};
    // Region masks again: 0b0111 joins shapes 0, 1 and 2, 0b1010 joins shapes 1 and 3, and 0b0100
    // is shape 2 alone.
    const std::vector<EulerRegionWeight> regions = {{0b0111, 0.3}, {0b1010, 0.5}, {0b0100, 2}};
    using Pull = std::function<double(const std::vector<EulerEllipse>&, std::vector<EulerShapeGradient>*)>;
    // Both pulls are wrapped to one signature so that the same difference check runs on each; the
    // last argument, 2.0, scales the gradient.
    const std::pair<std::string, Pull> pulls[] = {
        {"gaps", [&](const auto& s, auto* g) { return EulerGapPenalty(s, pairs, g, 2.0); }},
        {"centre spread", [&](const auto& s, auto* g) { return EulerCentreSpread(s, regions, g, 2.0); }},
    };
    for (const auto& [name, pull] : pulls) {
        SCOPED_TRACE(name);
        // One zeroed entry per shape has to be there before the call.
        std::vector<EulerShapeGradient> gradient(shapes.size(), EulerShapeGradient{});
        // A pull of zero would have a zero gradient too and pass the comparison without testing
        // anything.
        EXPECT_GT(pull(shapes, &gradient), 0);
        constexpr double h = 1e-6;
        for (std::size_t k = 0; k < shapes.size(); ++k)
            for (int p = 0; p < 5; ++p) {
                std::vector<EulerEllipse> up = shapes, down = shapes;
                double* u[] = {&up[k].x, &up[k].y, &up[k].a, &up[k].b, &up[k].angle};
                double* d[] = {&down[k].x, &down[k].y, &down[k].a, &down[k].b, &down[k].angle};
                *u[p] += h, *d[p] -= h;
                const double difference = (pull(up, nullptr) - pull(down, nullptr)) / (2 * h);
                // The factor 2.0 belongs to the gradient only: the returned value is unscaled, so
                // its difference has to be multiplied here.
                EXPECT_NEAR(gradient[k][p], 2.0 * difference, 1e-6) << "shape " << k << " parameter " << p;
            }
    }
}

// Counts that a layout of shapes shows exactly: its own region areas.
std::vector<double> CountsOf(const std::vector<EulerEllipse>& shapes)
{
    // Areas are scaled by 1000 and rounded to whole items, so an area of 1.2284 becomes 1228. The
    // rounding leaves a tiny mismatch with the shapes, which the fit test's tolerances absorb.
    std::vector<double> counts = EulerRegionAreas(shapes);
    for (double& c : counts) c = std::round(c * 1000);
    return counts;
}

struct FitCase {
    std::string name;
    int setCount;
    std::vector<double> counts;
    EulerShape shape;
};

// Counts are per region, not per set: {0, 30, 50, 20} means 30 items only in the first set, 50
// only in the second and 20 in both, so the sets hold 50 and 70. The names are keys into the
// venn.js figures, and a case renamed here alone would silently drop out of that comparison.
std::vector<FitCase> ExactFitCases()
{
    const EulerShape ellipse = EulerShape::Ellipse, circle = EulerShape::Circle;
    std::vector<FitCase> cases = {
        {"one set", 1, {0, 40}, ellipse},
        {"two disjoint", 2, {0, 30, 50, 0}, ellipse},
        {"two overlapping", 2, {0, 30, 50, 20}, ellipse},
        {"two overlapping, circles", 2, {0, 30, 50, 20}, circle},
        {"two, one inside the other", 2, {0, 30, 0, 20}, ellipse},
        {"two, one inside the other, circles", 2, {0, 0, 30, 20}, circle},
        {"two identical", 2, {0, 0, 0, 25}, ellipse},
        {"two identical, circles", 2, {0, 0, 0, 25}, circle},
        {"two, tiny overlap", 2, {0, 5000, 4000, 1}, ellipse},
        {"three nested", 3, {0, 50, 0, 30, 0, 0, 0, 20}, ellipse},
        {"three nested, circles", 3, {0, 50, 0, 30, 0, 0, 0, 20}, circle},
        {"three chained", 3, {0, 40, 30, 10, 40, 0, 10, 0}, ellipse},
        {"three chained, circles", 3, {0, 40, 30, 10, 40, 0, 10, 0}, circle},
        {"three disjoint", 3, {0, 10, 20, 0, 30, 0, 0, 0}, ellipse},
        {"two inside a third, apart", 3, {0, 50, 0, 20, 0, 30, 0, 0}, ellipse},
    };
    cases.push_back({"three crossing circles", 3,
                     CountsOf({{0, 0, 1, 1, 0}, {1.1, 0, 0.9, 0.9, 0}, {0.5, 0.9, 0.8, 0.8, 0}}), circle});
    cases.push_back({"three crossing ellipses", 3,
                     CountsOf({{0, 0, 1.4, 0.6, 0.2}, {1, 0.2, 1.2, 0.5, 1.3}, {0.5, 0.8, 1, 0.7, 2.4}}), ellipse});
    cases.push_back({"three ellipses, one across two", 3,
                     CountsOf({{0, 0, 1, 0.5, 0}, {2.5, 0, 1, 0.5, 0}, {1.25, 0, 2, 0.3, 0}}), ellipse});
    return cases;
}

TEST(EulerFit, ShowableCountsAreShownExactly)
{
    for (const FitCase& c : ExactFitCases()) {
        SCOPED_TRACE(c.name);
        const EulerFit fit = FitEuler(c.counts, c.setCount, c.shape);
        ASSERT_EQ(fit.shapes.size(), static_cast<std::size_t>(c.setCount));
        EXPECT_LT(fit.diagError, 0.001);
        EXPECT_LT(fit.stress, 1e-5);
        if (c.shape == EulerShape::Circle) {
            // Exact equality is meant: a circle's half axes have to be the same number, not merely
            // close.
            for (const EulerEllipse& e : fit.shapes) EXPECT_EQ(e.a, e.b);
        }
        // Fit units are items: the regions add up to the item total.
        double areas = 0, items = 0;
        for (std::size_t m = 1; m < fit.areas.size(); ++m) areas += fit.areas[m], items += c.counts[m];
        EXPECT_NEAR(areas, items, 1e-6 * items);
    }
}

// Random tallies like those of gene lists: most regions small, many empty.
std::vector<double> RandomCounts(int setCount, std::mt19937_64& random)
{
    // Entry 0 stays zero, as no item lies outside every set.
    std::vector<double> counts(std::size_t{1} << setCount, 0.0);
    for (std::size_t m = 1; m < counts.size(); ++m) {
        const int sets = std::popcount(m);
        // The chance of an empty region grows with its number of sets: none for one set, 0.3 for
        // two, 0.6 for three, 0.9 for four, and certainty from five on. The draw is made even
        // where the outcome is certain, and a kept region takes a second one, so editing this line
        // shifts every later tally.
        if (Uniform(random) < 0.3 * (sets - 1)) continue;
        // One set gets fewer than 400 items, a pair fewer than 100, a triple at most 44. Rounding
        // down can still give 0.
        counts[m] = std::floor(Uniform(random) * 400 / (sets * sets));
    }
    return counts;
}

// Recomputes the reported figures from the returned shapes and the counts alone, so a fit can't
// report numbers that belong to another layout than the one it returns.
TEST(EulerFit, ReportedFiguresFollowFromTheShapes)
{
    // One generator runs through all ten tallies, ellipses before circles for each set count; the
    // venn.js test repeats these draws.
    std::mt19937_64 random(99);
    for (int setCount = 2; setCount <= 6; ++setCount)
        for (EulerShape shape : {EulerShape::Ellipse, EulerShape::Circle}) {
            SCOPED_TRACE(testing::Message() << setCount << " sets, circles " << (shape == EulerShape::Circle));
            const std::vector<double> counts = RandomCounts(setCount, random);
            const EulerFit fit = FitEuler(counts, setCount, shape);
            ASSERT_EQ(fit.shapes.size(), static_cast<std::size_t>(setCount));
            const std::vector<double> areas = EulerRegionAreas(fit.shapes);
            // Compared without tolerance: the reported areas must be those of the final shapes, to
            // the last digit.
            ASSERT_EQ(fit.areas, areas);
            double areaTotal = 0, itemTotal = 0;
            for (std::size_t m = 1; m < areas.size(); ++m) areaTotal += areas[m], itemTotal += counts[m];
            double diagError = 0, dot = 0, areaSquares = 0, itemSquares = 0;
            for (std::size_t m = 1; m < areas.size(); ++m) {
                // diagError is the largest difference, over the regions, between a region's share
                // of the area and its share of the items.
                diagError = std::max(diagError, std::abs(areas[m] / areaTotal - counts[m] / itemTotal));
                dot += areas[m] * counts[m], areaSquares += areas[m] * areas[m], itemSquares += counts[m] * counts[m];
            }
            double stress = 0;
            // dot / areaSquares is the least-squares scale from areas to counts, and stress is the
            // squared residual left, relative to the squared counts. Areas 3 and 5 for counts 30
            // and 50 give 340 / 34 = 10 and no stress.
            for (std::size_t m = 1; m < areas.size(); ++m)
                stress += std::pow(counts[m] - dot / areaSquares * areas[m], 2);
            EXPECT_NEAR(fit.diagError, diagError, 1e-12);
            EXPECT_NEAR(fit.stress, stress / itemSquares, 1e-12);
            EXPECT_LT(fit.diagError, 0.1);
        }
}

// Compares bytes because == would accept 0 and -0 as equal and would never match a NaN with
// itself.
TEST(EulerFit, SameCountsGiveTheSameBits)
{
    std::mt19937_64 random(5);
    // The tallies come in the order 3, 3, 6, 6 sets, which the venn.js test relies on when it
    // draws from seed 5 again.
    for (int setCount : {3, 6})
        for (EulerShape shape : {EulerShape::Ellipse, EulerShape::Circle}) {
            const std::vector<double> counts = RandomCounts(setCount, random);
            const EulerFit first = FitEuler(counts, setCount, shape), second = FitEuler(counts, setCount, shape);
            ASSERT_EQ(first.shapes.size(), second.shapes.size());
            EXPECT_EQ(std::memcmp(first.shapes.data(), second.shapes.data(), first.shapes.size() * sizeof(EulerEllipse)), 0);
            ASSERT_EQ(first.areas.size(), second.areas.size());
            EXPECT_EQ(std::memcmp(first.areas.data(), second.areas.data(), first.areas.size() * sizeof(double)), 0);
            EXPECT_EQ(std::memcmp(&first.diagError, &second.diagError, sizeof(double)), 0);
            EXPECT_EQ(std::memcmp(&first.stress, &second.stress, sizeof(double)), 0);
        }
}

// The diagError of venn.js (0.2.20, its chart's layout: venn then
// normalizeSolution) on the same counts, measured with our exact areas on its
// circles (scripts/compare-venn). Ours, with circles as with ellipses, is no
// worse on any of them; a millionth of the area, far below a pixel, counts as
// a tie (both find the same layout, each to its own last digits).
TEST(EulerFit, AtLeastAsGoodAsVennJs)
{
    constexpr double kTie = 1e-6;
    // Keyed by the names in ExactFitCases; a case without an entry, such as "one set", is left out
    // of the comparison.
    const std::map<std::string, double> exact = {
        {"two disjoint", 5.6e-17},
        {"two overlapping", 9.9e-15},
        {"two overlapping, circles", 9.9e-15},
        {"two, one inside the other", 5.6e-17},
        {"two, one inside the other, circles", 5.6e-17},
        {"two identical", 0},
        {"two identical, circles", 0},
        {"two, tiny overlap", 2.0e-16},
        {"three nested", 5.6e-17},
        {"three nested, circles", 5.6e-17},
        {"three chained", 2.2e-12},
        {"three chained, circles", 2.2e-12},
        {"three disjoint", 5.6e-17},
        {"two inside a third, apart", 0.2},
        {"three crossing circles", 1.79359771e-05},
        {"three crossing ellipses", 0.0123662053},
        {"three ellipses, one across two", 0.00730329391},
    };
    struct Case {
        std::string name;
        int setCount;
        std::vector<double> counts;
        double venn;
    };
    std::vector<Case> cases;
    for (const FitCase& c : ExactFitCases())
        if (const auto venn = exact.find(c.name); venn != exact.end()) cases.push_back({c.name, c.setCount, c.counts, venn->second});
    // The random tallies of the tests above, drawn in the same order.
    const double seed99[] = {9.6e-14, 6.0e-14, 0.0147753155, 0.0222356115, 0.0172614211, 0.00227589654,
                             0.052107916, 0.0493980734, 0.0370152622, 0.0704690503};
    std::mt19937_64 random(99);
    // i / 2 gives each set count from 2 to 6 twice, as the loop over both shapes did. All ten have
    // to be drawn in turn, since each tally starts where the previous one left the generator.
    for (int i = 0; i < 10; ++i) {
        const int setCount = 2 + i / 2;
        cases.push_back({"random, seed 99, draw " + std::to_string(i), setCount, RandomCounts(setCount, random), seed99[i]});
    }
    const double seed5[] = {6.9e-17, 0.00141485579, 0.0389807386, 0.0191324621};
    std::mt19937_64 random5(5);
    for (int i = 0; i < 4; ++i) {
        const int setCount = i < 2 ? 3 : 6;
        cases.push_back({"random, seed 5, draw " + std::to_string(i), setCount, RandomCounts(setCount, random5), seed5[i]});
    }
    // Tallies of UpSetR's movies table (the genres Thriller, Crime, Mystery,
    // Horror and Noir) and of its mutations table (the genes TTN, PTEN and
    // TP53), where our circles were once clearly worse than venn.js's.
    cases.push_back({"five genres", 5, {0, 329, 136, 45, 47, 36, 6, 3, 279, 52, 3, 2, 1, 4, 0, 1,
                                        13, 10, 7, 5, 2, 3, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0}, 0.0118988437});
    cases.push_back({"three genes", 3, {0, 39, 35, 25, 40, 13, 15, 12}, 0.0198064702});
    // Each tally is fitted with both shapes against the same figure, whatever shape its FitCase
    // asked for.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const EulerShape shape : {EulerShape::Ellipse, EulerShape::Circle})
            EXPECT_LE(FitEuler(c.counts, c.setCount, shape).diagError, c.venn + kTie)
                << (shape == EulerShape::Circle ? "circles" : "ellipses");
    }
}

// venn.js's starts: from counts that three circles show exactly, the greedy
// start meets every pair's overlap, the scaled start every pair's distance,
// and moving a shaken layout by the intersections' loss finds them again.
TEST(EulerStarts, VennJsStartsFindCirclesThatShowTheCounts)
{
    const std::vector<EulerEllipse> circles{{0, 0, 1, 1, 0}, {1.1, 0, 0.9, 0.9, 0}, {0.5, 0.9, 0.8, 0.8, 0}};
    std::vector<double> shares = EulerRegionAreas(circles);
    double total = 0;
    for (std::size_t m = 1; m < shares.size(); ++m) total += shares[m];
    // The starts are given shares of the whole area, not counts, so the circles they return are on
    // a scale where all regions together have area 1.
    for (double& share : shares) share /= total;
    // The worst pair's difference between the lens its two circles form and the overlap the shares
    // ask for. The layouts hold circles, so a serves as the radius.
    const auto pairMiss = [&](const std::vector<EulerEllipse>& layout) {
        double worst = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j) {
                const double d = std::hypot(layout[i].x - layout[j].x, layout[i].y - layout[j].y);
                worst = std::max(worst, std::abs(CircleLensArea(layout[i].a, layout[j].a, d) - EulerPairOverlap(shares, i, j)));
            }
        return worst;
    };
    EXPECT_LT(pairMiss(EulerGreedyStart(shares, 3)), 1e-9);
    EXPECT_LT(pairMiss(EulerScaledStart(shares, 3)), 1e-6);

    std::vector<EulerEllipse> shaken = EulerGreedyStart(shares, 3);
    shaken[1].x += 0.05, shaken[2].y -= 0.04;
    // Makes sure the shaking did harm; otherwise the small loss after MatchIntersections, which
    // moves the layout in place, would prove nothing.
    EXPECT_GT(IntersectionLoss(shaken, shares), 1e-6);
    MatchIntersections(shaken, shares);
    EXPECT_LT(IntersectionLoss(shaken, shares), 1e-12);
}

TEST(EulerFit, SetsWithoutItemsGetASmallShapeOfTheirOwn)
{
    // The last member lists the sets without items, counted from 0. In the first case only masks 1
    // and 5 have items, so no item is in set 1; in the last, four counts cover masks 0 to 3, and
    // the absent masks 4 to 7 leave set 2 empty.
    struct Case {
        std::string name;
        int setCount;
        std::vector<double> counts;
        std::vector<int> empty;
    } const cases[] = {
        {"middle of three empty", 3, {0, 30, 0, 0, 0, 20, 0, 0}, {1}},
        {"every set empty", 2, {0, 0, 0, 0}, {0, 1}},
        {"counts shorter than the masks", 3, {0, 10, 5, 5}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EulerFit fit = FitEuler(c.counts, c.setCount, EulerShape::Ellipse);
        ASSERT_EQ(fit.shapes.size(), static_cast<std::size_t>(c.setCount));
        double total = 0;
        for (std::size_t m = 1; m < fit.areas.size(); ++m) total += fit.areas[m];
        for (int i : c.empty) {
            const EulerEllipse& e = fit.shapes[i];
            EXPECT_GT(e.a, 0);
            EXPECT_GT(e.b, 0);
            // It stands apart: all of its area is its own region's, and small.
            EXPECT_NEAR(fit.areas[std::size_t{1} << i], kPi * e.a * e.b, 1e-9 * total);
            // With every set empty the total consists of these small shapes alone, so none could
            // be under a hundredth of it.
            if (c.empty.size() < static_cast<std::size_t>(c.setCount)) {
                EXPECT_LT(kPi * e.a * e.b, 0.01 * total);
            }
        }
        // When there are no items at all, a plain share of the total would be 0 / 0, so the
        // figures must be checked for NaN.
        EXPECT_TRUE(std::isfinite(fit.diagError));
        EXPECT_TRUE(std::isfinite(fit.stress));
    }
}

// Unsupported set counts are not an error: the fit returns the count it was given and no shapes,
// which callers can test for. The counts have the matching length, 1 and 128, so only the number
// of sets is out of range.
TEST(EulerFit, SetCountsOutsideOneToSixGiveNoShapes)
{
    for (int setCount : {0, 7}) {
        const EulerFit fit = FitEuler(std::vector<double>(std::size_t{1} << setCount, 1.0), setCount, EulerShape::Ellipse);
        EXPECT_EQ(fit.setCount, setCount);
        EXPECT_TRUE(fit.shapes.empty());
    }
}

}  // namespace
}  // namespace quorv
