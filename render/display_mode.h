// What the region labels show: the user's choice in the "Display Mode" menu;
// and whether the window shows the diagram or the UpSet plot. Written by the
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

}  // namespace quorv
