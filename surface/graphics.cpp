/*
 * Each call packs its arguments into the matching op struct and hands it to issue, the one place
 * that reaches the target. Point lists are taken by value and moved into the op, so a caller that
 * gives up its vector pays for no copy. Only drawString checks its arguments first.
 */
#include "surface/graphics.h"

#include <utility>

namespace quorv {

Status Graphics::issue(const DrawOp& op)
{
    // A success leaves an earlier failure in place: after GenericError and then Ok, lastStatus
    // still gives GenericError.
    const Status status = m_target.draw(op);
    if (status != Status::Ok)
        m_lastStatus = status;
    return status;
}

Status Graphics::setSmoothingMode(SmoothingMode mode)
{
    return issue(op::SetSmoothing{mode});
}

Status Graphics::fillRectangle(Argb color, RectI rect)
{
    return issue(op::FillRect{color, rect});
}

Status Graphics::drawLine(const Pen& pen, int x1, int y1, int x2, int y2)
{
    return issue(op::Line{pen, {x1, y1}, {x2, y2}});
}

Status Graphics::drawArc(const Pen& pen, RectF box, float startAngle, float sweepAngle)
{
    return issue(op::Arc{pen, box, startAngle, sweepAngle});
}

Status Graphics::drawEllipse(const Pen& pen, RectI box)
{
    return issue(op::Ellipse{pen, box});
}

Status Graphics::fillEllipse(Argb color, RectI box)
{
    return issue(op::FillEllipse{color, box});
}

Status Graphics::drawBeziers(const Pen& pen, std::vector<PointF> points)
{
    return issue(op::Beziers{pen, std::move(points)});
}

Status Graphics::fillPolygon(Argb color, std::vector<PointF> points)
{
    return issue(op::FillPolygon{color, std::move(points)});
}

Status Graphics::drawString(std::u16string_view text, const Font& font, RectF box, const StringFormat& format,
                            Argb color)
{
    // This return bypasses issue, so the failure has to be stored here as well.
    if (font.family.empty() || font.sizePx <= 0) {
        m_lastStatus = Status::InvalidParameter;
        return m_lastStatus;
    }
    return issue(op::Text{std::u16string(text), font, box, format, color});
}

}  // namespace quorv
