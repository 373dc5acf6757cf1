// "Total Number" mode: each region shows its tally, zero included.
#include "model/set_model.h"
#include "render/region_labels.h"

namespace quorv {

void DrawCountLabels(Graphics* graphics, int setCount)
{
    DrawRegionLabels(*graphics, setCount, [](int position) {
        return DecimalLabel(g_regionCounts[static_cast<std::size_t>(position)]);
    });
}

}  // namespace quorv
