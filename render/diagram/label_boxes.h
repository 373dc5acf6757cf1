// The canvas of the diagram: its centre and the label box of every region.
// Used by the label routines (which add the centre) and by the window's
// tool tips (which place themselves on the same boxes).
#pragma once

#include "surface/draw_ops.h"

#include <array>
#include <span>

namespace quorv {

inline constexpr PointF g_diagramCentre{700.0f, 475.0f};

// Base boxes relative to the centre, by set count (index setCount - 2).
// Base box k serves masks 4k .. 4k+3; bit j of k means "in set j+3". Each is
// the box of the region outside sets 1 and 2, left of and above the centre.
extern const std::array<std::span<const RectF>, 5> g_regionLabelBoxes;

// Label box of a region, relative to the centre: the base box, mirrored left
// to right when the region lies in set 1 and top to bottom when in set 2.
// Returns an empty box for a set count outside 2..6 or a mask outside
// 1 .. 2^setCount - 1.
RectF GetRegionLabelBox(int setCount, int mask);

// The same box in canvas coordinates (centre added), as the labels are drawn.
RectF RegionLabelBoxOnCanvas(int setCount, int mask);

}  // namespace quorv
