/*
 * Turns an UpSet plot into pixel positions for its bars, matrix rows and columns, names, sizes,
 * scales and note, and the canvas that holds them. Text is measured first, because the widths of
 * names, sizes and tick labels decide where the matrix starts, and the line height of the counts
 * decides where the baseline lies. Columns, rows and scales are then placed from those two. The
 * bars and ticks of a scale share one proportion, its largest value filling the full length, so a
 * change to one must be made to the other.
 */
#include "render/upset/upset_layout.h"

#include "render/label_style.h"
#include "surface/text_layout.h"
#include "surface/text_measure.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorv {

namespace {

constexpr float kMaxCountFontPx = 16;
constexpr float kMinCountFontPx = 8;
constexpr float kMaxNameFontPx = 18;
constexpr float kMinNameFontPx = 5;
constexpr int kGap = 10;  // between the parts of a row
constexpr float kTickFontPx = 12;
constexpr float kAxisTitleFontPx = 14;
constexpr int kTickLabelGap = 3;  // between a tick and its label
constexpr int kMaxTicks = 6;      // past 0, on either scale

Font TickFont()
{
    Font font = LabelFont();
    font.sizePx = kTickFontPx;
    font.style = FontStyleRegular;
    return font;
}

// Keeps the family and weight of the shared label font. The boxes below are measured with it, so
// they suit only text drawn in the same font at the size the layout records.
Font LabelFontOfSize(float sizePx)
{
    Font font = LabelFont();
    font.sizePx = sizePx;
    return font;
}

std::u16string Utf16(const std::string& utf8)
{
    return QString::fromStdString(utf8).toStdU16String();
}

// The widest word of a text: the least width it can be wrapped to.
float WidestWord(const std::u16string& text, const Font& font)
{
    TextMeasure measure(font);
    double widest = 0;
    std::size_t start = 0;
    // With no blank left, end becomes the text's size and start moves past it, which ends the
    // loop. An empty text is measured once, as one empty word.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(u' ', start), text.size());
        widest = std::max(widest, measure.width(std::u16string_view(text).substr(start, end - start)));
        start = end + 1;
    }
    return static_cast<float>(widest);
}

// Lines a title takes at that width, one at least.
float LinesOf(const std::u16string& text, const Font& font, float width)
{
    const StringFormat format{0, StringAlignment::Center, StringAlignment::Near};
    return static_cast<float>(std::max<std::size_t>(1, countLines(text, font, width, format)));
}

float WidestOf(const std::vector<std::u16string>& texts, const Font& font)
{
    TextMeasure measure(font);
    double widest = 0;
    for (const std::u16string& text : texts)
        widest = std::max(widest, measure.width(text));
    return static_cast<float>(widest);
}

}  // namespace

// A count above 0 gets at least one pixel, so a count of 1 beside a largest of 1,000,000 still
// shows. Multiplying as double keeps big counts from overflowing int.
int UpSetBarHeight(int count, int largest)
{
    if (count <= 0 || largest <= 0)
        return 0;
    const long height = std::lround(double(count) * kUpSetBarsHeight / largest);
    return static_cast<int>(std::clamp(height, 1L, long(kUpSetBarsHeight)));
}

// Line breaks become blanks first, and a text that then fits is returned uncut. Otherwise one
// character at a time is dropped from the end and the rest measured again with the ellipsis.
// Blanks before the cut go too, so "Gene A" cut after "Gene " is tried as "Gene" plus the
// ellipsis.
std::u16string FitWithEllipsis(const std::u16string& text, const Font& font, float maxWidth)
{
    std::u16string oneLine = text;
    std::replace_if(oneLine.begin(), oneLine.end(), [](char16_t c) { return c == u'\n' || c == u'\r'; }, u' ');
    TextMeasure measure(font);
    if (measure.width(oneLine) <= maxWidth)
        return oneLine;
    const std::u16string ellipsis = u"\u2026";
    std::size_t keep = oneLine.size();
    while (keep > 0) {
        --keep;
        if (keep > 0 && QChar::isLowSurrogate(oneLine[keep]))
            --keep;  // never half a pair
        std::u16string cut = oneLine.substr(0, keep);
        while (!cut.empty() && cut.back() == u' ')
            cut.pop_back();
        if (measure.width(cut + ellipsis) <= maxWidth)
            return cut + ellipsis;
    }
    // Reached when even the ellipsis is wider than maxWidth, so the result can exceed the width
    // asked for.
    return ellipsis;
}

// Tries 1, 2, 5, 10, 20, 50 and so on, and takes the first step that gives at most kMaxTicks ticks
// past 0, spaced at least room apart. For largest 37, length 200 and room 16, the steps 1, 2 and 5
// give 37, 18 and 7 ticks; 10 gives 3, about 54 apart, and is chosen.
int UpSetTickStep(int largest, int length, float room)
{
    if (largest <= 0 || length <= 0)
        return 1;
    for (long long power = 1;; power *= 10)
        for (const int multiple : {1, 2, 5}) {
            const long long step = multiple * power;
            const double spacing = double(step) * length / largest;
            // A step that reaches the largest value is taken whatever its spacing, which
            // guarantees an end to the search. Such a step can pass the range of int, hence the
            // cap.
            if ((largest / step <= kMaxTicks && spacing >= room) || step >= largest)
                return static_cast<int>(std::min<long long>(step, std::numeric_limits<int>::max()));
        }
}

UpSetLayout LayOutUpSetPlot(const UpSetPlot& plot)
{
    UpSetLayout layout;
    const int sets = static_cast<int>(plot.setNames.size());
    const int bars = static_cast<int>(plot.bars.size());
    const auto P = kUpSetColumnPitch;

    // Rows: full height up to 20 sets, then the height of 20 shared out.
    const double rowHeight = sets <= kUpSetMaxRowsAtFullHeight
                                 ? double(kUpSetRowHeight)
                                 : double(kUpSetRowHeight) * kUpSetMaxRowsAtFullHeight / sets;
    // Six tenths of the row, in whole pixels: a row 21 high gives 12.6 and so 12. In very low rows
    // the minimum wins, and the names may then stand taller than their row.
    layout.nameFontPx = std::clamp(std::floor(float(rowHeight) * 0.6f), kMinNameFontPx, kMaxNameFontPx);
    const Font nameFont = LabelFontOfSize(layout.nameFontPx);
    for (const std::string& name : plot.setNames)
        layout.names.push_back(FitWithEllipsis(Utf16(name), nameFont, kUpSetMaxNameWidth));
    // A little slack: a box exactly as wide as its text may wrap it in a
    // reader that measures a hair wider.
    const float nameWidth = std::max(WidestOf(layout.names, nameFont), 20.0f) + 4;

    std::vector<std::u16string> sizeTexts;
    int largestSet = 0;
    for (const int size : plot.setSizes) {
        sizeTexts.push_back(DecimalLabel(size));
        largestSet = std::max(largestSet, size);
    }
    const float sizeWidth = WidestOf(sizeTexts, nameFont) + 4;

    // Counts: the largest size up to 16 pixels at which the widest fits its column.
    std::vector<std::u16string> countTexts;
    int largestBar = 0;
    for (const UpSetBar& bar : plot.bars) {
        countTexts.push_back(DecimalLabel(bar.count));
        largestBar = std::max(largestBar, bar.count);
    }
    const float widestCount = WidestOf(countTexts, LabelFontOfSize(kMaxCountFontPx));
    const float room = float(P - 4);  // a gap between neighbouring counts
    // Text width grows about in step with font size, so one measurement at the largest size is
    // scaled down: a widest count of 32 in a room of 20 gives 16 * 20 / 32 = 10 pixels. At the
    // minimum size a count may still be wider than its column.
    layout.countFontPx = widestCount <= room
                             ? kMaxCountFontPx
                             : std::clamp(std::floor(kMaxCountFontPx * room / widestCount), kMinCountFontPx,
                                          kMaxCountFontPx);
    // Rounded up to whole pixels, so the conversion to int where the top of the bars is set loses
    // nothing.
    const float countLine = std::ceil(TextMeasure(LabelFontOfSize(layout.countFontPx)).lineSpacing());
    layout.noteFontPx = kMaxCountFontPx;
    const Font noteFont = LabelFontOfSize(layout.noteFontPx);
    const float noteLine = std::ceil(TextMeasure(noteFont).lineSpacing());

    layout.tickFontPx = kTickFontPx;
    layout.axisTitleFontPx = kAxisTitleFontPx;
    const Font tickFont = TickFont();
    const float tickLine = std::ceil(TextMeasure(tickFont).lineSpacing());
    const Font titleFont = LabelFontOfSize(kAxisTitleFontPx);
    const float titleLine = std::ceil(TextMeasure(titleFont).lineSpacing());

    // The scale of intersection sizes: its values and their labels' width.
    const int barStep = UpSetTickStep(largestBar, kUpSetBarsHeight, tickLine + 4);
    std::vector<int> barTicks;
    // The loop variable is wider than int because the last addition can pass int's range when the
    // largest count is near its limit. With no counts above 0 the only tick is 0.
    for (long long value = 0; value <= largestBar; value += barStep)
        barTicks.push_back(static_cast<int>(value));
    std::vector<std::u16string> barTickTexts;
    for (const int value : barTicks)
        barTickTexts.push_back(DecimalLabel(value));
    const float barTickWidth = WidestOf(barTickTexts, tickFont) + 4;
    layout.intersectionAxis.title = IntersectionSizeTitle();
    const float intersectionTitleWord = WidestWord(layout.intersectionAxis.title, titleFont) + 4;

    // Across: names, set bars with their sizes, then the matrix, which moves
    // right where the scale's title and labels need more room on its left.
    const int left = kUpSetMargin;
    const int setBarLeft = left + static_cast<int>(std::ceil(nameWidth)) + kGap;
    const int byTheSets = setBarLeft + kUpSetSetBarLength + 6 + static_cast<int>(std::ceil(sizeWidth)) + kGap + 4;
    // The same gaps are taken off again when the title's box is set, so that box is at least as
    // wide as the title's widest word. Changing a gap here means changing it there.
    const int byTheScale = left + static_cast<int>(std::ceil(intersectionTitleWord + kGap + barTickWidth)) +
                           kTickLabelGap + kUpSetTickLength;
    layout.matrixLeft = plot.axes ? std::max(byTheSets, byTheScale) : byTheSets;
    layout.matrixRight = layout.matrixLeft + bars * P;

    // Down: the counts' line, the bars, the matrix, the scale of set sizes and the note.
    const int barsTop = kUpSetMargin + static_cast<int>(countLine) + 2;
    layout.baselineY = barsTop + kUpSetBarsHeight;
    const int matrixTop = layout.baselineY + 12;
    const int matrixBottom = matrixTop + static_cast<int>(std::lround(rowHeight * sets));

    // A dot spans about two thirds of its row, which leaves space between neighbours: a row 24
    // high gives radius 8 and, in whole numbers, a link 16 / 5 = 3 wide.
    layout.dotRadius = std::max(2, static_cast<int>(std::lround(rowHeight / 3)));
    layout.linkWidth = std::max(2, layout.dotRadius * 2 / 5);

    for (int i = 0; i < bars; ++i) {
        const int columnLeft = layout.matrixLeft + i * P;
        const int height = UpSetBarHeight(plot.bars[static_cast<std::size_t>(i)].count, largestBar);
        layout.columnCentres.push_back(columnLeft + P / 2);
        layout.bars.push_back(RectI{columnLeft + (P - kUpSetBarWidth) / 2, layout.baselineY - height, kUpSetBarWidth, height});
        // Two columns wide and centred on its own, so a count that is wider than its column at the
        // minimum font size has room before it must wrap.
        layout.countBoxes.push_back(RectF{float(columnLeft - P / 2), float(layout.baselineY - height) - countLine - 2,
                                          float(2 * P), countLine});
        layout.columns.push_back(RectF{float(columnLeft), float(kUpSetMargin), float(P), float(matrixBottom - kUpSetMargin)});
    }

    // The scale stands at the matrix's left edge, its labels and then its
    // title to the left of it, the title centred on the height of the bars.
    UpSetAxis& counts = layout.intersectionAxis;
    const int axisX = layout.matrixLeft;
    counts.from = PointI{axisX, layout.baselineY};
    counts.to = PointI{axisX, layout.baselineY - kUpSetBarsHeight};
    const float labelRight = float(axisX - kUpSetTickLength - kTickLabelGap);
    for (std::size_t t = 0; t < barTicks.size(); ++t) {
        // Same proportion as UpSetBarHeight, so a tick lies level with the top of a bar of its
        // value. The test for 0 avoids a division by zero.
        const int y = layout.baselineY -
                      (largestBar > 0 ? static_cast<int>(std::lround(double(barTicks[t]) * kUpSetBarsHeight / largestBar)) : 0);
        counts.ticks.push_back(UpSetTick{y, barTickTexts[t], RectF{labelRight - barTickWidth, float(y) - tickLine / 2,
                                                                   barTickWidth, tickLine}});
    }
    const float countsTitleWidth = labelRight - barTickWidth - kGap - float(left);
    const float countsTitleHeight = LinesOf(counts.title, titleFont, countsTitleWidth) * titleLine + 2;
    counts.titleBox = RectF{float(left), float(layout.baselineY) - kUpSetBarsHeight / 2.0f - countsTitleHeight / 2,
                            countsTitleWidth, countsTitleHeight};

    const int setBarHeight = std::max(2, static_cast<int>(std::lround(rowHeight * 0.5)));
    for (int j = 0; j < sets; ++j) {
        const double top = matrixTop + rowHeight * j;
        // Edges are rounded from the exact position instead of adding up rounded heights, so
        // errors do not build up: rows 12.5 high start 0, 13, 25 and 38 below the matrix's top.
        const int rowTop = static_cast<int>(std::lround(top));
        const int rowBottom = static_cast<int>(std::lround(top + rowHeight));
        const int centre = static_cast<int>(std::lround(top + rowHeight / 2));
        layout.rowCentres.push_back(centre);
        if (j % 2 == 0)
            layout.rowStripes.push_back(RectI{left - 6, rowTop, layout.matrixRight + 6 - (left - 6), rowBottom - rowTop});
        layout.nameBoxes.push_back(RectF{float(left), float(top), nameWidth, float(rowHeight)});
        // There may be fewer sizes than names; a set without one counts as 0 and gets no bar.
        const int size = plot.setSizes.size() > std::size_t(j) ? plot.setSizes[std::size_t(j)] : 0;
        const int length = largestSet > 0 && size > 0
                               ? std::max(1, static_cast<int>(std::lround(double(size) * kUpSetSetBarLength / largestSet)))
                               : 0;
        layout.setBars.push_back(RectI{setBarLeft, centre - setBarHeight / 2, length, setBarHeight});
        // The size follows the end of its own bar. The longest bar needs the most room, which is
        // what byTheSets reserves.
        layout.sizeBoxes.push_back(RectF{float(setBarLeft + length + 6), float(top), sizeWidth, float(rowHeight)});
    }

    // The scale of set sizes runs under the set bars, its labels under its
    // ticks and its title under them, centred, in the room between the
    // picture's left margin and the matrix.
    UpSetAxis& sizes = layout.setSizeAxis;
    const int sizesY = matrixBottom + 6;
    sizes.from = PointI{setBarLeft, sizesY};
    sizes.to = PointI{setBarLeft + kUpSetSetBarLength, sizesY};
    // No tick exceeds the largest size, so that size's label stands in for the widest one when the
    // step is chosen.
    const float sizeTickWidth = float(TextMeasure(tickFont).width(DecimalLabel(largestSet))) + 4;
    const int setStep = UpSetTickStep(largestSet, kUpSetSetBarLength, sizeTickWidth + 6);
    const float sizeLabelTop = float(sizesY + kUpSetTickLength + 1);
    for (long long value = 0; value <= largestSet; value += setStep) {
        const int x = setBarLeft + (largestSet > 0 ? static_cast<int>(std::lround(double(value) * kUpSetSetBarLength / largestSet)) : 0);
        std::u16string label = DecimalLabel(static_cast<int>(value));
        const float width = float(TextMeasure(tickFont).width(label)) + 4;
        sizes.ticks.push_back(UpSetTick{x, std::move(label), RectF{float(x) - width / 2, sizeLabelTop, width, tickLine}});
    }
    sizes.title = SetSizeTitle();
    const float sizesCentre = float(setBarLeft) + kUpSetSetBarLength / 2.0f;
    // The nearer of the two limits sets both halves, which keeps the title centred under the set
    // bars without running into the margin or the matrix.
    const float sizesHalf = std::min(sizesCentre - float(left), float(layout.matrixLeft - kGap) - sizesCentre);
    const float sizesTitleHeight = LinesOf(sizes.title, titleFont, 2 * sizesHalf) * titleLine + 2;
    sizes.titleBox = RectF{sizesCentre - sizesHalf, sizeLabelTop + tickLine + 2, 2 * sizesHalf, sizesTitleHeight};
    // The scales were worked out above in either case and are emptied here; before this point the
    // switch affects only where the matrix starts.
    if (!plot.axes) {
        // Without the scales the note spans the plot under the matrix.
        layout.intersectionAxis = {};
        layout.setSizeAxis = {};
        int bottom = matrixBottom;
        if (plot.leftOut > 0) {
            layout.noteBox = RectF{float(left), float(matrixBottom + 8), float(layout.matrixRight - left), noteLine};
            bottom = matrixBottom + 8 + static_cast<int>(noteLine);
        }
        layout.canvas = RectI{0, 0, layout.matrixRight + kUpSetMargin, bottom + kUpSetMargin};
        return layout;
    }
    int bottom = static_cast<int>(std::ceil(sizes.titleBox.y + sizes.titleBox.height));

    // The note keeps right of the scale when it fits under the matrix, and
    // goes under the scale's title when it does not.
    int right = layout.matrixRight;
    if (plot.leftOut > 0) {
        const float noteWidth = float(TextMeasure(noteFont).width(LeftOutNote(plot.leftOut, plot.bySize))) + 4;
        // The text is compared with the matrix's width alone, though the box starts at the left
        // margin. It clears the scale of set sizes only when set against the box's right edge.
        if (noteWidth <= float(layout.matrixRight - layout.matrixLeft)) {
            layout.noteBox = RectF{float(left), float(matrixBottom + 8), float(layout.matrixRight - left), noteLine};
        } else {
            // A note wider than the plot widens the canvas instead of being cut or wrapped.
            right = std::max(right, left + static_cast<int>(std::ceil(noteWidth)));
            layout.noteBox = RectF{float(left), float(bottom + 8), float(right - left), noteLine};
        }
        bottom = std::max(bottom, static_cast<int>(layout.noteBox.y + noteLine));
    }
    layout.canvas = RectI{0, 0, right + kUpSetMargin, std::max(bottom, matrixBottom) + kUpSetMargin};
    return layout;
}

}  // namespace quorv
