// Recording a six-set diagram in text mode with 100,000 items, and playing
// the recording into a window-sized image.
#include "model/set_model.h"
#include "platform/metafile/metafile_player.h"
#include "render/diagram_recorder.h"
#include "render/display_mode.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// 100,000 items spread over the 63 regions of six sets.
void FillSixSetModel()
{
    using namespace quorv;
    g_regionCounts.fill(0);
    for (std::string& text : g_regionTexts)
        text.clear();
    for (int item = 0; item < 100000; ++item) {
        const auto position = static_cast<std::size_t>(1 + item % 63);
        g_regionTexts[position] += "Item" + std::to_string(item) + " ";
        ++g_regionCounts[position];
    }
}

void BM_RecordSixSetTextDiagram(benchmark::State& state)
{
    FillSixSetModel();
    for (auto _ : state) {
        quorv::Metafile picture = quorv::RecordDiagramMetafile(6, quorv::DisplayText);
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_RecordSixSetTextDiagram)->Unit(benchmark::kMillisecond);

void BM_PlaySixSetTextDiagram(benchmark::State& state)
{
    FillSixSetModel();
    const quorv::Metafile picture = quorv::RecordDiagramMetafile(6, quorv::DisplayText);
    QImage image(1400, 950, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        quorv::PlayMetafile(picture, painter, QRectF(0, 0, 1400, 950));
    }
}
BENCHMARK(BM_PlaySixSetTextDiagram)->Unit(benchmark::kMillisecond);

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
