// The Euler view of a tally: one ellipse (or circle) per set, fitted so that
// each region's area follows its item count, the regions filled, the shapes
// outlined, the regions labelled, and the fit's figures under the picture.
// Recorded like the diagram, in the diagram's frame, so the window, Save as,
// Export and the command line's files all carry it. The main window records
// it while its Euler View is chosen; `quorv --euler` records it once.
#pragma once

#include "model/set_tally.h"
#include "model/settings.h"
#include "platform/metafile/metafile.h"
#include "model/euler_fit.h"
#include "render/euler/euler_labels.h"
#include "render/euler/euler_regions.h"
#include "surface/graphics.h"

#include <memory>
#include <string>
#include <vector>

namespace quorv {

struct Settings;

// The diagram's frame (of two to six sets), which this picture fills.
inline constexpr RectI kEulerCanvas{-5, -14, 1410, 978};
inline constexpr float kEulerOutlineWidth = 4.0f;

// What the view shows: the sets, the counts and the fit, and the tally whose
// item texts the "Text" mode shows.
struct EulerPlot {
    int setCount = 0;                   // 1 .. 6
    std::vector<std::string> setNames;  // the headers, in set order
    std::vector<int> setTotals;         // inclusive, in set order
    std::vector<int> counts;            // by mask (index 0 unused): items in exactly those sets
    EulerFit fit;
    // The regions' item texts by storage position; null: labels in the
    // "Text" mode show nothing.
    std::shared_ptr<const TallyResult> regions;
};

// Fits the counts; the shape says whether ellipses or circles only.
EulerPlot MakeEulerPlot(std::vector<std::string> setNames, std::vector<int> setTotals, std::vector<int> countsByMask,
                        EulerShape shape);
// From a tally of 1 to 6 sets (one set is one region of its total), kept
// for its item texts, and the fit of its counts (FitTallyEuler).
EulerPlot EulerPlotOf(std::shared_ptr<const TallyResult> tally, EulerFit fit);

// Where every part of the picture goes, as plain numbers.
struct EulerLayout {
    RectI canvas;  // the white background: the whole picture
    EulerGeometry geometry;
    // Beside their shapes, unless the legend names the sets; in set order.
    std::vector<EulerName> names;
    // One per region with items that can be seen, in the geometry's order.
    std::vector<EulerLabel> labels;
    std::u16string fitNote;  // diagError and stress
    RectF fitNoteBox;
    // Regions the picture cannot show as counted, each kind on lines of its
    // own, broken between regions; empty for none. The picture grows below
    // the usual two lines for as many more as the note needs.
    std::u16string hiddenNote;
    RectF hiddenNoteBox;
};

// The layout of the plot for the display mode and the legend of the settings.
EulerLayout LayOutEulerPlot(const EulerPlot& plot, const Settings& settings);

// "diagError 0.0123   stress 0.000456"
std::u16string FitNote(const EulerFit& fit);
// "Not shown: A ∩ C (3 items)" for regions with items and no visible area,
// then "Drawn without items: B ∩ C" for visible regions of no item; empty
// when there are neither.
std::u16string HiddenRegionsNote(const EulerPlot& plot, const std::vector<double>& areas);

// An opaque fill for the region of the mask: its sets' colours in the
// palette averaged, then lightened so that black labels read well on it.
Argb RegionFillColor(int mask, Palette palette = Palette::Standard);

// Draws the whole picture: a white background over the canvas, the region
// fills by rising set count, the outlines, the labels of the display mode
// (texts from the plot's tally), the names or the legend, the notes.
// The layout must be the plot's with the same settings; the forms without
// one lay the plot out first.
void DrawEulerPlot(Graphics& graphics, const EulerPlot& plot, const EulerLayout& layout, const Settings& settings);
void DrawEulerPlot(Graphics& graphics, const EulerPlot& plot, const Settings& settings);

// The picture recorded into a new EMF+ dual metafile; null for a plot without sets.
Metafile RecordEulerMetafile(const EulerPlot& plot, const EulerLayout& layout, const Settings& settings);
Metafile RecordEulerMetafile(const EulerPlot& plot, const Settings& settings);

}  // namespace quorv
