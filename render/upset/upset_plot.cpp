#include "render/upset/upset_plot.h"

#include "platform/metafile/metafile_recorder.h"
#include "render/label_style.h"
#include "render/set_outlines.h"
#include "render/upset/upset_layout.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <string>

namespace quorv {

namespace {

constexpr Argb kWhite = 0xFFFFFFFF;
constexpr Argb kDarkGrey = 0xFF404040;  // bars, links, and the sets past the sixth
constexpr Argb kStripe = 0xFFF3F3F3;
constexpr Argb kBaseline = 0xFF808080;
constexpr Argb kLightDot = 0xFFD6D6D6;

Font SizedLabelFont(float sizePx)
{
    Font font = LabelFont();
    font.sizePx = sizePx;
    return font;
}

void DrawDot(Graphics& g, Argb color, int cx, int cy, int radius)
{
    g.fillEllipse(color, RectI{cx - radius, cy - radius, 2 * radius, 2 * radius});
}

void DrawBars(Graphics& g, const UpSetPlot& plot, const UpSetLayout& layout)
{
    g.drawLine(Pen{kBaseline, 1}, layout.matrixLeft, layout.baselineY, layout.matrixRight, layout.baselineY);
    const Font font = SizedLabelFont(layout.countFontPx);
    const StringFormat below{0, StringAlignment::Center, StringAlignment::Far};
    for (std::size_t i = 0; i < plot.bars.size(); ++i) {
        g.fillRectangle(kDarkGrey, layout.bars[i]);
        g.drawString(DecimalLabel(plot.bars[i].count), font, layout.countBoxes[i], below, kLabelColor);
    }
}

void DrawMatrix(Graphics& g, const UpSetPlot& plot, const UpSetLayout& layout)
{
    const int radius = layout.dotRadius;
    for (std::size_t i = 0; i < plot.bars.size(); ++i) {
        const SetMask mask = plot.bars[i].mask;
        const int x = layout.columnCentres[i];
        for (std::size_t j = 0; j < layout.rowCentres.size(); ++j)
            if (!(mask >> j & 1))
                DrawDot(g, kLightDot, x, layout.rowCentres[j], radius);
        const std::vector<int> sets = SetsOf(mask);
        if (sets.size() > 1) {
            const int top = layout.rowCentres[std::size_t(sets.front() - 1)];
            const int bottom = layout.rowCentres[std::size_t(sets.back() - 1)];
            g.drawLine(Pen{kDarkGrey, float(layout.linkWidth)}, x, top, x, bottom);
        }
        for (const int set : sets)
            DrawDot(g, UpSetSetColor(set - 1), x, layout.rowCentres[std::size_t(set - 1)], radius);
    }
}

void DrawSets(Graphics& g, const UpSetPlot& plot, const UpSetLayout& layout)
{
    const Font font = SizedLabelFont(layout.nameFontPx);
    const StringFormat leftCentred{0, StringAlignment::Near, StringAlignment::Center};
    for (std::size_t j = 0; j < layout.rowCentres.size(); ++j) {
        g.drawString(layout.names[j], font, layout.nameBoxes[j], leftCentred, kLabelColor);
        g.fillRectangle(UpSetSetColor(static_cast<int>(j)), layout.setBars[j]);
        g.drawString(DecimalLabel(plot.setSizes[j]), font, layout.sizeBoxes[j], leftCentred, kLabelColor);
    }
}

}  // namespace

UpSetPlot UpSetPlotOf(const CombinationTally& tally)
{
    UpSetPlot plot;
    for (const SetColumn& set : tally.sets) {
        plot.setNames.push_back(set.header);
        plot.setSizes.push_back(set.total);
    }
    const std::size_t shown = std::min<std::size_t>(tally.combinations.size(), kMaxPlotBars);
    for (std::size_t i = 0; i < shown; ++i)
        plot.bars.push_back(UpSetBar{tally.combinations[i].mask, tally.combinations[i].count});
    plot.smallerCombinations = static_cast<int>(tally.combinations.size() - shown);
    return plot;
}

std::u16string SmallerCombinationsNote(int smallerCombinations)
{
    if (smallerCombinations <= 0)
        return {};
    // Translated only where a translator is installed (the window); the
    // count keeps the labels' plain digits.
    const QString count = QString::fromStdU16String(DecimalLabel(smallerCombinations));
    const QString note = smallerCombinations == 1
                             ? QCoreApplication::translate("UpSetPlot", "+ %1 smaller combination").arg(count)
                             : QCoreApplication::translate("UpSetPlot", "+ %1 smaller combinations").arg(count);
    return note.toStdU16String();
}

Argb UpSetSetColor(int setIndex)
{
    return setIndex >= 0 && setIndex < static_cast<int>(g_setOutlineColors.size())
               ? g_setOutlineColors[static_cast<std::size_t>(setIndex)]
               : kDarkGrey;
}

void DrawUpSetPlot(Graphics& graphics, const UpSetPlot& plot)
{
    if (!plot.setNames.empty())
        DrawUpSetPlot(graphics, plot, LayOutUpSetPlot(plot));
}

void DrawUpSetPlot(Graphics& graphics, const UpSetPlot& plot, const UpSetLayout& layout)
{
    if (plot.setNames.empty())
        return;
    graphics.setSmoothingMode(SmoothingMode::HighQuality);
    graphics.fillRectangle(kWhite, layout.canvas);
    for (const RectI& stripe : layout.rowStripes)
        graphics.fillRectangle(kStripe, stripe);
    DrawBars(graphics, plot, layout);
    DrawMatrix(graphics, plot, layout);
    DrawSets(graphics, plot, layout);
    if (plot.smallerCombinations > 0)
        graphics.drawString(SmallerCombinationsNote(plot.smallerCombinations), SizedLabelFont(layout.noteFontPx), layout.noteBox,
                            StringFormat{0, StringAlignment::Far, StringAlignment::Center}, kDarkGrey);
}

Metafile RecordUpSetMetafile(const UpSetPlot& plot, const UpSetLayout& layout)
{
    if (plot.setNames.empty())
        return {};
    MetafileRecorder recorder;
    Graphics graphics(recorder);
    DrawUpSetPlot(graphics, plot, layout);
    return recorder.finish();
}

Metafile RecordUpSetMetafile(const UpSetPlot& plot)
{
    return plot.setNames.empty() ? Metafile() : RecordUpSetMetafile(plot, LayOutUpSetPlot(plot));
}

}  // namespace quorv
