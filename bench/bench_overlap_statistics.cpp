// Overlap statistics speed: all 57 combinations of six sets of up to 20,000
// items drawn from a background of 60,000. "independent" draws every set at
// random, so every p lies in the bulk of its distribution; "enriched" puts a
// common core of items in every set, so the p-values lie far in the tail.
#include "model/overlap_statistics.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr long long kBackground = 60000;
constexpr int kSets = 6;
constexpr long long kSizes[kSets] = {20000, 18000, 15000, 12000, 20000, 10000};

struct Load {
    std::vector<long long> sizes;
    std::vector<std::string> names;
    std::vector<long long> observed;  // inclusive intersections by mask
};

// Each set: `core` items shared by all, the rest drawn at random.
Load MakeLoad(int core)
{
    std::mt19937 rng(7);
    std::vector<unsigned> memberOf(static_cast<std::size_t>(kBackground), 0);
    std::vector<long long> items(static_cast<std::size_t>(kBackground));
    std::iota(items.begin(), items.end(), 0LL);
    Load load;
    for (int s = 0; s < kSets; ++s) {
        std::shuffle(items.begin() + core, items.end(), rng);
        const long long size = kSizes[s];
        for (long long i = 0; i < size; ++i)
            memberOf[static_cast<std::size_t>(items[static_cast<std::size_t>(i)])] |= 1u << s;
        load.sizes.push_back(size);
        load.names.push_back("Set " + std::to_string(s + 1));
    }
    std::vector<long long> exact(1u << kSets, 0);
    for (const unsigned mask : memberOf)
        ++exact[mask];
    load.observed.assign(1u << kSets, 0);
    for (unsigned mask = 1; mask < (1u << kSets); ++mask)
        for (unsigned holder = mask; holder < (1u << kSets); ++holder)
            if ((holder & mask) == mask)
                load.observed[mask] += exact[holder];
    return load;
}

void BM_OverlapStatistics(benchmark::State& state)
{
    const Load load = MakeLoad(static_cast<int>(state.range(0)));
    std::size_t tested = 0;
    double smallestLogP = 0;
    for (auto _ : state) {
        const quorv::OverlapStatistics stats =
            quorv::ComputeOverlapStatistics(kBackground, load.sizes, load.names, load.observed);
        tested = stats.combinations.size();
        for (const quorv::CombinationStatistic& c : stats.combinations)
            smallestLogP = std::min(smallestLogP, c.logP);
        benchmark::DoNotOptimize(stats);
    }
    state.counters["combinations"] = static_cast<double>(tested);
    state.counters["smallest_log10_p"] = smallestLogP / 2.302585092994046;
}
BENCHMARK(BM_OverlapStatistics)->Arg(0)->ArgName("core")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverlapStatistics)->Arg(600)->ArgName("core")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
