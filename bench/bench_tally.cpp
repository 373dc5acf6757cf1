// Tally speed: six set columns of n rows each, about 40% of every column's
// items shared with other columns, mixed case and blanks so the keys do work.
#include "model/combination_tally.h"
#include "model/set_tally.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <random>

namespace {

quorv::CellBlock MakeSixColumns(int rows)
{
    constexpr int kSets = 6;
    quorv::CellBlock block(rows + 2, kSets);  // header, items, the empty row below
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> shared(0, rows - 1);
    for (int c = 0; c < kSets; ++c) {
        block.SetText(0, c, "Set " + std::to_string(c + 1));
        for (int r = 1; r <= rows; ++r) {
            // Shared items come from one pool that every column draws from.
            if (percent(rng) < 40)
                block.SetText(r, c, "shared item " + std::to_string(shared(rng)));
            else
                block.SetText(r, c, "Item " + std::to_string(c) + "-" + std::to_string(r));
        }
    }
    return block;
}

// Six columns of n 15-character IDs (upper case, no blanks: the keys are
// the texts), each drawn from a pool of 2.5 n: millions of distinct items at
// a million rows, whose lookups mostly miss the cache.
quorv::CellBlock MakePoolColumns(int rows)
{
    constexpr int kSets = 6;
    quorv::CellBlock block(rows + 2, kSets);
    std::mt19937_64 rng(7);
    const auto pool = static_cast<std::uint64_t>(rows) * 5 / 2;
    std::string id(15, 'P');
    for (int c = 0; c < kSets; ++c) {
        block.SetText(0, c, "SET" + std::to_string(c + 1));
        for (int r = 1; r <= rows; ++r) {
            std::uint64_t x = (rng() % pool) * 0x9E3779B97F4A7C15ull;
            for (std::size_t i = 1; i < id.size(); ++i, x /= 34)
                id[i] = "0123456789ABCDEFGHJKLMNPQRSTUVWXYZ"[x % 34];
            block.SetText(r, c, id);
        }
    }
    return block;
}

long PeakRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

template <quorv::CellBlock (*Make)(int)>
void BM_Tally(benchmark::State& state)
{
    const quorv::CellBlock block = Make(static_cast<int>(state.range(0)));
    const long rssBefore = PeakRssKiB();
    int regionSum = 0;
    for (auto _ : state) {
        const quorv::TallyResult result = quorv::TallySets(block, quorv::MatchSwitches{});
        regionSum = 0;
        for (int p = 0; p < result.slotCount; ++p)
            regionSum += result.counts[static_cast<std::size_t>(p)];
        benchmark::DoNotOptimize(regionSum);
    }
    state.counters["items"] = regionSum;
    state.counters["cells"] = static_cast<double>(6 * state.range(0));
    state.counters["peak_rss_growth_MiB"] = static_cast<double>(PeakRssKiB() - rssBefore) / 1024.0;
    state.SetItemsProcessed(state.iterations() * 6 * state.range(0));
}

// The UpSet view's tally of the same cells; its cost beside the diagram's
// tally is what the view adds.
void BM_TallyCombinationsSixColumns(benchmark::State& state)
{
    const quorv::CellBlock block = MakeSixColumns(static_cast<int>(state.range(0)));
    const long rssBefore = PeakRssKiB();
    int itemSum = 0;
    for (auto _ : state) {
        const quorv::CombinationTally result = quorv::TallyCombinations(block, quorv::MatchSwitches{});
        itemSum = 0;
        for (const quorv::Combination& c : result.combinations)
            itemSum += c.count;
        benchmark::DoNotOptimize(itemSum);
    }
    state.counters["items"] = itemSum;
    state.counters["cells"] = static_cast<double>(6 * state.range(0));
    state.counters["peak_rss_growth_MiB"] = static_cast<double>(PeakRssKiB() - rssBefore) / 1024.0;
    state.SetItemsProcessed(state.iterations() * 6 * state.range(0));
}

}  // namespace

BENCHMARK(BM_Tally<MakeSixColumns>)->Name("BM_TallySixColumns")->Arg(25'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tally<MakePoolColumns>)->Name("BM_TallyPoolColumns")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TallyCombinationsSixColumns)->Arg(100'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
