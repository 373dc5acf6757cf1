// The drawing context every rendering routine receives. It forwards each
// operation to a DrawTarget (a metafile recording, a QPainter, a test's list)
// and keeps the last failing status, which nothing acts on: a failure only
// shows as missing drawing.
#pragma once

#include "surface/draw_ops.h"

#include <string_view>
#include <vector>

namespace quorv {

class DrawTarget {
public:
    virtual ~DrawTarget() = default;
    virtual Status draw(const DrawOp& op) = 0;
};

class Graphics {
public:
    explicit Graphics(DrawTarget& target) : m_target(target) {}

    Status setSmoothingMode(SmoothingMode mode);
    Status fillRectangle(Argb color, RectI rect);
    Status drawLine(const Pen& pen, int x1, int y1, int x2, int y2);
    Status drawArc(const Pen& pen, RectF box, float startAngle, float sweepAngle);
    Status drawEllipse(const Pen& pen, RectI box);
    Status fillEllipse(Argb color, RectI box);
    // Whole cubic segments: a start point, then three points per segment.
    Status drawBeziers(const Pen& pen, std::vector<PointF> points);
    Status fillPolygon(Argb color, std::vector<PointF> points);
    Status drawString(std::u16string_view text, const Font& font, RectF box, const StringFormat& format, Argb color);

    Status lastStatus() const { return m_lastStatus; }

private:
    Status issue(const DrawOp& op);

    DrawTarget& m_target;
    Status m_lastStatus = Status::Ok;
};

}  // namespace quorv
