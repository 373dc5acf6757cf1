// The UpSet plot of a combination tally: a bar per combination in the order
// the settings choose, with a scale of intersection sizes beside the bars;
// the matrix of its sets under the bars; and each set's name, size and bar at
// the left, over a scale of set sizes. Recorded like the diagram, so the
// window, Save as, Export and the command line's files all carry it. The
// UpSet view (render/upset/upset_view.h) makes it from a document.
#pragma once

#include "model/combination_order.h"
#include "model/combination_tally.h"
#include "model/settings.h"
#include "platform/metafile/metafile.h"
#include "surface/graphics.h"

#include <string>
#include <vector>

namespace quorv {

struct UpSetBar {
    SetMask mask = 0;  // bit r: the set of row r
    int count = 0;
    friend bool operator==(const UpSetBar&, const UpSetBar&) = default;
};

// What the plot shows, without the items: small enough to keep with the window.
struct UpSetPlot {
    // One per row, top row first.
    std::vector<std::string> setNames;  // the headers
    std::vector<int> setSizes;          // inclusive
    std::vector<Argb> setColors;        // of the set's dots and bar
    std::vector<UpSetBar> bars;         // the first combinations, in plot order
    int leftOut = 0;                    // the combinations ranked after the last bar
    bool bySize = true;                 // ranked by size: those left out are the smaller
    bool axes = false;                  // the two scales and their titles are drawn
};

// The first `bars` combinations of the order (kAllUpSetBars: all of them),
// the sets in its rows, coloured in the palette (in the standard one, sets
// past the sixth are grey unless every set is to be coloured).
UpSetPlot UpSetPlotOf(const CombinationTally& tally, const CombinationOrder& order, const Settings& settings);
// As a new window's settings draw it.
UpSetPlot UpSetPlotOf(const CombinationTally& tally);

// "+ 213 smaller combinations" (bySize), else "+ 213 more combinations";
// empty for none. In the window's language, as the axes' titles are.
std::u16string LeftOutNote(int leftOut, bool bySize);
std::u16string IntersectionSizeTitle();
std::u16string SetSizeTitle();

struct UpSetLayout;

// Draws the whole plot: high-quality smoothing, a white background over the
// whole canvas (so every picture of it has the same frame), then the parts.
// A plot without sets draws nothing. The layout must be the plot's; the form
// without one lays the plot out first.
void DrawUpSetPlot(Graphics& graphics, const UpSetPlot& plot, const UpSetLayout& layout);
void DrawUpSetPlot(Graphics& graphics, const UpSetPlot& plot);

// The plot recorded into a new EMF+ dual metafile; null for a plot without sets.
Metafile RecordUpSetMetafile(const UpSetPlot& plot);

}  // namespace quorv
