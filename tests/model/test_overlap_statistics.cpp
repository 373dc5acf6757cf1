/*
 * Checks the tail probabilities, adjusted values and texts computed for overlaps of sets drawn
 * from a common background. The tail is held against three independent sources: Boost's two-set
 * distribution, a brute-force count over small backgrounds, and high-precision logarithms for
 * values no double can hold. Probabilities travel as natural logarithms, and tests take exp where
 * the comparison itself is in p. Later tests cover whole results: the tested masks with their
 * values, the refusal of oversized sets, and the one-line text.
 */
#include "model/overlap_statistics.h"

#include "model/set_tally.h"
#include "tests/model/grid.h"

#include <boost/math/distributions/hypergeometric.hpp>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace quorv {
namespace {

// A reference of 0 has no relative error, so the absolute value is used instead: an impossible
// overlap then has to give a p below the tolerance itself.
double Relative(double value, double reference)
{
    return reference == 0 ? std::fabs(value) : std::fabs(value - reference) / std::fabs(reference);
}

struct TwoSetCase {
    const char* name;
    long long background, first, second, observed;
};

// P(X >= k) from Boost.Math's hypergeometric distribution in double.
double BoostUpperTail(const TwoSetCase& c)
{
    const boost::math::hypergeometric_distribution<double> hyper(static_cast<unsigned>(c.first),
                                                                 static_cast<unsigned>(c.second),
                                                                 static_cast<unsigned>(c.background));
    // The support runs from max(0, first + second - background) to min(first, second). Sizes 300
    // and 400 in 500 share at least 200, so an observed 200 returns 1. That return also takes
    // observed 0, for which observed - 1 below would wrap round as an unsigned.
    const auto [lo, hi] = boost::math::support(hyper);
    if (c.observed <= static_cast<long long>(lo))
        return 1.0;
    if (c.observed > static_cast<long long>(hi))
        return 0.0;
    // The complement of the cdf at k - 1 is P(X > k - 1), which is P(X >= k). Subtracting the cdf
    // from 1 would lose a small tail to rounding.
    return boost::math::cdf(boost::math::complement(hyper, static_cast<unsigned>(c.observed - 1)));
}

TEST(OverlapStatistics, TwoSetsAgreeWithTheHypergeometricTailOfBoost)
{
    const TwoSetCase cases[] = {
        {"nothing shared is certain", 20000, 300, 500, 0},
        {"one shared item is almost certain", 20000, 300, 500, 1},
        {"the biologist's 40 of 300 and 500 in 20000", 20000, 300, 500, 40},
        {"around the expected overlap", 60000, 20000, 20000, 6700},
        {"above the expected overlap of large sets", 60000, 20000, 20000, 7000},
        {"far above the expected overlap", 60000, 20000, 20000, 8100},
        {"the smaller set wholly inside the larger", 1000, 30, 50, 30},
        {"one short of the whole smaller set", 1000, 30, 50, 29},
        {"the smallest possible overlap is certain", 500, 300, 400, 200},
        {"one above the smallest possible overlap", 500, 300, 400, 201},
        {"a set as large as the background", 500, 500, 200, 200},
        {"both sets as large as the background", 1000, 1000, 1000, 1000},
        {"a background ten times larger", 3000000, 5000, 8000, 30},
        {"a background of a billion", 1000000000, 20000, 30000, 5},
        {"tiny sets", 10, 3, 4, 2},
    };
    for (const TwoSetCase& c : cases) {
        SCOPED_TRACE(c.name);
        const long long sizes[] = {c.first, c.second};
        const double p = std::exp(LogIntersectionUpperTail(c.background, sizes, c.observed));
        const double reference = BoostUpperTail(c);
        // Guards the reference, not the code under test: if it underflowed to 0, Relative would
        // turn into an absolute check that a wrong but tiny p passes.
        ASSERT_GT(reference, 1e-300);
        EXPECT_LT(Relative(p, reference), 1e-10) << p << " vs " << reference;
    }
}

// Every choice of subsets of the given sizes from `background` items,
// counted by the size of their intersection.
std::map<int, double> BruteForceIntersections(int background, const std::vector<int>& sizes)
{
    // One list of bit masks per set, so sizes may hold at most eight entries. The walk visits the
    // product of the list lengths, which keeps backgrounds small: sizes 3, 4 and 2 in 7 already
    // make 35 * 35 * 21 = 25725 choices.
    std::vector<unsigned> subsets[8];
    for (std::size_t s = 0; s < sizes.size(); ++s)
        for (unsigned bits = 0; bits < (1u << background); ++bits)
            if (std::popcount(bits) == sizes[s])
                subsets[s].push_back(bits);
    std::map<int, double> counts;
    double total = 0;
    // The lambda gets itself as an argument because it can't name itself in its own body. Each
    // level picks a subset for one set and narrows common by it; past the last set, common is the
    // full intersection.
    const auto walk = [&](auto&& self, std::size_t set, unsigned common) -> void {
        if (set == sizes.size()) {
            counts[std::popcount(common)] += 1;
            total += 1;
            return;
        }
        for (const unsigned bits : subsets[set])
            self(self, set + 1, common & bits);
    };
    walk(walk, 0, (1u << background) - 1);
    // All choices are equally likely, so count over total is the exact probability. A size that
    // never occurs has no entry.
    for (auto& [size, count] : counts)
        count /= total;
    return counts;
}

TEST(OverlapStatistics, SeveralSetsAgreeWithEveryChoiceOfSubsets)
{
    struct Case {
        const char* name;
        int background;
        std::vector<int> sizes;
    };
    const Case cases[] = {
        {"three sets", 7, {3, 4, 2}},
        {"three equal sets", 6, {3, 3, 3}},
        {"four sets", 6, {3, 4, 4, 5}},
        {"a set as large as the background", 6, {6, 2, 5}},
        {"sets that must overlap", 6, {5, 5, 4}},
        {"five sets", 5, {2, 3, 4, 3, 2}},
        {"six sets", 5, {4, 4, 3, 4, 5, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::map<int, double> exact = BruteForceIntersections(c.background, c.sizes);
        const std::vector<long long> sizes(c.sizes.begin(), c.sizes.end());
        // The intersection can't outgrow the smallest set, hence min_element. The loop goes one
        // past it, where the exact tail is 0.
        const int largest = *std::min_element(c.sizes.begin(), c.sizes.end());
        for (int observed = 0; observed <= largest + 1; ++observed) {
            double tail = 0;
            // Sizes 5, 5 and 4 in 6 leave out at most 1 + 1 + 2 = 4 items, so at least 2 are
            // shared and the tail is 1 for observed 0, 1 and 2.
            for (const auto& [size, probability] : exact)
                tail += size >= observed ? probability : 0;
            const double p = std::exp(LogIntersectionUpperTail(c.background, sizes, observed));
            EXPECT_LT(Relative(p, tail), 1e-12) << "observed " << observed << ": " << p << " vs " << tail;
        }
    }
}

TEST(OverlapStatistics, FarTailsKeepTheirDigitsBelowTheRangeOfADouble)
{
    // References: exact sums of binomial-coefficient products in mpmath at
    // 40 digits (python3-mpmath), baked in as natural logarithms.
    struct Case {
        const char* name;
        long long background;
        std::vector<long long> sizes;
        long long observed;
        double logP;
    };
    const Case cases[] = {
        {"two sets near 1e-300", 20000, {300, 500}, 218, -687.37512001472363891},
        {"three sets near 1e-286", 3000, {300, 400, 500}, 198, -657.06821294539370583},
        {"four sets below a double, near 1e-333", 2000, {300, 400, 500, 600}, 200, -766.65492476037340109},
        {"the smaller set wholly inside, near 1e-531", 20000, {300, 500}, 300, -1220.6940161064900125},
        {"five sets, p of a few in a thousand", 300, {100, 150, 120, 200, 250}, 20, -5.6397263478613560384},
        {"four unequal sets", 1000, {300, 400, 600, 900}, 230, -280.57430767127667076},
        // log(N!) near 2e10: differences of neighbours must not come from it.
        {"a background of a billion", 1000000000, {20000, 30000}, 5, -7.8385654838948757152},
        {"large sets just above their expected overlap", 60000, {20000, 20000}, 7000, -21.375209002171146896},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as a logarithm, because exp would give 0 for the cases near 1e-333 and 1e-531.
        const double logP = LogIntersectionUpperTail(c.background, c.sizes, c.observed);
        // 1e-10 relative in p is 1e-10 absolute in its logarithm.
        EXPECT_NEAR(logP, c.logP, 1e-10);
        EXPECT_GT(logP, -std::numeric_limits<double>::infinity());
    }
    const long long sizes[] = {300, 500};
    // The text has to come from the logarithm: -1220.694 / ln 10 is about -530.141, and
    // 10^-530.141 is 7.23e-531, far below the smallest double.
    const std::string tiny = ProbabilityText(LogIntersectionUpperTail(20000, sizes, 300));
    EXPECT_TRUE(tiny.starts_with("7.23310405093")) << tiny;
    EXPECT_TRUE(tiny.ends_with("e-531")) << tiny;
    // Impossible is 0, and only then.
    EXPECT_EQ(LogIntersectionUpperTail(20000, sizes, 301), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(ProbabilityText(-std::numeric_limits<double>::infinity()), "0");
}

// Each p is multiplied by the number of tests over its rank, then a running minimum is taken from
// the largest p down. For 0.005, 0.01, 0.03, 0.04 that gives 0.02, 0.02, 0.04, 0.04, returned in
// input order.
TEST(OverlapStatistics, QIsTheBenjaminiHochbergAdjustment)
{
    struct Case {
        const char* name;
        std::vector<double> p, q;
    };
    const Case cases[] = {
        {"the textbook four", {0.01, 0.04, 0.03, 0.005}, {0.02, 0.04, 0.04, 0.02}},
        {"a smaller p takes a larger one's q", {0.04, 0.05}, {0.05, 0.05}},
        {"ties", {0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}},
        {"never above the largest p", {0.9, 0.6, 0.8}, {0.9, 0.9, 0.9}},
        {"one test", {0.3}, {0.3}},
        {"below a double", {std::exp(-800.0), std::exp(-700.0)}, {std::exp(-800.0 + std::log(2.0)), std::exp(-700.0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> logP;
        // exp(-800) is already 0 as a double, so a p of 0 in the table stands for the logarithm
        // -800.
        for (const double p : c.p)
            logP.push_back(p > 0 ? std::log(p) : -800.0);
        const std::vector<double> logQ = BenjaminiHochbergLog(logP);
        ASSERT_EQ(logQ.size(), c.q.size());
        for (std::size_t i = 0; i < logQ.size(); ++i) {
            // The expected q underflows in the same way. The smaller of two p values has rank 1,
            // so its q is 2p, with the logarithm -800 + log 2.
            if (c.q[i] > 0)
                EXPECT_NEAR(logQ[i], std::log(c.q[i]), 1e-12) << i;
            else
                EXPECT_NEAR(logQ[i], -800.0 + std::log(2.0), 1e-12) << i;
        }
    }
}

TEST(OverlapStatistics, EachTestedCombinationHasItsCountsAndValues)
{
    // Three sets of 10 in 100 items: A and B share 6, A and C 1, B and C 3,
    // all three 1; a mask that shares nothing is not tested.
    const long long sizes[] = {10, 10, 10, 10};
    const std::string names[] = {"A", "B", "C", "D"};
    // Indexed by mask, lowest bit for the first set, with 2^4 slots for four sets. The counts are
    // inclusive: the 6 shared by A and B contain the item that C has too.
    std::vector<long long> observed(16, 0);
    observed[0b0011] = 6;
    observed[0b0101] = 1;
    observed[0b0110] = 3;
    observed[0b0111] = 1;
    const OverlapStatistics stats = ComputeOverlapStatistics(100, sizes, names, observed);
    ASSERT_EQ(stats.combinations.size(), 4u);
    const std::uint64_t masks[] = {0b0011, 0b0101, 0b0110, 0b0111};
    std::vector<double> logP;
    for (std::size_t i = 0; i < 4; ++i) {
        const CombinationStatistic& s = stats.combinations[i];
        EXPECT_EQ(s.mask, masks[i]);
        std::vector<long long> chosen;
        // Sets are numbered from 1, the sizes array from 0.
        for (const int set : s.sets)
            chosen.push_back(sizes[set - 1]);
        EXPECT_DOUBLE_EQ(s.logP, LogIntersectionUpperTail(100, chosen, s.observed));
        EXPECT_DOUBLE_EQ(s.p, std::exp(s.logP));
        logP.push_back(s.logP);
    }
    const std::vector<double> logQ = BenjaminiHochbergLog(logP);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(stats.combinations[i].logQ, logQ[i]);
    EXPECT_EQ(stats.combinations[0].sets, (std::vector<int>{1, 2}));
    EXPECT_EQ(stats.combinations[3].sets, (std::vector<int>{1, 2, 3}));
    // Expected is the background times each set's share of it: 100 * 0.1 * 0.1 = 1 for A and B,
    // 100 * 0.1^3 = 0.1 for all three. Fold is observed over expected, so 6 / 1 and 1 / 0.1.
    EXPECT_NEAR(stats.combinations[0].expected, 1.0, 1e-12);
    EXPECT_NEAR(stats.combinations[0].fold, 6.0, 1e-12);
    EXPECT_NEAR(stats.combinations[3].expected, 0.1, 1e-13);
    EXPECT_NEAR(stats.combinations[3].fold, 10.0, 1e-12);
}

TEST(OverlapStatistics, SetsLargerThanTheBackgroundAreRefusedByName)
{
    // Columns A, B, C; C has three items, A and B two each; all share "x".
    const CellBlock block = test::MakeBlockFromColumns({
        {"Genes A", "x", "y"},
        {"Genes B", "x", "z"},
        {"Screen C", "x", "y", "w"},
    });
    const TallyResult tally = TallySets(block, {});
    ASSERT_EQ(tally.setCount, 3);
    const std::vector<long long> inclusive = InclusiveIntersections(tally);
    // Each header is an item of its own set, so totals are 3, 3 and 4.
    EXPECT_EQ(inclusive[0b001], 3);
    EXPECT_EQ(inclusive[0b011], 1);
    EXPECT_EQ(inclusive[0b101], 2);
    EXPECT_EQ(inclusive[0b111], 1);
    EXPECT_EQ(DistinctItemCount(tally), 7);

    // A and B have 3 items each, as many as the background, and are accepted; C with 4 exceeds it
    // and is refused.
    const OverlapStatistics stats = ComputeOverlapStatistics(3, tally);
    ASSERT_EQ(stats.refused.size(), 1u);
    EXPECT_EQ(stats.refused[0].set, 3);
    const std::vector<std::string> messages = RefusalMessages(stats);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The background of 3 items is smaller than set \"Screen C\" (4 items): "
                           "its combinations are not tested.");
    // A and B are still tested; nothing with C is.
    ASSERT_EQ(stats.combinations.size(), 1u);
    EXPECT_EQ(stats.combinations[0].mask, 0b011u);
    EXPECT_EQ(stats.combinations[0].sets, (std::vector<int>{1, 2}));

    // With room for all three sets, the four masks of two or more sets are all tested, since x is
    // in every column.
    EXPECT_EQ(ComputeOverlapStatistics(100, tally).combinations.size(), 4u);
}

TEST(OverlapStatistics, TheToolTipLineReadsShort)
{
    struct Case {
        const char* name;
        long long observed;
        double expected, fold, logP;
        const char* line;
    };
    // Expected and fold are rounded to two significant digits, but digits before the point are
    // kept: 0.01234 reads 0.012 and 1.0526 reads 1.1, while 6666.7 reads 6667 and 243.1 reads 243.
    const Case cases[] = {
        {"the biologist's overlap", 40, 7.5, 40 / 7.5, std::log(2.1e-17), "observed 40, expected 7.5, ×5.3, p = 2.1e-17"},
        {"a large expected count", 7000, 6666.7, 1.05, std::log(5.2e-10), "observed 7000, expected 6667, ×1.1, p = 5.2e-10"},
        {"an overlap as expected", 2, 1.9, 1.0526, std::log(0.57), "observed 2, expected 1.9, ×1.1, p = 0.57"},
        {"a small expected count", 3, 0.01234, 243.1, std::log(1.5e-6), "observed 3, expected 0.012, ×243, p = 1.5e-6"},
        {"p below a double", 300, 7.5, 40, -1220.694, "observed 300, expected 7.5, ×40, p = 7.2e-531"},
        {"certain", 1, 5, 0.2, 0.0, "observed 1, expected 5, ×0.2, p = 1"},
    };
    for (const Case& c : cases) {
        CombinationStatistic stat;
        stat.observed = c.observed;
        stat.expected = c.expected;
        stat.fold = c.fold;
        // The p member is not set here: the line has to take p from logP, as no double could
        // supply 7.2e-531.
        stat.logP = c.logP;
        EXPECT_EQ(StatisticLine(stat), c.line) << c.name;
    }
}

}  // namespace
}  // namespace quorv
