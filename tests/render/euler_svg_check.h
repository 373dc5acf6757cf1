// Reads an Euler picture back from the SVG our writer makes and judges its
// words as a reader would: every count inside the region it counts (or at
// the end of a leader line from it), no two texts over each other, no set
// name over another set's shape, and every region with items but no area
// named under the picture; a count on a leader stands beside the shapes. The
// Euler picture tests use it on our own cases;
// euler_svg_check runs it on files written by `quorv --euler --svg --json`.
#pragma once

#include "surface/draw_ops.h"

#include <QByteArray>

#include <string>
#include <utility>
#include <vector>

namespace quorv::test {

struct SvgText {
    std::u16string text;
    Font font;
    RectF box;  // advance wide, from the ascent above the baseline to the descent below it
};

struct SvgStroke {
    Argb color = 0;
    float width = 0;
    std::vector<PointF> points;  // curves flattened
};

struct SvgPicture {
    std::vector<SvgText> texts;
    std::vector<SvgStroke> strokes;
};

// Texts and stroked paths of an SVG drawing, in its own coordinates; empty
// when it does not parse.
SvgPicture ReadSvgPicture(const QByteArray& svg);

// The pairs of texts whose boxes overlap (boxes that only touch do not).
std::vector<std::pair<std::size_t, std::size_t>> OverlappingTexts(const SvgPicture& picture);

// What the picture should show: the sets' names (their outlines in the
// diagram's colours, in set order) and, by region mask, the items and the
// fitted areas (square picture units) of the regions.
struct EulerExpectation {
    std::vector<std::string> setNames;
    std::vector<int> counts;
    std::vector<double> areas;
};

struct EulerPictureCheck {
    int counts = 0;           // regions with items that can be seen
    int countsInside = 0;     // of them, with their count inside
    int countsOnLeaders = 0;  // and with it at the end of a leader line
    int leaderCountsOverShapes = 0;  // of those, standing over a shape rather than beside them all
    float smallestCountPx = 0;
    int overlaps = 0;              // pairs of texts whose boxes overlap
    double mostNameInside = 0;     // the largest share of a name's box inside another set's shape
    int hidden = 0, hiddenNamed = 0;  // regions with items and no visible area
    std::vector<std::string> problems;  // one sentence each
    bool ok() const { return problems.empty(); }
};

// A region of less area than the view can show counts as hidden.
EulerPictureCheck CheckEulerPicture(const SvgPicture& picture, const EulerExpectation& expected);

}  // namespace quorv::test
