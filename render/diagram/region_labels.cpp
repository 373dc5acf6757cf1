// The loop over regions that the three label modes share.
#include "render/diagram/region_labels.h"

#include "model/set_model.h"
#include "model/set_tally.h"
#include "render/diagram/label_boxes.h"

#include <string>

namespace quorv {

void DrawRegionLabels(Graphics& graphics, const TallyResult& regions,
                      std::u16string (*labelOf)(const TallyResult& regions, int position))
{
    const int setCount = regions.setCount;
    if (regions.tooManySets || setCount < 2 || setCount > kMaxSets)
        return;
    const Font font = LabelFont();
    const StringFormat format = LabelFormat();
    for (int mask = 1; mask < (1 << setCount); ++mask) {
        const int position = RegionStoragePosition(setCount, mask);
        // A position outside the tables would read past them; such a region has no label.
        if (position < 0 || position >= kRegionSlots)
            continue;
        graphics.drawString(labelOf(regions, position), font, RegionLabelBoxOnCanvas(setCount, mask), format, kLabelColor);
    }
}

}  // namespace quorv
