// Shared by the outline routines: a shape as tables of primitives relative
// to the centre, stroked in table order. Keeps each outline a plain table.
#pragma once

#include "surface/graphics.h"

#include <span>

namespace quorv::outline {

struct LineSpec {
    int x1, y1, x2, y2;
};

struct ArcSpec {
    float x, y, width, height, start, sweep;
};

inline void StrokeLines(Graphics& g, const Pen& pen, int cx, int cy, std::span<const LineSpec> lines)
{
    for (const LineSpec& l : lines)
        g.drawLine(pen, cx + l.x1, cy + l.y1, cx + l.x2, cy + l.y2);
}

inline void StrokeArcs(Graphics& g, const Pen& pen, int cx, int cy, std::span<const ArcSpec> arcs)
{
    const auto fx = static_cast<float>(cx);
    const auto fy = static_cast<float>(cy);
    for (const ArcSpec& a : arcs)
        g.drawArc(pen, RectF{fx + a.x, fy + a.y, a.width, a.height}, a.start, a.sweep);
}

}  // namespace quorv::outline
