// Where the Euler view's words go: each region's number inside its region,
// at the largest readable size that fits somewhere in it, or beside the
// shapes on a leader line when none does; each set's name against its own
// outline, outside every other shape where the outline allows it, on a short
// leader line where it must reach out; no text over another. The layout of
// the Euler plot asks for them once its shapes and notes have their places.
#pragma once

#include "render/euler/euler_regions.h"
#include "surface/draw_ops.h"

#include <optional>
#include <string>
#include <vector>

namespace quorv {

// 9 points on the 96-DPI canvas: no number is drawn smaller.
inline constexpr float kMinCountFontPx = 12;
inline constexpr float kEulerNameFontPx = 18;

// A thin line from a point of a region, or of a set's outline, to the text
// that belongs to it.
struct EulerLeader {
    PointF from, to;
};

struct EulerLabel {
    int mask = 0;
    RectF box;  // the box its text is drawn in, centred both ways; the tool tip's box too
    float fontPx = 0;
    std::optional<EulerLeader> leader;  // for a number drawn beside the shapes
};

struct EulerName {
    std::u16string text;
    RectF box;  // as wide as the name and a little more, one line high
    StringAlignment align = StringAlignment::Center;
    std::optional<EulerLeader> leader;
};

// One region's number (its count or its sequence number) to place.
struct EulerNumber {
    int mask = 0;
    std::u16string text;
};

struct EulerTexts {
    std::vector<EulerLabel> labels;  // in the order of the numbers asked for
    std::vector<EulerName> names;    // in set order; none when no names were asked for
};

// Places the numbers of regions of the geometry (each region's own, which
// must have a region shape), then the names of the sets (one per shape, or
// none), then the numbers no region could hold. Every text keeps inside
// the canvas and off the `taken` boxes (the notes, the legend, other labels).
EulerTexts PlaceEulerTexts(const EulerGeometry& geometry, const std::vector<EulerNumber>& numbers,
                           const std::vector<std::u16string>& names, const RectF& canvas, std::vector<RectF> taken);

}  // namespace quorv
