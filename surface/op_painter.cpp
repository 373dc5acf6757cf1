#include "surface/op_painter.h"

#include "surface/overloaded.h"
#include "surface/text_layout.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace quorv {

namespace {

QColor toColor(Argb c)
{
    return QColor::fromRgba(c);
}

QPen toPen(const Pen& pen)
{
    // Flat caps and miter joins: the drawing context's pen defaults.
    return QPen(QBrush(toColor(pen.color)), pen.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

QRectF toRect(const RectF& r)
{
    return QRectF(r.x, r.y, r.width, r.height);
}

QRectF toRect(const RectI& r)
{
    return QRectF(r.x, r.y, r.width, r.height);
}

// Device pixels per em beyond which text is filled as outlines. Qt keeps a
// glyph in its cache by its area alone, so a picture stretched far along one
// axis (a frame far narrower than it is tall) asks FreeType for a bitmap wider
// than it makes; Qt then copies from the bitmap that was never made. Such
// text is a few pixels thin at most, and its outlines draw it the same.
constexpr double kLargestGlyphEm = 1024;

bool tooStretchedForGlyphBitmaps(const QTransform& m, int pixelSize)
{
    const double across = (std::abs(m.m11()) + std::abs(m.m21())) * pixelSize;
    const double down = (std::abs(m.m12()) + std::abs(m.m22())) * pixelSize;
    return !(across <= kLargestGlyphEm && down <= kLargestGlyphEm);
}

}  // namespace

OpPainter::OpPainter(QPainter& painter) : m_painter(painter)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
}

void OpPainter::paint(const DrawOp& op)
{
    QPainter& p = m_painter;
    std::visit(
        Overloaded{
            [&](const op::SetSmoothing& s) {
                p.setRenderHint(QPainter::Antialiasing,
                                s.mode == SmoothingMode::HighQuality || s.mode == SmoothingMode::AntiAlias);
            },
            [&](const op::FillRect& f) {
                if (f.rect.width > 0 && f.rect.height > 0)
                    p.fillRect(toRect(f.rect), toColor(f.color));
            },
            [&](const op::Line& l) {
                p.setPen(toPen(l.pen));
                p.drawLine(QPointF(l.from.x, l.from.y), QPointF(l.to.x, l.to.y));
            },
            [&](const op::Arc& a) {
                if (a.sweepAngle == 0)
                    return;
                // Our angles run clockwise with y down; Qt's counter-clockwise.
                QPainterPath path;
                path.arcMoveTo(toRect(a.box), -a.startAngle);
                path.arcTo(toRect(a.box), -a.startAngle, -std::clamp(a.sweepAngle, -360.0f, 360.0f));
                p.setPen(toPen(a.pen));
                p.setBrush(Qt::NoBrush);
                p.drawPath(path);
            },
            [&](const op::Ellipse& e) {
                p.setPen(toPen(e.pen));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(toRect(e.box));
            },
            [&](const op::Beziers& b) {
                if (b.points.size() < 4)
                    return;
                QPainterPath path(QPointF(b.points[0].x, b.points[0].y));
                // Points after the last whole segment are left out.
                for (std::size_t i = 1; i + 2 < b.points.size(); i += 3)
                    path.cubicTo(QPointF(b.points[i].x, b.points[i].y), QPointF(b.points[i + 1].x, b.points[i + 1].y),
                                 QPointF(b.points[i + 2].x, b.points[i + 2].y));
                p.setPen(toPen(b.pen));
                p.setBrush(Qt::NoBrush);
                p.drawPath(path);
            },
            [&](const op::FillPolygon& f) {
                if (f.points.size() < 3)
                    return;
                QPolygonF polygon;
                polygon.reserve(static_cast<qsizetype>(f.points.size()));
                for (const PointF& pt : f.points)
                    polygon.append(QPointF(pt.x, pt.y));
                p.setPen(Qt::NoPen);
                p.setBrush(toColor(f.color));
                p.drawPolygon(polygon, Qt::OddEvenFill);
            },
            [&](const op::FillEllipse& f) {
                p.setPen(Qt::NoPen);
                p.setBrush(toColor(f.color));
                p.drawEllipse(toRect(f.box));
            },
            [&](const op::Text& t) {
                const TextLayout layout = layoutText(t.text, t.font, t.box, t.format);
                p.save();
                if (layout.clipped)
                    p.setClipRect(toRect(t.box), Qt::IntersectClip);
                const QFont font = qFontFor(t.font);
                if (tooStretchedForGlyphBitmaps(p.deviceTransform(), font.pixelSize())) {
                    // As Qt fills the outlines of large text itself.
                    QPainterPath outlines;
                    outlines.setFillRule(Qt::WindingFill);
                    for (const TextLine& line : layout.lines)
                        outlines.addText(QPointF(line.left, line.baseline), font, QString::fromStdU16String(line.text));
                    p.setRenderHint(QPainter::Antialiasing, p.testRenderHint(QPainter::TextAntialiasing));
                    p.fillPath(outlines, toColor(t.color));
                } else {
                    p.setFont(font);
                    p.setPen(toColor(t.color));
                    for (const TextLine& line : layout.lines)
                        p.drawText(QPointF(line.left, line.baseline), QString::fromStdU16String(line.text));
                }
                p.restore();
            },
        },
        op);
}

}  // namespace quorv
