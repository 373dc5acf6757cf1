// What the region labels show: the user's choice in the "Display Mode" menu.
// Written by the main window's display-mode command, read by each recording
// (DrawDiagram) and by the command line.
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
