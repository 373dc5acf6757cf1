/*
 * Works out, for each drawing operation, the box its ink covers, and merges such boxes into one.
 * inkExtent picks the rule by the operation's type; arcs go on to arcExtent, and text is laid out
 * first and then measured by the second overload. An empty optional means no ink, and
 * InkBounds::add passes over it. Boxes stay in doubles, with right and bottom exclusive, until
 * InkBounds::pixels rounds the union outward to whole pixels with inclusive edges.
 */
#include "platform/metafile/ink_extent.h"

#include "surface/overloaded.h"
#include "surface/text_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorv {

namespace {

InkRect grown(InkRect r, double by)
{
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// Orders the edges of a box whose size may be negative: x 10 with width -4 gives left 6 and right
// 10.
InkRect normalized(double x, double y, double width, double height)
{
    return {std::min(x, x + width), std::min(y, y + height), std::max(x, x + width), std::max(y, y + height)};
}

// Only ever widens r, so r must already hold a real point. Starting from a default InkRect would
// pull the origin into the box.
void include(InkRect& r, double x, double y)
{
    r.left = std::min(r.left, x);
    r.top = std::min(r.top, y);
    r.right = std::max(r.right, x);
    r.bottom = std::max(r.bottom, y);
}

std::optional<InkRect> arcExtent(const op::Arc& a)
{
    // A negative width or height mirrors the ellipse; the extremes below
    // hold for it all the same.
    if (a.sweepAngle == 0)
        return std::nullopt;
    const double half = a.pen.width / 2.0;
    // A full turn touches all four sides of the box, so no angles need working out.
    if (std::fabs(a.sweepAngle) >= 360)
        return grown(normalized(a.box.x, a.box.y, a.box.width, a.box.height), half);
    const double cx = a.box.x + a.box.width / 2.0, cy = a.box.y + a.box.height / 2.0;
    const double rx = a.box.width / 2.0, ry = a.box.height / 2.0;
    auto at = [&](double deg) {
        const double t = deg * std::numbers::pi / 180.0;
        return std::pair{cx + rx * std::cos(t), cy + ry * std::sin(t)};
    };
    // A negative sweep runs backwards, so the ends are sorted: start 90 with sweep -60 becomes 30
    // to 90.
    const double from = std::min<double>(a.startAngle, a.startAngle + a.sweepAngle);
    const double to = std::max<double>(a.startAngle, a.startAngle + a.sweepAngle);
    auto [x0, y0] = at(from);
    InkRect r{x0, y0, x0, y0};
    auto [x1, y1] = at(to);
    include(r, x1, y1);
    // The extreme points lie at the multiples of 90 degrees inside the sweep.
    for (double q = std::ceil(from / 90.0) * 90.0; q < to; q += 90.0) {
        // From 30 to 200 degrees q takes 90 and 180. The two ends are in the box already, so
        // stopping short of the end angle loses nothing.
        auto [x, y] = at(q);
        include(r, x, y);
    }
    return grown(r, half);
}

}  // namespace

std::optional<InkRect> inkExtent(const DrawOp& op)
{
    return std::visit(
        Overloaded{
            [](const op::SetSmoothing&) -> std::optional<InkRect> { return std::nullopt; },
            [](const op::FillRect& f) -> std::optional<InkRect> {
                // A negative size counts as empty here, whereas FillEllipse below mirrors it.
                if (f.rect.width <= 0 || f.rect.height <= 0)
                    return std::nullopt;
                return InkRect{double(f.rect.x), double(f.rect.y), double(f.rect.x) + f.rect.width,
                               double(f.rect.y) + f.rect.height};
            },
            [](const op::Line& l) -> std::optional<InkRect> {
                const double dx = l.to.x - l.from.x, dy = l.to.y - l.from.y;
                const double len = std::hypot(dx, dy);
                if (len == 0)
                    return std::nullopt;  // flat caps: a point leaves no ink
                // Flat caps: the stroke is the segment pushed out sideways by half the width.
                const double nx = -dy / len * l.pen.width / 2.0, ny = dx / len * l.pen.width / 2.0;
                // The box of the stroke's four corners. From (0, 0) to (10, 0) with width 2 the
                // offset is 1 in y only, giving 0 to 10 by -1 to 1, with nothing added past the
                // ends.
                InkRect r{l.from.x + nx, l.from.y + ny, l.from.x + nx, l.from.y + ny};
                include(r, l.from.x - nx, l.from.y - ny);
                include(r, l.to.x + nx, l.to.y + ny);
                include(r, l.to.x - nx, l.to.y - ny);
                return r;
            },
            [](const op::Arc& a) { return arcExtent(a); },
            [](const op::Ellipse& e) -> std::optional<InkRect> {
                // Painters draw a box of negative size mirrored, and one of
                // zero size as a stroke: enclose them too.
                return grown(normalized(e.box.x, e.box.y, e.box.width, e.box.height), e.pen.width / 2.0);
            },
            [](const op::Beziers& b) -> std::optional<InkRect> {
                if (b.points.size() < 4)
                    return std::nullopt;
                // Each segment stays inside the box of its control points.
                // (A miter where segments meet at a sharp angle may reach
                // further; curves that follow an outline have none.)
                InkRect r{b.points[0].x, b.points[0].y, b.points[0].x, b.points[0].y};
                // One starting point plus three for each whole segment. Of 9 points 7 are used,
                // and the 2 left over do not widen the box.
                const std::size_t used = 1 + (b.points.size() - 1) / 3 * 3;
                for (std::size_t i = 1; i < used; ++i)
                    include(r, b.points[i].x, b.points[i].y);
                return grown(r, b.pen.width / 2.0);
            },
            [](const op::FillPolygon& f) -> std::optional<InkRect> {
                if (f.points.size() < 3)
                    return std::nullopt;
                InkRect r{f.points[0].x, f.points[0].y, f.points[0].x, f.points[0].y};
                for (const PointF& p : f.points)
                    include(r, p.x, p.y);
                return r;
            },
            [](const op::FillEllipse& f) -> std::optional<InkRect> {
                if (f.box.width == 0 || f.box.height == 0)
                    return std::nullopt;
                return normalized(f.box.x, f.box.y, f.box.width, f.box.height);
            },
            [](const op::Text& t) -> std::optional<InkRect> {
                return inkExtent(t, layoutText(t.text, t.font, t.box, t.format));
            },
        },
        op);
}

std::optional<InkRect> inkExtent(const op::Text& t, const TextLayout& layout)
{
    // Clipped text reports its whole box, even where the lines fill less of it.
    if (layout.clipped)
        return InkRect{t.box.x, t.box.y, double(t.box.x) + t.box.width, double(t.box.y) + t.box.height};
    std::optional<InkRect> r;
    for (const TextLine& line : layout.lines) {
        // A line without width leaves no ink, and its position must not stretch the box. If no
        // line has width, the result stays empty.
        if (line.width <= 0)
            continue;
        const InkRect lr{line.left, line.rect.y, double(line.left) + line.width, double(line.rect.y) + line.rect.height};
        if (!r)
            r = lr;
        include(*r, lr.left, lr.top);
        include(*r, lr.right, lr.bottom);
    }
    return r;
}

void InkBounds::add(const std::optional<InkRect>& r)
{
    if (!r)
        return;
    // The first box is taken as it is; a union with a default box would add the origin.
    if (!m_rect) {
        m_rect = r;
        return;
    }
    include(*m_rect, r->left, r->top);
    include(*m_rect, r->right, r->bottom);
}

InkBounds::Inclusive InkBounds::pixels() const
{
    if (!m_rect)
        return {0, 0, -1, -1};
    // Converting a double outside int's range is undefined, hence the clamp. The limit of 1e9 also
    // keeps right - left + 1 within an int. NaN and infinities become 0.
    auto clampInt = [](double v) { return std::isfinite(v) ? static_cast<int>(std::clamp(v, -1e9, 1e9)) : 0; };
    const int left = clampInt(std::floor(m_rect->left));
    const int top = clampInt(std::floor(m_rect->top));
    // The exclusive edge is rounded up and then made inclusive: 1.2 to 4.5 covers pixels 1 to 4.
    // The max keeps at least one pixel when both edges fall on the same whole number, as 3 to 3
    // would otherwise end at 2.
    return {left, top, std::max(left, clampInt(std::ceil(m_rect->right)) - 1),
            std::max(top, clampInt(std::ceil(m_rect->bottom)) - 1)};
}

}  // namespace quorv
