// Records the diagram of the loaded sets: outlines of sets 1..n, then the
// labels of the display mode. The main window records after every load and
// every display-mode choice; the command line records once per run.
#pragma once

#include "platform/metafile/metafile.h"
#include "surface/graphics.h"

namespace quorv {

inline constexpr int kDiagramCentreX = 700;
inline constexpr int kDiagramCentreY = 475;

// Draws the whole diagram onto graphics: high-quality smoothing, the outlines
// cumulatively (a count above six draws all six), then the labels of
// displayMode (only for 2 to 6 sets; an unknown mode draws none), then, when
// showSetNames, the legend (1 to 6 sets). With fitLabels the labels shrink to
// fit their boxes instead of wrapping. A set count of 0 or less draws nothing
// at all.
void DrawDiagram(Graphics& graphics, int setCount, int displayMode, bool showSetNames = false,
                 bool fitLabels = false);

// What DrawDiagram draws after the outlines: the labels and the legend, the
// part of the diagram that the sets' items and names reach.
void DrawDiagramLabels(Graphics& graphics, int setCount, int displayMode, bool showSetNames, bool fitLabels);

// The diagram recorded into a new EMF+ dual metafile framed by what was drawn.
// Null for a set count of 0 or less: nothing is recorded.
Metafile RecordDiagramMetafile(int setCount, int displayMode, bool showSetNames = false, bool fitLabels = false);

}  // namespace quorv
