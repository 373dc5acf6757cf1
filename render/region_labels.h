// The three kinds of region label, one per display mode: the tally, the item
// text or the storage position of every region. DrawDiagram calls one of them
// after the outlines; each draws nothing unless 2 to 6 sets are loaded.
#pragma once

#include "surface/graphics.h"

#include <string>

namespace quorv {

void DrawCountLabels(Graphics* graphics, int setCount);
void DrawTextLabels(Graphics* graphics, int setCount);
void DrawSequenceLabels(Graphics* graphics, int setCount);

// The style all labels share: bold 20-pixel "Arial", opaque black, centred
// both ways, wrapped at word boundaries and clipped to the box.
Font LabelFont();
StringFormat LabelFormat();
inline constexpr Argb kLabelColor = 0xFF000000;

// Draws one label per region, masks 1 .. 2^setCount - 1 in order, each in its
// box on the canvas; labelOf gets the region's storage position.
void DrawRegionLabels(Graphics& graphics, int setCount, std::u16string (*labelOf)(int position));

// Decimal, as "%d" writes it.
std::u16string DecimalLabel(int value);

}  // namespace quorv
