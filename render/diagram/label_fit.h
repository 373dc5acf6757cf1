// Labels that stay whole: the font size at which a region's label fits its
// box, for the "Fit Labels" choice. Plain functions of the text and the box,
// used by the fitted label drawing and its tests; the label style, box and
// colour stay those of the plain labels, only the size and the cut differ.
#pragma once

#include "surface/draw_ops.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace quorv {

// The sizes tried, largest first, one pixel apart.
inline constexpr float kFitLargestSizePx = 20.0f;
inline constexpr float kFitSmallestSizePx = 9.0f;

// Room kept free at either side of a line inside its box: boxes of the
// six-set diagram meet edge to edge, and two numbers that both fill their
// boxes would otherwise read as one ("21851090").
inline constexpr float kFitSideRoom = 2.0f;

// One label as it is to be drawn.
struct FittedLabel {
    std::u16string text;
    Font font;
    RectF box;
    StringFormat format;
};

// A number on one line at the largest size at which it fits the box (less
// the side room). When
// not even the smallest size fits, it is drawn at that size in a box grown
// about the same centre to hold the line: it overflows rather than breaks.
FittedLabel FitNumberLabel(std::u16string_view number, const RectF& box);

// The items of a region (text holds each followed by one space; starts says
// where each begins) laid out whole, as many per line as fit the width, at
// the largest size at which all of them fit the box. When none does, the
// smallest size shows the first items that fit and a last line "+ N more"
// (or "+N" where that is too wide, in a box grown about the same centre
// where even that is wider than the box). Control characters inside an item
// become spaces and an item's outer blanks are not drawn, so that every
// item keeps to one line. No items: an empty text in the plain style.
FittedLabel FitItemsLabel(std::string_view text, std::span<const std::size_t> starts, const RectF& box);

}  // namespace quorv
