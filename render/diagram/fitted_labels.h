// The region labels with "Fit Labels" on: the labels of the display mode,
// each shrunk until it fits its box (render/diagram/label_fit.h) instead of being
// wrapped and clipped. DrawDiagram calls it in place of the plain labels.
#pragma once

#include "surface/graphics.h"

namespace quorv {

struct TallyResult;

// One label per region of the tally, masks 1 .. 2^n - 1 in order, in the
// boxes, style and colour of the plain labels of displayMode; nothing unless
// 2 to 6 sets, nor for an unknown mode.
void DrawFittedLabels(Graphics& graphics, const TallyResult& regions, int displayMode);

}  // namespace quorv
