// The three kinds of region label, one per display mode: the tally, the item
// text or the storage position of every region of a tally. DrawDiagram calls
// one of them after the outlines; each draws nothing unless the tally holds
// 2 to 6 sets.
#pragma once

#include "render/label_style.h"
#include "surface/graphics.h"

#include <string>

namespace quorv {

struct TallyResult;

void DrawCountLabels(Graphics* graphics, const TallyResult& regions);
void DrawTextLabels(Graphics* graphics, const TallyResult& regions);
void DrawSequenceLabels(Graphics* graphics, const TallyResult& regions);

// Draws one label per region, masks 1 .. 2^n - 1 in order for the tally's n
// sets, each in its box on the canvas; labelOf gets the region's storage position.
void DrawRegionLabels(Graphics& graphics, const TallyResult& regions,
                      std::u16string (*labelOf)(const TallyResult& regions, int position));

}  // namespace quorv
