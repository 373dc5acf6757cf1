/*
 * Draws the diagram in a fixed order, outlines, region labels, then legend, either onto a caller's
 * surface or into a metafile. RecordDiagramMetafile runs DrawDiagram on a recording surface, and
 * DrawDiagram hands the part after the outlines to DrawDiagramLabels, which can also be called
 * alone.
 */
#include "render/diagram_recorder.h"

#include "platform/metafile/metafile_recorder.h"
#include "render/display_mode.h"
#include "render/fitted_labels.h"
#include "render/region_labels.h"
#include "render/set_legend.h"
#include "render/set_outlines.h"

#include <array>

namespace quorv {

namespace {

void DrawPlainLabels(Graphics& graphics, int setCount, int displayMode)
{
    switch (displayMode) {
    case DisplayTotalNumber:
        DrawCountLabels(&graphics, setCount);
        break;
    case DisplayText:
        DrawTextLabels(&graphics, setCount);
        break;
    case DisplaySequenceNumber:
        DrawSequenceLabels(&graphics, setCount);
        break;
    default:
        break;
    }
}

}  // namespace

void DrawDiagram(Graphics& graphics, int setCount, int displayMode, bool showSetNames, bool fitLabels)
{
    if (setCount <= 0)
        return;
    graphics.setSmoothingMode(SmoothingMode::HighQuality);

    using OutlineRoutine = void (*)(Graphics*, int, int);
    // Slot i holds the outline of set i + 1, so the order here matters.
    constexpr std::array<OutlineRoutine, 6> outlines = {DrawSet1Outline, DrawSet2Outline, DrawSet3Outline,
                                                        DrawSet4Outline, DrawSet5Outline, DrawSet6Outline};
    // A count of 3 runs slots 0 to 2; a count of 8 stops at slot 5, because the bound of 6 keeps
    // the index inside the table.
    for (int set = 1; set <= 6 && set <= setCount; ++set)
        outlines[static_cast<std::size_t>(set - 1)](&graphics, kDiagramCentreX, kDiagramCentreY);
    DrawDiagramLabels(graphics, setCount, displayMode, showSetNames, fitLabels);
}

void DrawDiagramLabels(Graphics& graphics, int setCount, int displayMode, bool showSetNames, bool fitLabels)
{
    // Repeated from DrawDiagram because this function is also an entry point of its own.
    if (setCount <= 0)
        return;
    if (fitLabels)
        DrawFittedLabels(graphics, setCount, displayMode);
    else
        DrawPlainLabels(graphics, setCount, displayMode);
    if (showSetNames)
        DrawSetLegend(&graphics, setCount);
}

Metafile RecordDiagramMetafile(int setCount, int displayMode, bool showSetNames, bool fitLabels)
{
    if (setCount <= 0)
        return {};
    MetafileRecorder recorder;
    // The surface draws into the recorder, so finish() has to wait until DrawDiagram has returned.
    Graphics graphics(recorder);
    DrawDiagram(graphics, setCount, displayMode, showSetNames, fitLabels);
    return recorder.finish();
}

}  // namespace quorv
