// Sets 3 to 6: the closed curves around the centre (two-lobed shape,
// four-lobed cross, circle, eight-pointed star).
#include "render/outline_stroke.h"
#include "render/set_outlines.h"

namespace quorv {

namespace {

using outline::ArcSpec;
using outline::LineSpec;

constexpr ArcSpec kSet3Arcs[] = {
    {-636, -264, 527, 527, 45, 270},   // left lobe
    {110, -264, 527, 527, 225, 270},   // right lobe
    {-264, -637, 527, 527, -225, -90}, // upper edge of the waist
    {-264, 109, 527, 527, -45, -90},   // lower edge of the waist
};

// The lobes' circles are 225.65 across; the odd start angles keep each
// lobe's ends on the neighbouring hollows.
constexpr float kCross = 225.65f;
constexpr ArcSpec kSet4Arcs[] = {
    {-409, -113, kCross, kCross, 66.88f, 226},    // left lobe
    {-113, -409, kCross, kCross, 156.88f, 226},   // top lobe
    {183, -113, kCross, kCross, -113.12f, 226},   // right lobe
    {-113, 183, kCross, kCross, -23.12f, 226},    // bottom lobe
    {-321, -321, kCross, kCross, -24, 137},       // upper-left hollow
    {95, -321, kCross, kCross, 66, 137},          // upper-right hollow
    {95, 95, kCross, kCross, 156, 137},           // lower-right hollow
    {-321, 95, kCross, kCross, -114, 137},        // lower-left hollow
};

// Each line joins a tip's end to the neighbouring hollow's end.
constexpr LineSpec kSet6Lines[] = {
    {-271, -54, -222, -44},  {-188, -126, -230, -154}, {-126, -188, -154, -230}, {-54, -271, -44, -222},
    {271, -54, 222, -44},    {188, -126, 230, -154},   {126, -188, 154, -230},   {54, -271, 44, -222},
    {271, 54, 222, 44},      {188, 126, 230, 154},     {126, 188, 154, 230},     {54, 271, 44, 222},
    {-271, 54, -222, 44},    {-188, 126, -230, 154},   {-126, 188, -154, 230},   {-54, 271, -44, 222},
};
constexpr ArcSpec kSet6Arcs[] = {
    {-337, -55, 110, 110, 79, 206},    // left tip (turned 2 degrees clockwise)
    {-55, -337, 110, 110, 167, 206},   // top tip
    {227, -55, 110, 110, 257, 206},    // right tip
    {-55, 227, 110, 110, 347, 206},    // bottom tip
    {-255, -255, 110, 110, 122, 206},  // upper-left tip
    {145, -255, 110, 110, 212, 206},   // upper-right tip
    {145, 145, 110, 110, 302, 206},    // lower-right tip
    {-255, 145, 110, 110, 32, 206},    // lower-left tip
    {-258, -133, 90, 90, 103, -160},   // hollow: left / upper-left
    {168, -133, 90, 90, 238, -160},    // hollow: right / upper-right
    {168, 43, 90, 90, 283, -160},      // hollow: right / lower-right
    {-258, 43, 90, 90, 58, -160},      // hollow: left / lower-left
    {-133, -258, 90, 90, 148, -160},   // hollow: top / upper-left
    {43, -258, 90, 90, 193, -160},     // hollow: top / upper-right
    {43, 168, 90, 90, 328, -160},      // hollow: bottom / lower-right
    {-133, 168, 90, 90, 13, -160},     // hollow: bottom / lower-left
};

}  // namespace

void DrawSet3Outline(Graphics* graphics, int cx, int cy, Argb color)
{
    const Pen pen{color, kOutlinePenWidth};
    outline::StrokeArcs(*graphics, pen, cx, cy, kSet3Arcs);
}

void DrawSet4Outline(Graphics* graphics, int cx, int cy, Argb color)
{
    const Pen pen{color, kOutlinePenWidth};
    outline::StrokeArcs(*graphics, pen, cx, cy, kSet4Arcs);
}

void DrawSet5Outline(Graphics* graphics, int cx, int cy, Argb color)
{
    // 527 across from cx - 263: the circle's centre sits half a unit off (cx, cy).
    const Pen pen{color, kOutlinePenWidth};
    graphics->drawEllipse(pen, RectI{cx - 263, cy - 263, 527, 527});
}

void DrawSet6Outline(Graphics* graphics, int cx, int cy, Argb color)
{
    const Pen pen{color, kOutlinePenWidth};
    outline::StrokeLines(*graphics, pen, cx, cy, kSet6Lines);
    outline::StrokeArcs(*graphics, pen, cx, cy, kSet6Arcs);
}

}  // namespace quorv
