#include "model/overlap_statistics.h"

#include "model/set_model.h"
#include "model/set_names.h"
#include "model/set_tally.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>

namespace quorv {

namespace {

constexpr double kNoProbability = -std::numeric_limits<double>::infinity();

// A term this far (in nats) below the largest of its sum changes the sum by
// less than 1e-17 of itself; its neighbours further out are smaller still.
constexpr long double kNegligible = 40.0L;

// log(x!) for the arguments one background and its sets need: 0 .. the
// largest set, and N - 2 * largest .. N. Every term of a hypergeometric
// probability holds as many factorials of the second range added as
// subtracted, so those are kept less a common log((N - 2 * largest)!): near
// N = 1e9, log(N!) is 2e10 and no long double holds its difference from a
// neighbour to 1e-10, while the sums of logs from the range's start do.
// Long double throughout; lgamma only every kAnchorStep arguments of the
// first range, double logs summed in between (at most kAnchorStep roundings
// of 1e-15 each): lgamma at every argument would cost forty times as long.
class LogFactorials {
public:
    LogFactorials(long long background, long long largest)
    {
        m_lowEnd = std::min(background, largest);
        m_highStart = background - 2 * largest;
        if (m_highStart <= m_lowEnd + 1) {
            // Small background: one table of the true values covers it all.
            m_lowEnd = background;
            m_highStart = background + 1;
        }
        FillLow();
        FillHigh(background);
    }

    long double operator()(long long x) const
    {
        if (x <= m_lowEnd)
            return m_low[static_cast<std::size_t>(x)];
        return m_high[static_cast<std::size_t>(x - m_highStart)];
    }

private:
    static constexpr long long kAnchorStep = 64;

    void FillLow()
    {
        m_low.resize(static_cast<std::size_t>(m_lowEnd + 1));
        long double value = 0;
        for (long long x = 0; x <= m_lowEnd; ++x) {
            if (x % kAnchorStep == 0)
                value = std::lgamma(static_cast<long double>(x) + 1.0L);
            else
                value += std::log(static_cast<double>(x));
            m_low[static_cast<std::size_t>(x)] = value;
        }
    }

    // log(x! / start!) = sum of log(i) for i = start + 1 .. x, each as
    // log(start) + log1p((i - start) / start), exact to 1e-16 of a small value.
    void FillHigh(long long background)
    {
        if (m_highStart > background)
            return;
        m_high.resize(static_cast<std::size_t>(background - m_highStart + 1));
        const long double logStart = std::log(static_cast<long double>(m_highStart));
        const auto start = static_cast<double>(m_highStart);
        long double value = 0;
        for (long long x = m_highStart + 1; x <= background; ++x) {
            value += logStart + std::log1p(static_cast<double>(x - m_highStart) / start);
            m_high[static_cast<std::size_t>(x - m_highStart)] = value;
        }
    }

    long long m_lowEnd = 0, m_highStart = 0;
    std::vector<long double> m_low, m_high;
};

// The logarithms of P(X = j) over lo .. lo + size - 1; what lies outside is
// left out as negligible (or impossible).
struct LogDistribution {
    long long lo = 0;
    std::vector<long double> logP;
    long long hi() const { return lo + static_cast<long long>(logP.size()) - 1; }
};

long double LogSumExp(long double a, long double b)
{
    if (a == -std::numeric_limits<long double>::infinity())
        return b;
    if (b == -std::numeric_limits<long double>::infinity())
        return a;
    const long double high = std::max(a, b);
    return high + std::log1p(std::exp(-std::fabs(a - b)));
}

// One step of the recursion: given the distribution of the intersection K
// so far, that of J = |K ∩ S| for a random S of `size` items, which is
// hypergeometric given K. Only J >= floor is made, as only those can end at
// or above the observed size.
class IntersectionStep {
public:
    IntersectionStep(const LogFactorials& lf, long long background, long long size, const LogDistribution& previous)
        : m_lf(lf), m_n(background), m_a(size), m_prev(previous)
    {
        // What of each term depends on k alone, made once per step.
        const long double logChoose = lf(background) - lf(size) - lf(background - size);
        m_base.resize(previous.logP.size());
        for (long long k = previous.lo; k <= previous.hi(); ++k) {
            const auto at = static_cast<std::size_t>(k - previous.lo);
            m_base[at] = previous.logP[at] + lf(k) + lf(background - k) - logChoose;
        }
        // The sums walk from term to term by ratios: each is this ratio of
        // neighbouring bases times a quotient of whole numbers.
        m_baseRatio.resize(m_base.empty() ? 0 : m_base.size() - 1);
        for (std::size_t at = 0; at + 1 < m_base.size(); ++at)
            m_baseRatio[at] = std::exp(static_cast<double>(m_base[at + 1] - m_base[at]));
    }

    // log P(J = j): the terms of the sum over k are log-concave in k, so a
    // climb from the hint finds the largest and the sum walks out from it.
    long double LogProbability(long long j, long long& hint) const
    {
        const long long kLo = std::max(m_prev.lo, j);
        const long long kHi = std::min(m_prev.hi(), m_n - m_a + j);
        if (kLo > kHi)
            return -std::numeric_limits<long double>::infinity();
        const long double ofJ = -m_lf(j) - m_lf(m_a - j);
        const auto Term = [&](long long k) {
            return m_base[static_cast<std::size_t>(k - m_prev.lo)] + ofJ - m_lf(k - j) - m_lf(m_n - k - m_a + j);
        };
        long long k = std::clamp(hint, kLo, kHi);
        long double top = Term(k);
        while (k < kHi) {
            const long double next = Term(k + 1);
            if (!(next > top))
                break;
            ++k;
            top = next;
        }
        while (k > kLo) {
            const long double next = Term(k - 1);
            if (!(next > top))
                break;
            --k;
            top = next;
        }
        hint = k;
        // Relative to the largest term, by the ratio of each term to the
        // next: (k + 1 - j)! and (N - k - a + j)! differ from k's by one factor.
        const double negligible = std::exp(-static_cast<double>(kNegligible));
        const auto base = [this](long long x) { return m_baseRatio[static_cast<std::size_t>(x - m_prev.lo)]; };
        const auto n = static_cast<double>(m_n - m_a + j);  // N - a + j: N - x - a + j = n - x
        double sum = 1.0;
        double term = 1.0;
        for (long long x = k - 1; x >= kLo; --x) {
            term /= base(x) * (n - static_cast<double>(x)) / static_cast<double>(x + 1 - j);
            if (!(term >= negligible))
                break;
            sum += term;
        }
        term = 1.0;
        for (long long x = k + 1; x <= kHi; ++x) {
            term *= base(x - 1) * (n - static_cast<double>(x - 1)) / static_cast<double>(x - j);
            if (!(term >= negligible))
                break;
            sum += term;
        }
        return top + std::log(static_cast<long double>(sum));
    }

    long long JMin(long long floor) const { return std::max({floor, 0LL, m_prev.lo + m_a - m_n}); }
    long long JMax() const { return std::min(m_a, m_prev.hi()); }
    // Where the new distribution's bulk lies: the old one's peak, thinned.
    long long Start(long long floor) const
    {
        const auto peak = std::max_element(m_prev.logP.begin(), m_prev.logP.end()) - m_prev.logP.begin();
        const long double k = static_cast<long double>(m_prev.lo + peak);
        const auto guess = static_cast<long long>(std::llround(k * static_cast<long double>(m_a) / static_cast<long double>(m_n)));
        return std::clamp(guess, JMin(floor), JMax());
    }
    long long KHint(long long j) const
    {
        return std::clamp(j * m_n / std::max(m_a, 1LL), m_prev.lo, m_prev.hi());
    }

private:
    const LogFactorials& m_lf;
    long long m_n, m_a;
    const LogDistribution& m_prev;
    std::vector<long double> m_base;
    std::vector<double> m_baseRatio;  // exp(base[k + 1] - base[k])
};

struct StepResult {
    LogDistribution next;
    // A bound on the log of the probability left out at the two ends.
    long double logDropped = -std::numeric_limits<long double>::infinity();
};

// A bound on the log of the `count` values left out from `first` on, the
// value kept before it being `kept`: past the bulk they fall at least as
// fast as from one to the other (the distribution is log-concave).
long double DroppedBound(long double first, long double kept, long long count)
{
    const long double all = first + std::log(static_cast<long double>(count));
    if (!(first < kept))
        return all;
    return std::min(all, first - std::log(-std::expm1(first - kept)));
}

// Makes P(J = j) for j >= floor out from the bulk, until it falls below
// the cutoff: `relative` nats below the largest so far, or `absolute`.
StepResult MakeStep(const IntersectionStep& step, long long floor, long double relative, long double absolute)
{
    StepResult result;
    const long long jMin = step.JMin(floor), jMax = step.JMax();
    if (jMin > jMax)
        return result;
    const long long start = step.Start(floor);
    long double top = -std::numeric_limits<long double>::infinity();
    const auto cutoff = [&] { return std::max(top - relative, absolute); };

    std::vector<long double> up, down;  // from start upwards, and from start - 1 downwards
    long long hint = step.KHint(start);
    long double last = -std::numeric_limits<long double>::infinity();
    long double v = 0;
    long long j = start;
    for (; j <= jMax; ++j) {
        v = step.LogProbability(j, hint);
        top = std::max(top, v);
        if (j > start && v < cutoff() && v <= last)
            break;
        up.push_back(v);
        last = v;
    }
    if (j <= jMax)
        result.logDropped = DroppedBound(v, last, jMax - j + 1);
    hint = step.KHint(start - 1);
    last = up.front();
    long double dropped = 0;
    for (j = start - 1; j >= jMin; --j) {
        dropped = step.LogProbability(j, hint);
        top = std::max(top, dropped);
        if (dropped < cutoff() && dropped <= last)
            break;
        down.push_back(dropped);
        last = dropped;
    }
    if (j >= jMin)
        result.logDropped = LogSumExp(result.logDropped, DroppedBound(dropped, last, j - jMin + 1));

    result.next.lo = start - static_cast<long long>(down.size());
    result.next.logP.assign(down.rbegin(), down.rend());
    result.next.logP.insert(result.next.logP.end(), up.begin(), up.end());
    return result;
}

struct TailResult {
    long double logP = -std::numeric_limits<long double>::infinity();
    long double logDropped = -std::numeric_limits<long double>::infinity();  // left out before the last step
};

TailResult UpperTail(const LogFactorials& lf, long long background, std::span<const long long> sorted, long long observed,
                     long double relative, long double absolute)
{
    TailResult tail;
    LogDistribution current{sorted[0], {0.0L}};
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const IntersectionStep step(lf, background, sorted[i], current);
        const bool last = i + 1 == sorted.size();
        // The last step's sum holds its own largest term, so a cut relative
        // to that is safe whatever the sum; earlier ones may feed a far tail.
        const long double none = -std::numeric_limits<long double>::infinity();
        StepResult made = last ? MakeStep(step, observed, kNegligible, none) : MakeStep(step, observed, relative, absolute);
        if (!last)
            tail.logDropped = LogSumExp(tail.logDropped, made.logDropped);
        current = std::move(made.next);
        if (current.logP.empty())
            return tail;
    }
    for (long long j = std::max(observed, current.lo); j <= current.hi(); ++j)
        tail.logP = LogSumExp(tail.logP, current.logP[static_cast<std::size_t>(j - current.lo)]);
    return tail;
}

// The tail for sizes sorted smallest first, each at most the background and
// the largest covered by `lf`.
double LogUpperTail(const LogFactorials& lf, long long background, std::span<const long long> sorted, long long observed)
{
    if (observed <= 0)
        return 0.0;
    if (sorted.empty() || observed > sorted.front())
        return kNoProbability;
    if (sorted.size() == 1)
        return 0.0;
    constexpr long double none = -std::numeric_limits<long double>::infinity();
    TailResult tail = UpperTail(lf, background, sorted, observed, 2 * kNegligible, none);
    // Earlier steps were cut relative to their own bulk; when what they left
    // out could matter beside the result, cut again far below the result.
    const long double margin = kNegligible + std::log(static_cast<long double>(sorted.front() + 1) * sorted.size());
    if (tail.logP > none && tail.logDropped > tail.logP - kNegligible)
        tail = UpperTail(lf, background, sorted, observed, std::numeric_limits<long double>::infinity(), tail.logP - margin);
    return static_cast<double>(std::min(tail.logP, 0.0L));
}

}  // namespace

double LogIntersectionUpperTail(long long background, std::span<const long long> sizes, long long observed)
{
    std::vector<long long> sorted(sizes.begin(), sizes.end());
    // Smallest first keeps every intermediate intersection as small as it can be.
    std::sort(sorted.begin(), sorted.end());
    const LogFactorials lf(background, sorted.empty() ? 0 : sorted.back());
    return LogUpperTail(lf, background, sorted, observed);
}

std::vector<long long> InclusiveIntersections(int setCount, std::span<const int> countsByPosition)
{
    if (setCount < 2 || setCount > kMaxSets)
        return {};
    const std::size_t slots = std::size_t{1} << setCount;
    std::vector<long long> inclusive(slots, 0);
    for (std::size_t mask = 1; mask < slots; ++mask)
        inclusive[mask] = countsByPosition[static_cast<std::size_t>(RegionStoragePosition(setCount, static_cast<int>(mask)))];
    // Sum over supersets, one set at a time.
    for (int set = 0; set < setCount; ++set) {
        const std::size_t bit = std::size_t{1} << set;
        for (std::size_t mask = 1; mask < slots; ++mask)
            if (!(mask & bit))
                inclusive[mask] += inclusive[mask | bit];
    }
    return inclusive;
}

std::vector<long long> InclusiveIntersections(const TallyResult& tally)
{
    if (tally.tooManySets)
        return {};
    return InclusiveIntersections(tally.setCount, tally.counts);
}

long long DistinctItemCount(const TallyResult& tally)
{
    if (tally.tooManySets)
        return 0;
    if (tally.setCount < 2)
        return tally.sets.empty() ? 0 : tally.sets.front().total;
    long long items = 0;
    for (int position = 1; position < tally.slotCount; ++position)
        items += tally.counts[static_cast<std::size_t>(position)];
    return items;
}

std::vector<double> BenjaminiHochbergLog(std::span<const double> logP)
{
    std::vector<std::size_t> order(logP.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return logP[a] < logP[b]; });
    std::vector<double> logQ(logP.size());
    const double logTests = std::log(static_cast<double>(logP.size()));
    double running = 0.0;
    for (std::size_t rank = order.size(); rank >= 1; --rank) {
        const std::size_t i = order[rank - 1];
        running = std::min(running, logP[i] + logTests - std::log(static_cast<double>(rank)));
        logQ[i] = running;
    }
    return logQ;
}

OverlapStatistics ComputeOverlapStatistics(long long background, std::span<const long long> sizes,
                                           std::span<const std::string> names, std::span<const long long> observed)
{
    OverlapStatistics result;
    result.background = background;
    std::uint64_t refusedMask = 0;
    for (std::size_t s = 0; s < sizes.size(); ++s) {
        if (sizes[s] > background) {
            refusedMask |= std::uint64_t{1} << s;
            result.refused.push_back({static_cast<int>(s) + 1, s < names.size() ? names[s] : std::string(), sizes[s]});
        }
    }
    long long largest = 0;
    for (const long long size : sizes)
        largest = size <= background ? std::max(largest, size) : largest;
    const LogFactorials lf(background, largest);
    for (std::size_t mask = 3; mask < observed.size(); ++mask) {
        if (std::popcount(mask) < 2 || observed[mask] < 1 || (mask & refusedMask))
            continue;
        CombinationStatistic stat;
        stat.mask = mask;
        stat.observed = observed[mask];
        std::vector<long long> chosen;
        // Each factor is at most 1, so the product cannot overflow; long
        // double keeps it within a rounding of the exact value.
        long double expected = static_cast<long double>(background);
        for (std::size_t s = 0; s < sizes.size(); ++s) {
            if (mask & (std::size_t{1} << s)) {
                stat.sets.push_back(static_cast<int>(s) + 1);
                chosen.push_back(sizes[s]);
                expected *= static_cast<long double>(sizes[s]) / static_cast<long double>(background);
            }
        }
        stat.expected = static_cast<double>(expected);
        stat.fold = static_cast<double>(stat.observed) / stat.expected;
        std::sort(chosen.begin(), chosen.end());
        stat.logP = LogUpperTail(lf, background, chosen, stat.observed);
        stat.p = std::exp(stat.logP);
        result.combinations.push_back(std::move(stat));
    }

    std::vector<double> logP;
    for (const CombinationStatistic& stat : result.combinations)
        logP.push_back(stat.logP);
    const std::vector<double> logQ = BenjaminiHochbergLog(logP);
    for (std::size_t i = 0; i < logQ.size(); ++i) {
        result.combinations[i].logQ = logQ[i];
        result.combinations[i].q = std::exp(logQ[i]);
    }
    return result;
}

OverlapStatistics ComputeOverlapStatistics(long long background, const TallyResult& tally)
{
    const std::vector<long long> observed = InclusiveIntersections(tally);
    std::vector<long long> sizes;
    std::vector<std::string> names;
    if (!observed.empty()) {
        for (const SetColumn& set : tally.sets) {
            sizes.push_back(set.total);
            names.push_back(set.header);
        }
    }
    return ComputeOverlapStatistics(background, sizes, names, observed);
}

std::vector<std::string> RefusalMessages(const OverlapStatistics& statistics)
{
    std::vector<std::string> messages;
    for (const OverlapStatistics::Refusal& refusal : statistics.refused) {
        messages.push_back("The background of " + GroupedCount(statistics.background) + " items is smaller than set \"" +
                           refusal.name + "\" (" + GroupedCount(refusal.size) +
                           " items): its combinations are not tested.");
    }
    return messages;
}

std::string NumberText(double value)
{
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

namespace {

// Mantissa and exponent of e^logP in base 10, for values no double holds.
std::string ScientificFromLog(double logP, int digits)
{
    const long double log10 = static_cast<long double>(logP) / std::log(10.0L);
    long double exponent = std::floor(log10);
    long double mantissa = std::pow(10.0L, log10 - exponent);
    char text[48];
    std::snprintf(text, sizeof text, "%.*Lf", digits - 1, mantissa);
    if (text[0] == '1' && text[1] == '0') {  // rounded up to 10
        exponent += 1;
        std::snprintf(text, sizeof text, "%.*Lf", digits - 1, mantissa / 10.0L);
    }
    std::string out(text);
    // Trailing zeros of the fraction say nothing.
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0')
            out.pop_back();
        if (out.back() == '.')
            out.pop_back();
    }
    return out + "e" + std::to_string(static_cast<long long>(exponent));
}

// A double's own text while p is one, the digits of its logarithm below.
std::string ProbabilityFromLog(double logP, std::string (*inRange)(double), int digitsBelow)
{
    if (logP == kNoProbability)
        return "0";
    const double p = std::exp(logP);
    if (p >= std::numeric_limits<double>::min())
        return inRange(p);
    return ScientificFromLog(logP, digitsBelow);
}

}  // namespace

std::string ProbabilityText(double logP)
{
    return ProbabilityFromLog(logP, NumberText, 15);
}

std::string ShortNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2g", value);
    if (std::fabs(value) >= 1.0 && std::fabs(value) < 1e6) {
        // Whole parts in full: "observed 40" and "expected 7.5", not "4e+01".
        std::snprintf(text, sizeof text, "%.*f", std::fabs(value) >= 10.0 ? 0 : 1, value);
        std::string out(text);
        if (out.size() > 2 && out.ends_with(".0"))
            out.resize(out.size() - 2);
        return out;
    }
    std::string out(text);
    // "1.5e-6", not printf's padded "1.5e-06".
    if (const auto e = out.find('e'); e != std::string::npos) {
        std::string exponent = out.substr(e + 1);
        const bool negative = exponent.front() == '-';
        exponent.erase(0, exponent.front() == '-' || exponent.front() == '+' ? 1 : 0);
        exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
        out = out.substr(0, e) + "e" + (negative ? "-" : "") + exponent;
    }
    return out;
}

std::string ShortProbability(double logP)
{
    return ProbabilityFromLog(logP, ShortNumber, 2);
}

std::string StatisticLine(const CombinationStatistic& statistic)
{
    return "observed " + std::to_string(statistic.observed) + ", expected " + ShortNumber(statistic.expected) +
           ", \u00d7" + ShortNumber(statistic.fold) + ", p = " + ShortProbability(statistic.logP);
}

}  // namespace quorv
