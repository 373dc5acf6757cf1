// "Sequence Number" mode: each region shows its storage position, which is
// also its column in the listing workbook. Independent of the loaded data.
#include "render/region_labels.h"

namespace quorv {

void DrawSequenceLabels(Graphics* graphics, int setCount)
{
    DrawRegionLabels(*graphics, setCount, [](int position) { return DecimalLabel(position); });
}

}  // namespace quorv
