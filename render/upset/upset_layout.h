// Where every part of the UpSet plot goes, as plain numbers: the canvas, the
// bars and their counts, the dots of the matrix, the set names, sizes and
// bars, the two scales with their titles, and the note. DrawUpSetPlot draws
// from it; the window places the bars' tool tips on its column boxes.
#pragma once

#include "render/upset/upset_plot.h"
#include "surface/draw_ops.h"

#include <string>
#include <vector>

namespace quorv {

// Drawing units of the reference device, like the diagram's. Columns and
// rows keep these sizes for any number of bars and 1 to 20 sets, so the
// picture grows with them; from 21 sets on the rows share the height of 20.
inline constexpr int kUpSetColumnPitch = 36;
inline constexpr int kUpSetBarWidth = 24;
inline constexpr int kUpSetRowHeight = 30;
inline constexpr int kUpSetMaxRowsAtFullHeight = 20;
inline constexpr int kUpSetBarsHeight = 360;  // of the largest bar
inline constexpr int kUpSetSetBarLength = 140;  // of the largest set
inline constexpr int kUpSetMargin = 20;
inline constexpr float kUpSetMaxNameWidth = 220;

// A mark on a scale: its value's place along the scale (y on the scale of
// intersection sizes, x on that of set sizes) and its label.
struct UpSetTick {
    int at = 0;
    std::u16string label;
    RectF labelBox;
    friend bool operator==(const UpSetTick&, const UpSetTick&) = default;
};

// A scale: its line, its ticks from 0 up, and its title.
struct UpSetAxis {
    PointI from, to;
    std::vector<UpSetTick> ticks;
    std::u16string title;
    RectF titleBox;
};

inline constexpr int kUpSetTickLength = 5;

struct UpSetLayout {
    RectI canvas;  // the white background: the whole picture

    // One per bar, in plot order.
    std::vector<RectI> bars;
    std::vector<RectF> countBoxes;  // above each bar
    std::vector<int> columnCentres;  // x of the column's dots
    std::vector<RectF> columns;      // bar, count and matrix column: the tool tip's box

    // One per set, in set order.
    std::vector<int> rowCentres;  // y of the row's dots
    std::vector<RectI> rowStripes;  // behind every other row, from the names to the last column
    std::vector<RectF> nameBoxes;
    std::vector<std::u16string> names;  // cut with an ellipsis to fit their box
    std::vector<RectI> setBars;
    std::vector<RectF> sizeBoxes;

    int dotRadius = 0;   // of every dot
    int linkWidth = 0;   // of the line joining a column's filled dots
    int baselineY = 0;   // under the bars, from matrixLeft to matrixRight
    int matrixLeft = 0;
    int matrixRight = 0;
    RectF noteBox;       // empty when no combination is left out

    // Left of the bars, from the baseline up; under the set bars, from
    // their left end rightwards. Empty when the plot has no axes.
    UpSetAxis intersectionAxis;
    UpSetAxis setSizeAxis;

    float countFontPx = 0;
    float nameFontPx = 0;
    float noteFontPx = 0;
    float tickFontPx = 0;
    float axisTitleFontPx = 0;
};

// The step between the ticks of a scale up to `largest` that is `length`
// long: 1, 2 or 5 times a power of ten, the smallest that leaves `room`
// between neighbouring ticks and gives at most six of them past 0.
int UpSetTickStep(int largest, int length, float room);

// Lays the plot out. Text is measured in the labels' font ("Arial", bold):
// names longer than kUpSetMaxNameWidth are cut with an ellipsis, and the
// counts get the largest size up to 16 pixels at which each fits its column.
// The scales' titles are the window's language's (IntersectionSizeTitle,
// SetSizeTitle); with the axes the plot widens where a title needs it, and
// without them every part keeps the place it had before there were scales.
UpSetLayout LayOutUpSetPlot(const UpSetPlot& plot);

// Height of a bar of `count` items when the largest holds `largest`: in
// proportion, and at least one unit so that no bar vanishes.
int UpSetBarHeight(int count, int largest);

// `text` cut at the end, with "…" added, so that it is at most maxWidth wide
// in the font; unchanged when it fits. Line breaks become spaces.
std::u16string FitWithEllipsis(const std::u16string& text, const Font& font, float maxWidth);

}  // namespace quorv
