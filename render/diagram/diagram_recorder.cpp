/*
 * Draws the fixed region diagram onto a Graphics and can record it as a metafile.
 * RecordDiagramMetafile wraps DrawDiagram, which draws the outlines and then calls
 * DrawDiagramLabels, so labels and legend lie on top of the shapes. A tally marked as having too
 * many sets gets outlines only.
 */
#include "render/diagram/diagram_recorder.h"

#include "model/set_tally.h"
#include "model/settings.h"
#include "platform/metafile/metafile_recorder.h"
#include "render/diagram/fitted_labels.h"
#include "render/diagram/region_labels.h"
#include "render/set_colors.h"
#include "render/set_legend.h"
#include "render/set_outlines.h"

#include <array>
#include <string>
#include <vector>

namespace quorv {

namespace {

// Does not check the set count: DrawDiagramLabels has ruled out empty and oversized tallies, but a
// single set still gets this far.
void DrawPlainLabels(Graphics& graphics, const TallyResult& regions, int displayMode)
{
    switch (displayMode) {
    case DisplayTotalNumber:
        DrawCountLabels(&graphics, regions);
        break;
    case DisplayText:
        DrawTextLabels(&graphics, regions);
        break;
    case DisplaySequenceNumber:
        DrawSequenceLabels(&graphics, regions);
        break;
    default:
        break;
    }
}

}  // namespace

void DrawDiagram(Graphics& graphics, const TallyResult& regions, const Settings& settings)
{
    if (regions.setCount <= 0)
        return;
    graphics.setSmoothingMode(SmoothingMode::HighQuality);

    using OutlineRoutine = void (*)(Graphics*, int, int, Argb);
    // Entry i draws set i + 1, so the order must follow the set numbers.
    constexpr std::array<OutlineRoutine, 6> outlines = {DrawSet1Outline, DrawSet2Outline, DrawSet3Outline,
                                                        DrawSet4Outline, DrawSet5Outline, DrawSet6Outline};
    // Both bounds matter: three sets draw the first three outlines, nine sets draw all six.
    // Palette indexes start at 0, set numbers at 1.
    for (int set = 1; set <= 6 && set <= regions.setCount; ++set)
        outlines[static_cast<std::size_t>(set - 1)](&graphics, kDiagramCentreX, kDiagramCentreY,
                                                    SetColor(settings.palette, set - 1));
    DrawDiagramLabels(graphics, regions, settings);
}

void DrawDiagramLabels(Graphics& graphics, const TallyResult& regions, const Settings& settings)
{
    // Tested again here because this function can also be called without DrawDiagram.
    if (regions.setCount <= 0 || regions.tooManySets)
        return;
    if (settings.fitLabels)
        DrawFittedLabels(graphics, regions, settings.displayMode);
    else
        DrawPlainLabels(graphics, regions, settings.displayMode);
    // One loop fills both lists, so the same index means the same set in each.
    if (settings.showSetNames) {
        std::vector<std::string> headers;
        std::vector<int> totals;
        for (const SetColumn& set : regions.sets) {
            headers.push_back(set.header);
            totals.push_back(set.total);
        }
        DrawSetLegend(&graphics, headers, totals, settings.countLanguage, settings.palette);
    }
}

Metafile RecordDiagramMetafile(const TallyResult& regions, const Settings& settings)
{
    if (regions.setCount <= 0)
        return {};
    MetafileRecorder recorder;
    Graphics graphics(recorder);
    DrawDiagram(graphics, regions, settings);
    // The graphics draws into the recorder, so finish comes after the last drawing call.
    return recorder.finish();
}

}  // namespace quorv
