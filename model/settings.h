// The user's choices that shape a load and its picture, as one small value:
// how items are matched, which view shows the sets, what the labels show,
// whether the sets are named and the labels fitted, how the UpSet plot orders
// and limits its bars, the colours and the title. The main window owns one
// (and remembers parts of it between runs); the command line makes one from
// its options. Every load, view and output takes it as an argument.
#pragma once

#include "model/euler_fit.h"
#include "model/item_key.h"

#include <string>

namespace quorv {

// What the region labels show: the "Display Mode" menu's choice.
enum DisplayMode : int {
    DisplayTotalNumber = 0,
    DisplayText = 1,
    DisplaySequenceNumber = 2,
};

// The picture a document is shown as: the fixed diagram of up to six sets,
// the area-proportional Euler view of up to six, or the UpSet plot of up to 64.
enum class ViewKind { Diagram, Euler, UpSet };

// The order of the UpSet plot's bars: largest first; fewest sets first (then
// largest); or by the sets they hold, row by row (a bar holding the first
// row's set before one that does not, and so on down the rows).
enum class UpSetSort { Size, Degree, Sets };
// The order of the UpSet plot's rows: the workbook's columns, or largest set first.
enum class UpSetRows { File, Size };

inline constexpr int kDefaultUpSetBars = 40;
inline constexpr int kAllUpSetBars = 0;  // UpSetChoices::bars: every combination

struct UpSetChoices {
    UpSetSort sort = UpSetSort::Size;
    UpSetRows rows = UpSetRows::File;
    int bars = kDefaultUpSetBars;  // the bars drawn, or kAllUpSetBars
    bool empty = false;            // the combinations without items are ranked too
    // Opt-in, so that a plot drawn without them keeps its recording: the
    // scales of intersection and set sizes with their titles, and a colour
    // of its own for every set past the sixth (grey without).
    bool axes = false;
    bool everySetColoured = false;
    friend bool operator==(const UpSetChoices&, const UpSetChoices&) = default;
};

// The sets' colours: the outline colours every view has always drawn, or
// the Okabe–Ito colours that readers with any common colour-vision
// deficiency tell apart.
enum class Palette { Standard, OkabeIto };

struct Settings {
    // Read by a load: a change means reading the workbook again.
    MatchSwitches switches;  // "Upper-case Items" and "Strip Blanks", both on at start
    ViewKind view = ViewKind::Diagram;
    EulerShape eulerShape = EulerShape::Ellipse;  // "Circles Only": EulerShape::Circle
    // Row 1 only names the sets and is no item (--names-row); off, it is both.
    bool namesRow = false;

    // Read by a recording: a change draws the same document again.
    int displayMode = DisplayTotalNumber;  // a DisplayMode; any other value draws no labels
    bool showSetNames = false;             // the legend ("Show Set Names", --legend)
    bool fitLabels = false;                // labels shrink to fit their boxes ("Fit Labels")
    // The language whose digit grouping the legend's totals take ("de":
    // 1.204). Empty: "1,204" whatever the locale, as the command line writes.
    std::string countLanguage;
    UpSetChoices upset;  // also the order of the listing a load writes for the UpSet view
    Palette palette = Palette::Standard;
    std::string title;  // UTF-8, drawn above the picture; empty: none
};

}  // namespace quorv
