// Is an overlap bigger than chance? For every combination of two or more
// sets that share items: the observed inclusive intersection, the size
// expected of independent uniformly random subsets of a background of N
// items, the fold, the exact one-sided p-value and the Benjamini-Hochberg q.
// Plain functions; the command line, the listing and the window show them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quorv {

struct TallyResult;

// P(X >= observed) for X the size of the intersection of independent
// uniformly random subsets of the given sizes drawn from `background`
// items, as a natural logarithm (0 for p = 1, -infinity for p = 0). Two
// sizes: the hypergeometric upper tail; more: the exact distribution built
// set by set, each step hypergeometric given the intersection so far. Every
// size must be at most the background.
double LogIntersectionUpperTail(long long background, std::span<const long long> sizes, long long observed);

// Benjamini-Hochberg adjusted values of p-values, all as natural logarithms:
// ranked by p, each scaled by tests / rank, then the smallest of its own and
// every larger p's.
std::vector<double> BenjaminiHochbergLog(std::span<const double> logP);

struct CombinationStatistic {
    std::uint64_t mask = 0;  // bit j: set j + 1
    std::vector<int> sets;   // the set numbers (from 1), ascending
    long long observed = 0;  // items in every one of these sets
    double expected = 0;     // background * product(size / background)
    double fold = 0;         // observed / expected
    double logP = 0;         // natural logarithms: p and q below the range of a double still have them
    double logQ = 0;
    double p = 0;  // exp(logP); 0 only when p is below the smallest double
    double q = 0;
};

struct OverlapStatistics {
    long long background = 0;
    std::vector<CombinationStatistic> combinations;  // by mask
    // Sets larger than the background: no combination of theirs is tested.
    struct Refusal {
        int set = 0;  // from 1
        std::string name;
        long long size = 0;
    };
    std::vector<Refusal> refused;
};

// The statistics of every combination of two or more of the sets whose
// inclusive intersection (observed[mask], indexed by mask) holds an item.
// `sizes` and `names` run by set; `observed` has 2^sets entries.
OverlapStatistics ComputeOverlapStatistics(long long background, std::span<const long long> sizes,
                                           std::span<const std::string> names,
                                           std::span<const long long> observed);

// The same from a tally of two to six sets (nothing for fewer or too many).
OverlapStatistics ComputeOverlapStatistics(long long background, const TallyResult& tally);

// Items in every set of each mask, whatever other sets hold them too: the
// sum of the exclusive region counts of every mask that includes it. Counts
// run by storage position; nothing for fewer than two sets or more than six.
std::vector<long long> InclusiveIntersections(int setCount, std::span<const int> countsByPosition);
std::vector<long long> InclusiveIntersections(const TallyResult& tally);

// Distinct items of a tally: the background a user is offered first.
long long DistinctItemCount(const TallyResult& tally);

// One sentence per refused set, e.g. `The background of 100 items is smaller
// than set "Screen B" (300 items): its combinations are not tested.`
std::vector<std::string> RefusalMessages(const OverlapStatistics& statistics);

// A probability from its natural logarithm as a decimal number, shortest
// exact form in the double range and "2.5e-412" below it; "0" for -infinity.
std::string ProbabilityText(double logP);
// A double in its shortest exact decimal form.
std::string NumberText(double value);

// Short forms for people: 3 significant digits ("7.5", "2.1e-17").
std::string ShortNumber(double value);
std::string ShortProbability(double logP);

// "observed 40, expected 7.5, ×5.3, p = 2.1e-17"
std::string StatisticLine(const CombinationStatistic& statistic);

}  // namespace quorv
