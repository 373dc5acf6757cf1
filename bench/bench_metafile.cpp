// Metafile speed: recording n operations of the diagram's kinds (outlines
// and centred labels), and playing a large recording into a window-sized
// image, which the window does on every repaint.
#include "platform/metafile/metafile_player.h"
#include "platform/metafile/metafile_recorder.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace quorv;

// A mix like the diagram's: every fourth operation is a label.
void DrawMix(DrawTarget& target, int count)
{
    const Pen pen{0xFF3060C0, 10};
    const Font font{"Arial", 20, FontStyleBold};
    const StringFormat centred{0, StringAlignment::Center, StringAlignment::Center};
    target.draw(op::SetSmoothing{SmoothingMode::HighQuality});
    for (int i = 0; i < count; ++i) {
        // Scatters the shapes over the picture: i = 40 gives x = 1480 % 1300 = 180 and y = 2120 %
        // 850 = 420. The pair repeats only after 22,100 operations, so no two share a position in
        // the counts run here.
        const int x = (i * 37) % 1300, y = (i * 53) % 850;
        switch (i % 4) {
        case 0: target.draw(op::Line{pen, {x, y}, {x + 100, y + 60}}); break;
        // As i % 4 is 1 here, i % 360 steps through 1, 5, 9 up to 357 and starts over.
        case 1: target.draw(op::Arc{pen, RectF{float(x), float(y), 120, 120}, float(i % 360), 135}); break;
        case 2: target.draw(op::Ellipse{pen, RectI{x, y, 90, 70}}); break;
        default: {
            const std::string n = std::to_string(i);
            // Digits are ASCII, so widening them char by char gives correct UTF-16. The number
            // makes each label's text different.
            target.draw(op::Text{u"ITEM " + std::u16string(n.begin(), n.end()) + u" SHARED ITEM", font,
                                 RectF{float(x), float(y), 120, 80}, centred, 0xFF000000});
        }
        }
    }
}

void BM_RecordOperations(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // A new recorder for each pass, so its set-up and finish() are part of the time; at 100
        // operations they weigh more than at 10,000.
        MetafileRecorder recorder;
        DrawMix(recorder, count);
        Metafile m = recorder.finish();
        benchmark::DoNotOptimize(m.bytes().data());
    }
    // Leaves out the one smoothing operation that DrawMix draws ahead of its count shapes and
    // labels.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RecordOperations)->Arg(100)->Arg(1000)->Arg(10000);

void BM_PlayIntoWindowImage(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    // Recording happens once, outside the timed loop; each pass plays the same finished metafile.
    MetafileRecorder recorder;
    DrawMix(recorder, count);
    const Metafile m = recorder.finish();
    QImage image(1400, 950, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        PlayMetafile(m, painter, QRectF(0, 0, 1400, 950));
    }
    state.SetItemsProcessed(state.iterations() * count);
    // The size of the one recording, whatever the number of passes.
    state.counters["bytes"] = static_cast<double>(m.bytes().size());
}
BENCHMARK(BM_PlayIntoWindowImage)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Text measuring needs a GUI application; offscreen unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt takes the arguments it knows out of argv here, so the benchmark library parses what is
    // left.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
