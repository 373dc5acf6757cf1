// The user's choices that shape a load and its picture, as one small value:
// how items are matched, which view shows the sets, what the labels show,
// whether the sets are named and the labels fitted. The main window owns one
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
};

}  // namespace quorv
