// Euler fit speed: gene-list-like sets (2 to 6 lists drawn from 20,000 gene
// IDs, with shared pathways so that every list overlaps the others unevenly),
// fitted with ellipses and with circles only, beside the time their workbook
// takes to load (read from .xlsx and tallied). The fit's diagError and
// stress ride along as counters.
#include "model/set_model.h"
#include "model/set_tally.h"
#include "platform/workbook/workbook_reader.h"
#include "model/euler_fit.h"

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kGenes = 20000;
constexpr int kPathways = 12;

// Each gene belongs to one pathway; each list takes a pathway's genes with
// its own chance, so lists share whole pathways more than chance would.
std::vector<std::vector<std::string>> GeneLists(int setCount)
{
    std::mt19937_64 random(1234);
    auto uniform = [&] { return static_cast<double>(random() >> 11) * 0x1.0p-53; };
    std::vector<std::vector<double>> chance(setCount, std::vector<double>(kPathways));
    for (auto& list : chance)
        for (double& c : list) c = uniform() < 0.4 ? 0.02 * uniform() : 0.05 + 0.5 * uniform();
    std::vector<std::vector<std::string>> lists(setCount);
    for (int g = 0; g < kGenes; ++g) {
        const int pathway = static_cast<int>(random() % kPathways);
        const std::string id = "ENSG" + std::to_string(100000000 + 7919 * g).substr(1);
        for (int s = 0; s < setCount; ++s)
            if (uniform() < chance[s][pathway]) lists[s].push_back(id);
    }
    return lists;
}

// The lists as a workbook, one per set count, in a private temporary folder.
const std::string& WorkbookPath(int setCount)
{
    static std::map<int, std::string> paths;
    std::string& path = paths[setCount];
    if (!path.empty()) return path;
    std::string folder = (std::filesystem::temp_directory_path() / "quorv-euler-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    path = folder + "/genes.xlsx";
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    const std::vector<std::vector<std::string>> lists = GeneLists(setCount);
    for (int s = 0; s < setCount; ++s) {
        const auto column = static_cast<lxw_col_t>(s);
        worksheet_write_string(sheet, 0, column, ("List " + std::to_string(s + 1)).c_str(), nullptr);
        for (std::size_t r = 0; r < lists[s].size(); ++r)
            worksheet_write_string(sheet, static_cast<lxw_row_t>(r + 1), column, lists[s][r].c_str(), nullptr);
    }
    if (workbook_close(workbook) != LXW_NO_ERROR) std::abort();
    std::atexit([] {
        for (const auto& [count, file] : paths) std::filesystem::remove_all(std::filesystem::path(file).parent_path());
    });
    return path;
}

quorv::TallyResult Load(int setCount)
{
    quorv::WorkbookReadResult read = quorv::ReadWorkbookFile(WorkbookPath(setCount));
    if (!read.block) std::abort();
    return quorv::TallySets(*read.block, quorv::MatchSwitches{});
}

std::vector<double> FitCounts(const quorv::TallyResult& tally)
{
    const std::vector<int> counts = quorv::CountsByMask(tally);
    return std::vector<double>(counts.begin(), counts.end());
}

void BM_LoadGeneLists(benchmark::State& state)
{
    const int setCount = static_cast<int>(state.range(0));
    WorkbookPath(setCount);
    for (auto _ : state) benchmark::DoNotOptimize(Load(setCount));
}

void BM_EulerFitGeneLists(benchmark::State& state)
{
    const int setCount = static_cast<int>(state.range(0));
    const auto shape = state.range(1) ? quorv::EulerShape::Circle : quorv::EulerShape::Ellipse;
    const std::vector<double> counts = FitCounts(Load(setCount));
    quorv::EulerFit fit;
    for (auto _ : state) {
        fit = quorv::FitEuler(counts, setCount, shape);
        benchmark::DoNotOptimize(fit);
    }
    state.counters["diagError"] = fit.diagError;
    state.counters["stress"] = fit.stress;
    state.SetLabel(state.range(1) ? "circles" : "ellipses");
}

}  // namespace

BENCHMARK(BM_LoadGeneLists)->DenseRange(2, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EulerFitGeneLists)->ArgsProduct({{2, 3, 4, 5, 6}, {0, 1}})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
