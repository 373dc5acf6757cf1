#include "render/upset/upset_layout.h"

#include "render/label_style.h"
#include "surface/text_measure.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <cmath>

namespace quorv {

namespace {

constexpr float kMaxCountFontPx = 16;
constexpr float kMinCountFontPx = 8;
constexpr float kMaxNameFontPx = 18;
constexpr float kMinNameFontPx = 5;
constexpr int kGap = 10;  // between the parts of a row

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

float WidestOf(const std::vector<std::u16string>& texts, const Font& font)
{
    TextMeasure measure(font);
    double widest = 0;
    for (const std::u16string& text : texts)
        widest = std::max(widest, measure.width(text));
    return static_cast<float>(widest);
}

}  // namespace

int UpSetBarHeight(int count, int largest)
{
    if (count <= 0 || largest <= 0)
        return 0;
    const long height = std::lround(double(count) * kUpSetBarsHeight / largest);
    return static_cast<int>(std::clamp(height, 1L, long(kUpSetBarsHeight)));
}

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
    return ellipsis;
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
    layout.countFontPx = widestCount <= room
                             ? kMaxCountFontPx
                             : std::clamp(std::floor(kMaxCountFontPx * room / widestCount), kMinCountFontPx,
                                          kMaxCountFontPx);
    const float countLine = std::ceil(TextMeasure(LabelFontOfSize(layout.countFontPx)).lineSpacing());
    layout.noteFontPx = kMaxCountFontPx;
    const float noteLine = std::ceil(TextMeasure(LabelFontOfSize(layout.noteFontPx)).lineSpacing());

    // Across: names, set bars with their sizes, then the matrix.
    const int left = kUpSetMargin;
    const int setBarLeft = left + static_cast<int>(std::ceil(nameWidth)) + kGap;
    layout.matrixLeft = setBarLeft + kUpSetSetBarLength + 6 + static_cast<int>(std::ceil(sizeWidth)) + kGap + 4;
    layout.matrixRight = layout.matrixLeft + bars * P;

    // Down: the counts' line, the bars, the matrix, the note.
    const int barsTop = kUpSetMargin + static_cast<int>(countLine) + 2;
    layout.baselineY = barsTop + kUpSetBarsHeight;
    const int matrixTop = layout.baselineY + 12;
    const int matrixBottom = matrixTop + static_cast<int>(std::lround(rowHeight * sets));

    layout.dotRadius = std::max(2, static_cast<int>(std::lround(rowHeight / 3)));
    layout.linkWidth = std::max(2, layout.dotRadius * 2 / 5);

    for (int i = 0; i < bars; ++i) {
        const int columnLeft = layout.matrixLeft + i * P;
        const int height = UpSetBarHeight(plot.bars[static_cast<std::size_t>(i)].count, largestBar);
        layout.columnCentres.push_back(columnLeft + P / 2);
        layout.bars.push_back(RectI{columnLeft + (P - kUpSetBarWidth) / 2, layout.baselineY - height, kUpSetBarWidth, height});
        layout.countBoxes.push_back(RectF{float(columnLeft - P / 2), float(layout.baselineY - height) - countLine - 2,
                                          float(2 * P), countLine});
        layout.columns.push_back(RectF{float(columnLeft), float(kUpSetMargin), float(P), float(matrixBottom - kUpSetMargin)});
    }

    const int setBarHeight = std::max(2, static_cast<int>(std::lround(rowHeight * 0.5)));
    for (int j = 0; j < sets; ++j) {
        const double top = matrixTop + rowHeight * j;
        const int rowTop = static_cast<int>(std::lround(top));
        const int rowBottom = static_cast<int>(std::lround(top + rowHeight));
        const int centre = static_cast<int>(std::lround(top + rowHeight / 2));
        layout.rowCentres.push_back(centre);
        if (j % 2 == 0)
            layout.rowStripes.push_back(RectI{left - 6, rowTop, layout.matrixRight + 6 - (left - 6), rowBottom - rowTop});
        layout.nameBoxes.push_back(RectF{float(left), float(top), nameWidth, float(rowHeight)});
        const int size = plot.setSizes.size() > std::size_t(j) ? plot.setSizes[std::size_t(j)] : 0;
        const int length = largestSet > 0 && size > 0
                               ? std::max(1, static_cast<int>(std::lround(double(size) * kUpSetSetBarLength / largestSet)))
                               : 0;
        layout.setBars.push_back(RectI{setBarLeft, centre - setBarHeight / 2, length, setBarHeight});
        layout.sizeBoxes.push_back(RectF{float(setBarLeft + length + 6), float(top), sizeWidth, float(rowHeight)});
    }

    int bottom = matrixBottom;
    if (plot.smallerCombinations > 0) {
        layout.noteBox = RectF{float(left), float(matrixBottom + 8), float(layout.matrixRight - left), noteLine};
        bottom = matrixBottom + 8 + static_cast<int>(noteLine);
    }
    layout.canvas = RectI{0, 0, layout.matrixRight + kUpSetMargin, bottom + kUpSetMargin};
    return layout;
}

}  // namespace quorv
