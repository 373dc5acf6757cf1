// What the region labels show: the user's choice in the "Display Mode" menu;
// and whether the window shows the diagram, the Euler view or the UpSet plot. Written by the
// main window's commands (and at start from the command line), read by each
// load and recording.
#pragma once

namespace quorv {

enum DisplayMode : int {
    DisplayTotalNumber = 0,
    DisplayText = 1,
    DisplaySequenceNumber = 2,
};

// Holds a DisplayMode; any other value records a diagram without labels.
extern int g_displayMode;

// The window's "Up&Set View": a load then tallies up to 64 sets and records
// the UpSet plot instead of the diagram (which the display mode no longer
// touches). False at start, unless the command line asked for --upset.
extern bool g_bUpSetView;

// The window's "&Euler View": a load then fits one ellipse per set (circles
// with "Circles Only") and records the Euler view instead of the diagram.
// At most one of the two views is on. False at start, unless the command
// line asked for --euler.
extern bool g_bEulerView;
extern bool g_bEulerCirclesOnly;

}  // namespace quorv
