/*
 * Draws each region's label at a size fitted to its box. DrawFittedLabels refuses unusable set
 * counts and modes, then walks the masks, and FitRegionLabel picks the text and the way of fitting
 * it.
 */
#include "render/diagram/fitted_labels.h"

#include "model/set_model.h"
#include "model/set_tally.h"
#include "model/settings.h"
#include "render/diagram/label_boxes.h"
#include "render/diagram/label_fit.h"
#include "render/diagram/region_labels.h"

namespace quorv {

namespace {

// The default case is the text mode, as the caller lets only three modes through; a new mode needs
// a change in both places.
FittedLabel FitRegionLabel(const TallyResult& regions, int displayMode, int position, const RectF& box)
{
    const auto slot = static_cast<std::size_t>(position);
    switch (displayMode) {
    case DisplayTotalNumber:
        return FitNumberLabel(DecimalLabel(regions.counts[slot]), box);
    case DisplaySequenceNumber:
        return FitNumberLabel(DecimalLabel(position), box);
    default:
        return FitItemsLabel(regions.texts[slot], regions.itemStarts[slot], box);
    }
}

}  // namespace

void DrawFittedLabels(Graphics& graphics, const TallyResult& regions, int displayMode)
{
    const int setCount = regions.setCount;
    if (regions.tooManySets || setCount < 2 || setCount > kMaxSets)
        return;
    if (displayMode != DisplayTotalNumber && displayMode != DisplayText && displayMode != DisplaySequenceNumber)
        return;
    for (int mask = 1; mask < (1 << setCount); ++mask) {
        const int position = RegionStoragePosition(setCount, mask);
        // Tested before the cast to std::size_t, which would turn -1 into a huge index.
        if (position < 0 || position >= kRegionSlots)
            continue;
        // Draw with label.box, not the region's box: fitting may enlarge it when the smallest size
        // is still too big.
        const FittedLabel label = FitRegionLabel(regions, displayMode, position, RegionLabelBoxOnCanvas(setCount, mask));
        graphics.drawString(label.text, label.font, label.box, label.format, kLabelColor);
    }
}

}  // namespace quorv
