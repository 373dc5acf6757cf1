// The six set outlines of the diagram, each a fixed stroke-only shape around
// the centre it is given, in the colour given (the set's, render/set_colors.h).
// Called by DrawDiagram in set order with the diagram centre (700, 475); set
// k's outline is drawn only when k sets are loaded.
#pragma once

#include "surface/graphics.h"

#include <array>

namespace quorv {

// Red, blue, deep pink, lime green, cyan, purple: sets 1 to 6 in the
// standard palette.
extern const std::array<Argb, 6> g_setOutlineColors;

// Every outline strokes with a pen this wide, in world units.
inline constexpr float kOutlinePenWidth = 10.0f;

void DrawSet1Outline(Graphics* graphics, int cx, int cy, Argb color);  // right half: rounded rectangle
void DrawSet2Outline(Graphics* graphics, int cx, int cy, Argb color);  // lower half: rounded rectangle
void DrawSet3Outline(Graphics* graphics, int cx, int cy, Argb color);  // lying two-lobed shape
void DrawSet4Outline(Graphics* graphics, int cx, int cy, Argb color);  // four-lobed cross
void DrawSet5Outline(Graphics* graphics, int cx, int cy, Argb color);  // circle
void DrawSet6Outline(Graphics* graphics, int cx, int cy, Argb color);  // eight-pointed star

}  // namespace quorv
