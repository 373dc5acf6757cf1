// The Euler view's own work after the fit, for 2 to 6 sets: the region
// polygons and label points (GEOS), the whole layout, and recording the
// picture; recording the diagram of the same model is the reference.
#include "model/set_model.h"
#include "render/diagram/diagram_recorder.h"
#include "model/settings.h"
#include "render/euler/euler_plot.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <bit>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// Gene-list-like counts from a fixed seed: every region some items, the
// single sets the most.
quorv::EulerPlot PlotOfSets(int sets)
{
    std::mt19937 random(20261215u + unsigned(sets));
    std::vector<std::string> names;
    std::vector<int> totals(static_cast<std::size_t>(sets), 0);
    std::vector<int> counts(std::size_t{1} << sets, 0);
    for (int j = 0; j < sets; ++j)
        names.push_back("Screen " + std::to_string(j + 1));
    for (int mask = 1; mask < (1 << sets); ++mask) {
        const int bits = std::popcount(unsigned(mask));
        counts[std::size_t(mask)] = 1 + int(random() % unsigned(4000 >> (2 * (bits - 1))));
        for (int j = 0; j < sets; ++j)
            if (mask >> j & 1)
                totals[std::size_t(j)] += counts[std::size_t(mask)];
    }
    return quorv::MakeEulerPlot(names, totals, counts, quorv::EulerShape::Ellipse);
}

void BM_EulerRegionShapes(benchmark::State& state)
{
    const quorv::EulerPlot plot = PlotOfSets(int(state.range(0)));
    const std::vector<quorv::EulerEllipse> shapes = quorv::PlaceShapes(plot.fit.shapes, quorv::RectF{0, 0, 1300, 800});
    for (auto _ : state)
        benchmark::DoNotOptimize(quorv::EulerRegionShapes(shapes));
}
BENCHMARK(BM_EulerRegionShapes)->DenseRange(2, 6)->Unit(benchmark::kMillisecond);

void BM_RecordEulerView(benchmark::State& state)
{
    const quorv::EulerPlot plot = PlotOfSets(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(quorv::RecordEulerMetafile(plot, quorv::Settings()));
}
BENCHMARK(BM_RecordEulerView)->DenseRange(2, 6)->Unit(benchmark::kMillisecond);

void BM_RecordDiagramReference(benchmark::State& state)
{
    quorv::TallyResult six;
    six.setCount = 6;
    six.slotCount = quorv::RegionSlotCount(6);
    six.sets.resize(6);
    for (auto _ : state)
        benchmark::DoNotOptimize(quorv::RecordDiagramMetafile(six, quorv::Settings()));
}
BENCHMARK(BM_RecordDiagramReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
