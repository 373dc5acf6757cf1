// The UpSet plot of a combination tally: a bar per non-empty combination,
// the matrix of its sets under the bars, and each set's name and size at the
// left. Recorded like the diagram, so the window, Save as, Export and the
// command line's files all carry it. The main window records it while its
// Up&Set View is on; `quorv --upset` records it once.
#pragma once

#include "model/combination_tally.h"
#include "platform/metafile/metafile.h"
#include "surface/graphics.h"

#include <string>
#include <vector>

namespace quorv {

// More combinations than this are summed up in a note under the matrix.
inline constexpr int kMaxPlotBars = 40;

struct UpSetBar {
    SetMask mask = 0;
    int count = 0;
    friend bool operator==(const UpSetBar&, const UpSetBar&) = default;
};

// What the plot shows, without the items: small enough to keep with the window.
struct UpSetPlot {
    std::vector<std::string> setNames;  // the headers, in set order
    std::vector<int> setSizes;          // inclusive, in set order
    std::vector<UpSetBar> bars;         // the largest combinations, in plot order
    int smallerCombinations = 0;        // the non-empty combinations left out
};

// The first kMaxPlotBars combinations of the tally (which keeps plot order).
UpSetPlot UpSetPlotOf(const CombinationTally& tally);

// "+ 213 smaller combinations"; empty for none.
std::u16string SmallerCombinationsNote(int smallerCombinations);

// Sets 1 to 6 in their outline colours, every further set in one dark grey.
Argb UpSetSetColor(int setIndex);

struct UpSetLayout;

// Draws the whole plot: high-quality smoothing, a white background over the
// whole canvas (so every picture of it has the same frame), then the parts.
// A plot without sets draws nothing. The layout must be the plot's; the form
// without one lays the plot out first.
void DrawUpSetPlot(Graphics& graphics, const UpSetPlot& plot, const UpSetLayout& layout);
void DrawUpSetPlot(Graphics& graphics, const UpSetPlot& plot);

// The plot recorded into a new EMF+ dual metafile; null for a plot without sets.
Metafile RecordUpSetMetafile(const UpSetPlot& plot, const UpSetLayout& layout);
Metafile RecordUpSetMetafile(const UpSetPlot& plot);

}  // namespace quorv
