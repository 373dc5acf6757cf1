// "Sequence Number" mode: each region shows its storage position, which is
// also its column in the listing workbook. Independent of the loaded items.
#include "render/diagram/region_labels.h"

namespace quorv {

void DrawSequenceLabels(Graphics* graphics, const TallyResult& regions)
{
    DrawRegionLabels(*graphics, regions, [](const TallyResult&, int position) { return DecimalLabel(position); });
}

}  // namespace quorv
