// Recording a six-set diagram in text mode with 100,000 items, and playing
// the recording into a window-sized image.
#include "model/set_model.h"
#include "model/set_tally.h"
#include "model/settings.h"
#include "platform/metafile/metafile_player.h"
#include "render/diagram/diagram_recorder.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// 100,000 items spread over the 63 regions of six sets.
quorv::TallyResult SixSetTally()
{
    using namespace quorv;
    TallyResult tally;
    tally.setCount = 6;
    tally.slotCount = RegionSlotCount(6);
    for (int j = 0; j < 6; ++j)
        tally.sets.push_back(SetColumn{j, ColumnLetter(j), "Set " + std::to_string(j + 1), 0});
    for (int item = 0; item < 100000; ++item) {
        // Runs from 1 to 63, so slot 0 gets no items. As 100,000 is 63 * 1587 + 19, positions 1 to
        // 19 hold 1588 items and the others 1587.
        const auto position = static_cast<std::size_t>(1 + item % 63);
        tally.texts[position] += "Item" + std::to_string(item) + " ";
        ++tally.counts[position];
    }
    return tally;
}

quorv::Settings TextMode()
{
    quorv::Settings settings;
    settings.displayMode = quorv::DisplayText;
    return settings;
}

void BM_RecordSixSetTextDiagram(benchmark::State& state)
{
    // Built before the loop so that its 100,000 string appends stay out of the timing; the
    // settings are made anew in each pass and do count.
    const quorv::TallyResult tally = SixSetTally();
    for (auto _ : state) {
        quorv::Metafile picture = quorv::RecordDiagramMetafile(tally, TextMode());
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_RecordSixSetTextDiagram)->Unit(benchmark::kMillisecond);

void BM_PlaySixSetTextDiagram(benchmark::State& state)
{
    // Recorded once, so the loop times playback alone, with the clearing of the image and the
    // painter's set-up.
    const quorv::Metafile picture = quorv::RecordDiagramMetafile(SixSetTally(), TextMode());
    QImage image(1400, 950, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Wipes the previous pass's picture. The painter below lives inside the loop body, so it
        // has finished with the image before the next fill.
        image.fill(Qt::white);
        QPainter painter(&image);
        quorv::PlayMetafile(picture, painter, QRectF(0, 0, 1400, 950));
    }
}
BENCHMARK(BM_PlaySixSetTextDiagram)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must precede the application object, which reads the variable as it is constructed; the 0
    // keeps a value already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
