/*
 * Draws one label per region of the diagram, choosing its text by display mode and leaving the
 * font size and final box to the fitting routines.
 */
#include "render/fitted_labels.h"

#include "model/region_items.h"
#include "model/set_model.h"
#include "render/display_mode.h"
#include "render/label_boxes.h"
#include "render/label_fit.h"
#include "render/region_labels.h"

namespace quorv {

bool g_bFitLabels = false;

namespace {

FittedLabel FitRegionLabel(int displayMode, int position, const RectF& box)
{
    const auto slot = static_cast<std::size_t>(position);
    switch (displayMode) {
    case DisplayTotalNumber:
        return FitNumberLabel(DecimalLabel(g_regionCounts[slot]), box);
    case DisplaySequenceNumber:
        // Shows the region's storage position itself, not its set mask.
        return FitNumberLabel(DecimalLabel(position), box);
    // The caller lets only three modes through, so this case is DisplayText.
    default:
        return FitItemsLabel(g_regionTexts[slot], g_regionItemStarts[slot], box);
    }
}

}  // namespace

void DrawFittedLabels(Graphics& graphics, int setCount, int displayMode)
{
    if (setCount < 2 || setCount > kMaxSets)
        return;
    if (displayMode != DisplayTotalNumber && displayMode != DisplayText && displayMode != DisplaySequenceNumber)
        return;
    for (int mask = 1; mask < (1 << setCount); ++mask) {
        const int position = RegionStoragePosition(setCount, mask);
        // The position indexes the global region arrays, so one outside their slots must be
        // skipped before any lookup.
        if (position < 0 || position >= kRegionSlots)
            continue;
        const FittedLabel label = FitRegionLabel(displayMode, position, RegionLabelBoxOnCanvas(setCount, mask));
        graphics.drawString(label.text, label.font, label.box, label.format, kLabelColor);
    }
}

}  // namespace quorv
