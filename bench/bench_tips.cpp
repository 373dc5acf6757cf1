// Showing the tool tip of a region of 10, 100,000 and 1,000,000 items, as the
// window does on the user-interface thread: the lines that fit a 1080-pixel
// screen, then for a tip that fits its markup and the label Qt's tip lays
// out for it, for a cut tip the tip window shown and painted. Beside it, for
// reference, a tip made of the whole text (how tips were made before), on a
// region small enough to finish, and a cut tip shown as Qt's tip.
#include "ui/line_tip.h"
#include "ui/region_tips.h"
#include "ui/tip_lines.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using quorv::ui::TipItems;

struct RegionItems {
    std::string text;
    std::vector<std::size_t> starts;
};

// Items of 15 characters, each followed by one space, as the model keeps them.
const RegionItems& ItemsOf(std::size_t count)
{
    static std::vector<std::pair<std::size_t, RegionItems>> made;
    for (const auto& [n, items] : made)
        if (n == count)
            return items;
    RegionItems items;
    for (std::size_t i = 0; i < count; ++i) {
        items.starts.push_back(items.text.size());
        const std::string number = std::to_string(1000000000 + i);
        items.text += "ID-" + number + "-AB ";
    }
    made.emplace_back(count, std::move(items));
    return made.back().second;
}

const QString kHeading = QStringLiteral("Genes A \u2229 Genes C \u2014 1,000,000 items");
constexpr int kTipWidth = 300;
constexpr int kScreenHeight = 1080;

// What a tip's label does with the markup before it shows: take the text and
// lay it out for its size.
QSize LayOutAsATip(const QString& markup)
{
    QLabel label;
    label.setFont(QToolTip::font());
    label.setWordWrap(Qt::mightBeRichText(markup));
    label.setText(markup);
    return label.sizeHint();
}

// The window a cut tip shows in, shown and painted, then gone as on hiding.
QSize ShowAsACutTip(const quorv::ui::TipLines& tip, QWidget& host)
{
    quorv::ui::LineTip::Show(QPoint(100, 100), tip, &host, QRect(0, 0, 50, 50));
    QSize size;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::ToolTip) {
            QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
            w->render(&image);
            size = image.size();
        }
    quorv::ui::LineTip::Hide();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return size;
}

void BM_TipShown(benchmark::State& state)
{
    const RegionItems& items = ItemsOf(static_cast<std::size_t>(state.range(0)));
    const TipItems view{items.text, items.starts};
    const QFont font = QToolTip::font();
    const int maxLines = quorv::ui::TipLineBudget(kScreenHeight, font);
    QWidget host;
    for (auto _ : state) {
        const quorv::ui::TipLines tip = quorv::ui::BuildTipLines(kHeading, false, view, font, kTipWidth, maxLines);
        benchmark::DoNotOptimize(tip.cut ? ShowAsACutTip(tip, host)
                                         : LayOutAsATip(quorv::ui::TipMarkup(tip.lines, tip.headingLines)));
    }
}
BENCHMARK(BM_TipShown)->Arg(10)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A cut tip's lines as Qt's tip would show them: its markup laid out by the
// label, not yet painted (how cut tips were shown before).
void BM_CutTipAsMarkup(benchmark::State& state)
{
    const RegionItems& items = ItemsOf(static_cast<std::size_t>(state.range(0)));
    const TipItems view{items.text, items.starts};
    const QFont font = QToolTip::font();
    const int maxLines = quorv::ui::TipLineBudget(kScreenHeight, font);
    for (auto _ : state) {
        const quorv::ui::TipLines tip = quorv::ui::BuildTipLines(kHeading, false, view, font, kTipWidth, maxLines);
        benchmark::DoNotOptimize(LayOutAsATip(quorv::ui::TipMarkup(tip.lines, tip.headingLines)));
    }
}
BENCHMARK(BM_CutTipAsMarkup)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The lines alone, without the label that shows them.
void BM_TipLines(benchmark::State& state)
{
    const RegionItems& items = ItemsOf(static_cast<std::size_t>(state.range(0)));
    const TipItems view{items.text, items.starts};
    const QFont font = QToolTip::font();
    const int maxLines = quorv::ui::TipLineBudget(kScreenHeight, font);
    for (auto _ : state)
        benchmark::DoNotOptimize(quorv::ui::BuildTipLines(kHeading, false, view, font, kTipWidth, maxLines));
}
BENCHMARK(BM_TipLines)->Arg(10)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_WholeTextTip(benchmark::State& state)
{
    const RegionItems& items = ItemsOf(static_cast<std::size_t>(state.range(0)));
    const QString text = QString::fromStdString(items.text);
    for (auto _ : state) {
        const QStringList lines = quorv::ui::WrapTipText(text, QToolTip::font(), kTipWidth);
        benchmark::DoNotOptimize(LayOutAsATip(quorv::ui::TipMarkup(lines)));
    }
}
BENCHMARK(BM_WholeTextTip)->Arg(10)->Arg(2000)->Unit(benchmark::kMillisecond);

// Of that, the wrapping alone.
void BM_WholeTextWrap(benchmark::State& state)
{
    const RegionItems& items = ItemsOf(static_cast<std::size_t>(state.range(0)));
    const QString text = QString::fromStdString(items.text);
    for (auto _ : state)
        benchmark::DoNotOptimize(quorv::ui::WrapTipText(text, QToolTip::font(), kTipWidth));
}
BENCHMARK(BM_WholeTextWrap)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
