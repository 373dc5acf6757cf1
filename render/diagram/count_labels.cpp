// "Total Number" mode: each region shows its tally, zero included.
#include "model/set_tally.h"
#include "render/diagram/region_labels.h"

namespace quorv {

void DrawCountLabels(Graphics* graphics, const TallyResult& regions)
{
    DrawRegionLabels(*graphics, regions, [](const TallyResult& tally, int position) {
        return DecimalLabel(tally.counts[static_cast<std::size_t>(position)]);
    });
}

}  // namespace quorv
