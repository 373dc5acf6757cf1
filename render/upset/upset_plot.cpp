/*
 * Turns a tally of set combinations, ranked by a given order, into a drawn or recorded plot.
 * UpSetPlotOf first copies out the plain values the picture needs and renumbers the sets by row.
 * LayOutUpSetPlot then gives them their places, and the drawing functions paint the two together
 * from back to front. Plot and layout hold parallel vectors joined by index alone, so a layout
 * must come from the very plot it is drawn with.
 */
#include "render/upset/upset_plot.h"

#include "platform/metafile/metafile_recorder.h"
#include "render/label_style.h"
#include "render/set_colors.h"
#include "render/set_outlines.h"
#include "render/upset/upset_layout.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <string>

namespace quorv {

namespace {

constexpr Argb kWhite = 0xFFFFFFFF;
constexpr Argb kDarkGrey = 0xFF404040;  // bars, links, the note, and uncoloured sets
constexpr Argb kStripe = 0xFFF3F3F3;
constexpr Argb kBaseline = 0xFF808080;  // the baseline and the scales
constexpr Argb kLightDot = 0xFFD6D6D6;

Font SizedLabelFont(float sizePx, int style = FontStyleBold)
{
    Font font = LabelFont();
    font.sizePx = sizePx;
    font.style = style;
    return font;
}

// The ellipse is given by its bounding box: a dot at 50 with radius 10 spans 40 to 60.
void DrawDot(Graphics& g, Argb color, int cx, int cy, int radius)
{
    g.fillEllipse(color, RectI{cx - radius, cy - radius, 2 * radius, 2 * radius});
}

void DrawBars(Graphics& g, const UpSetPlot& plot, const UpSetLayout& layout)
{
    g.drawLine(Pen{kBaseline, 1}, layout.matrixLeft, layout.baselineY, layout.matrixRight, layout.baselineY);
    const Font font = SizedLabelFont(layout.countFontPx);
    // Far as the line alignment sets the count on the bottom edge of its box, next to the bar.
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
        // Light dots mark the rows outside the combination. They come first, as the link may cross
        // those between its ends.
        for (std::size_t j = 0; j < layout.rowCentres.size(); ++j)
            if (!(mask >> j & 1))
                DrawDot(g, kLightDot, x, layout.rowCentres[j], radius);
        // SetsOf numbers sets from 1, hence the subtractions below, and its ascending order puts
        // the top row in front and the lowest at the back. Mask 0b1010 gives 2 and 4, so the link
        // runs from rowCentres[1] to rowCentres[3].
        const std::vector<int> sets = SetsOf(mask);
        // A single dot needs no link, and an empty mask has no front or back to read.
        if (sets.size() > 1) {
            const int top = layout.rowCentres[std::size_t(sets.front() - 1)];
            const int bottom = layout.rowCentres[std::size_t(sets.back() - 1)];
            g.drawLine(Pen{kDarkGrey, float(layout.linkWidth)}, x, top, x, bottom);
        }
        // The filled dots go last so that they cover the link where it passes through them.
        for (const int set : sets)
            DrawDot(g, plot.setColors[std::size_t(set - 1)], x, layout.rowCentres[std::size_t(set - 1)], radius);
    }
}

void DrawSets(Graphics& g, const UpSetPlot& plot, const UpSetLayout& layout)
{
    const Font font = SizedLabelFont(layout.nameFontPx);
    const StringFormat leftCentred{0, StringAlignment::Near, StringAlignment::Center};
    for (std::size_t j = 0; j < layout.rowCentres.size(); ++j) {
        g.drawString(layout.names[j], font, layout.nameBoxes[j], leftCentred, kLabelColor);
        g.fillRectangle(plot.setColors[j], layout.setBars[j]);
        g.drawString(DecimalLabel(plot.setSizes[j]), font, layout.sizeBoxes[j], leftCentred, kLabelColor);
    }
}

// A scale: its line, a short tick out from it at each value, the labels
// and the title.
void DrawAxis(Graphics& g, const UpSetAxis& axis, bool vertical, const UpSetLayout& layout)
{
    const Pen pen{kBaseline, 1};
    g.drawLine(pen, axis.from.x, axis.from.y, axis.to.x, axis.to.y);
    const Font font = SizedLabelFont(layout.tickFontPx, FontStyleRegular);
    const StringFormat labelFormat{0, vertical ? StringAlignment::Far : StringAlignment::Center, StringAlignment::Center};
    for (const UpSetTick& tick : axis.ticks) {
        // Ticks point away from the plot: to the left of the vertical scale, downwards from the
        // horizontal one.
        if (vertical)
            g.drawLine(pen, axis.from.x - kUpSetTickLength, tick.at, axis.from.x, tick.at);
        else
            g.drawLine(pen, tick.at, axis.from.y, tick.at, axis.from.y + kUpSetTickLength);
        g.drawString(tick.label, font, tick.labelBox, labelFormat, kLabelColor);
    }
    const StringFormat titleFormat{0, vertical ? StringAlignment::Far : StringAlignment::Center, StringAlignment::Center};
    g.drawString(axis.title, SizedLabelFont(layout.axisTitleFontPx), axis.titleBox, titleFormat, kLabelColor);
}

}  // namespace

UpSetPlot UpSetPlotOf(const CombinationTally& tally, const CombinationOrder& order, const Settings& settings)
{
    UpSetPlot plot;
    // The inverse of order.rows, which must hold each set index from 0 up exactly once: rows {2,
    // 0, 1} give rowOf {1, 2, 0}.
    std::vector<int> rowOf(order.rows.size());
    for (std::size_t r = 0; r < order.rows.size(); ++r) {
        const auto set = static_cast<std::size_t>(order.rows[r]);
        rowOf[set] = static_cast<int>(r);
        plot.setNames.push_back(tally.sets[set].header);
        plot.setSizes.push_back(tally.sets[set].total);
        // Tested on the set's own index, not its row, so a set keeps its colour when the rows are
        // sorted differently.
        const bool grey = settings.palette == Palette::Standard && !settings.upset.everySetColoured &&
                          order.rows[r] >= static_cast<int>(g_setOutlineColors.size());
        plot.setColors.push_back(grey ? kDarkGrey : SetColor(settings.palette, order.rows[r]));
    }
    const std::size_t ranked = order.combinations.size();
    // A limit below 1 that is not kAllUpSetBars counts as 1; it is raised before the cast, which
    // would turn a negative number into a huge one. With 12 combinations ranked, a limit of 40
    // gives 12 bars.
    const std::size_t bars = settings.upset.bars == kAllUpSetBars
                                 ? ranked
                                 : std::min(ranked, static_cast<std::size_t>(std::max(settings.upset.bars, 1)));
    for (std::size_t i = 0; i < bars; ++i) {
        SetMask rows = 0;
        // The tally's masks have a bit per set, the plot's a bit per row. With rows {2, 0, 1},
        // mask 0b101 (sets 1 and 3) becomes 0b011. The 1 is a SetMask because an int would be too
        // narrow for the higher rows.
        for (const int set : SetsOf(order.combinations[i].mask))
            rows |= SetMask{1} << rowOf[static_cast<std::size_t>(set - 1)];
        plot.bars.push_back(UpSetBar{rows, order.combinations[i].count});
    }
    // Not negative, since bars is at most ranked.
    plot.leftOut = static_cast<int>(ranked - bars);
    plot.bySize = settings.upset.sort == UpSetSort::Size;
    plot.axes = settings.upset.axes;
    return plot;
}

// The same default settings go to the ordering and to the plot, so bySize matches the order the
// bars really have.
UpSetPlot UpSetPlotOf(const CombinationTally& tally)
{
    const Settings settings;
    return UpSetPlotOf(tally, OrderCombinations(tally, settings.upset), settings);
}

// The picture's texts in words are translated only where a translator is
// installed (the window); counts keep the labels' plain digits.

std::u16string LeftOutNote(int leftOut, bool bySize)
{
    if (leftOut <= 0)
        return {};
    // Inserted as finished text, so the note shows the same digits as the counts over the bars.
    const QString count = QString::fromStdU16String(DecimalLabel(leftOut));
    if (bySize)
        return (leftOut == 1 ? QCoreApplication::translate("UpSetPlot", "+ %1 smaller combination")
                             : QCoreApplication::translate("UpSetPlot", "+ %1 smaller combinations"))
            .arg(count)
            .toStdU16String();
    return (leftOut == 1 ? QCoreApplication::translate("UpSetPlot", "+ %1 more combination")
                         : QCoreApplication::translate("UpSetPlot", "+ %1 more combinations"))
        .arg(count)
        .toStdU16String();
}

std::u16string IntersectionSizeTitle()
{
    return QCoreApplication::translate("UpSetPlot", "Intersection size").toStdU16String();
}

std::u16string SetSizeTitle()
{
    return QCoreApplication::translate("UpSetPlot", "Set size").toStdU16String();
}

void DrawUpSetPlot(Graphics& graphics, const UpSetPlot& plot)
{
    // Tested here as well as in the overload, so that a plot without sets is not laid out at all.
    if (!plot.setNames.empty())
        DrawUpSetPlot(graphics, plot, LayOutUpSetPlot(plot));
}

void DrawUpSetPlot(Graphics& graphics, const UpSetPlot& plot, const UpSetLayout& layout)
{
    if (plot.setNames.empty())
        return;
    graphics.setSmoothingMode(SmoothingMode::HighQuality);
    // Later calls paint over earlier ones: the canvas, then the stripes, then everything that has
    // to stay visible on them.
    graphics.fillRectangle(kWhite, layout.canvas);
    for (const RectI& stripe : layout.rowStripes)
        graphics.fillRectangle(kStripe, stripe);
    DrawBars(graphics, plot, layout);
    if (plot.axes)
        DrawAxis(graphics, layout.intersectionAxis, true, layout);
    DrawMatrix(graphics, plot, layout);
    DrawSets(graphics, plot, layout);
    if (plot.axes)
        DrawAxis(graphics, layout.setSizeAxis, false, layout);
    if (plot.leftOut > 0)
        graphics.drawString(LeftOutNote(plot.leftOut, plot.bySize), SizedLabelFont(layout.noteFontPx), layout.noteBox,
                            StringFormat{0, StringAlignment::Far, StringAlignment::Center}, kDarkGrey);
}

Metafile RecordUpSetMetafile(const UpSetPlot& plot)
{
    if (plot.setNames.empty())
        return {};
    // The graphics object draws into the recorder, so finish comes only after the last drawing
    // call.
    MetafileRecorder recorder;
    Graphics graphics(recorder);
    DrawUpSetPlot(graphics, plot);
    return recorder.finish();
}

}  // namespace quorv
