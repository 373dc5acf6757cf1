// Records the diagram of a tally: outlines of sets 1..n, then the labels of
// the display mode and, when set names are shown, the legend. The diagram
// view records it for the window and the command line alike.
#pragma once

#include "platform/metafile/metafile.h"
#include "surface/graphics.h"

namespace quorv {

struct Settings;
struct TallyResult;

inline constexpr int kDiagramCentreX = 700;
inline constexpr int kDiagramCentreY = 475;

// Draws the whole diagram of the tally's sets onto graphics: high-quality
// smoothing, the outlines cumulatively (too many sets draw all six), then the
// labels of settings.displayMode (only for 2 to 6 sets; an unknown mode draws
// none), then, with settings.showSetNames, the legend (1 to 6 sets). With
// settings.fitLabels the labels shrink to fit their boxes instead of
// wrapping. A tally of no set draws nothing at all.
void DrawDiagram(Graphics& graphics, const TallyResult& regions, const Settings& settings);

// What DrawDiagram draws after the outlines: the labels and the legend, the
// part of the diagram that the sets' items and names reach.
void DrawDiagramLabels(Graphics& graphics, const TallyResult& regions, const Settings& settings);

// The diagram recorded into a new EMF+ dual metafile framed by what was drawn.
// Null for a tally of no set: nothing is recorded.
Metafile RecordDiagramMetafile(const TallyResult& regions, const Settings& settings);

}  // namespace quorv
