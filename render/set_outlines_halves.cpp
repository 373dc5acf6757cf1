// Sets 1 and 2: the two rounded rectangles that split the picture into its
// right and lower halves, and the colour table of all six outlines.
#include "render/outline_stroke.h"
#include "render/set_outlines.h"

namespace quorv {

const std::array<Argb, 6> g_setOutlineColors = {
    0xFFFF0000,  // red
    0xFF0000FF,  // blue
    0xFFFF1493,  // deep pink
    0xFF32CD32,  // lime green
    0xFF00FFFF,  // cyan
    0xFFA020F0,  // purple
};

namespace {

using outline::ArcSpec;
using outline::LineSpec;

constexpr LineSpec kSet1Lines[] = {
    {0, -457, 0, 457},      // left edge
    {700, -457, 700, 457},  // right edge
    {27, -484, 673, -484},  // top edge
    {27, 484, 673, 484},    // bottom edge
};
constexpr ArcSpec kSet1Arcs[] = {
    {0, -484, 54, 54, -90, -90},   // top-left corner
    {0, 430, 54, 54, 90, 90},      // bottom-left corner
    {646, 430, 54, 54, 90, -90},   // bottom-right corner
    {646, -484, 54, 54, -90, 90},  // top-right corner
};

constexpr LineSpec kSet2Lines[] = {
    {-673, 0, 673, 0},      // top edge
    {-673, 484, 673, 484},  // bottom edge
    {-700, 27, -700, 457},  // left edge
    {700, 27, 700, 457},    // right edge
};
constexpr ArcSpec kSet2Arcs[] = {
    {-700, 0, 54, 54, -90, -90},  // top-left corner
    {-700, 430, 54, 54, 90, 90},  // bottom-left corner
    {646, 430, 54, 54, 90, -90},  // bottom-right corner
    {646, 0, 54, 54, -90, 90},    // top-right corner
};

}  // namespace

void DrawSet1Outline(Graphics* graphics, int cx, int cy, Argb color)
{
    const Pen pen{color, kOutlinePenWidth};
    outline::StrokeLines(*graphics, pen, cx, cy, kSet1Lines);
    outline::StrokeArcs(*graphics, pen, cx, cy, kSet1Arcs);
}

void DrawSet2Outline(Graphics* graphics, int cx, int cy, Argb color)
{
    const Pen pen{color, kOutlinePenWidth};
    outline::StrokeLines(*graphics, pen, cx, cy, kSet2Lines);
    outline::StrokeArcs(*graphics, pen, cx, cy, kSet2Arcs);
}

}  // namespace quorv
