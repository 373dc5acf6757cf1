#include "render/euler/euler_labels.h"

#include "render/euler/euler_geos.h"
#include "render/label_style.h"
#include "surface/text_measure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace quorv {

namespace {

// From the middle of an outline to a text: half its pen and a pixel.
constexpr double kOutlineClearance = 3;
constexpr float kTextSpacing = 2;  // kept free between two texts
constexpr float kNameGap = 8;      // between a shape and its name
// Leaders grow a step at a time, up to about the picture's half width.
constexpr float kLeaderStep = 10;
constexpr float kMaxLeader = 700;
constexpr int kOutlineSamples = 96;  // points on an outline a name may stand by
constexpr int kDirections = 24;      // ways a number may leave its region
// Points of a region tried for its number: a grid of at most about this many.
constexpr double kMaxGridPoints = 4000;
constexpr float kGridStep = 2;
// How far inside the canvas texts keep.
constexpr float kAreaInset = 2;

RectF Centred(double x, double y, float width, float height)
{
    return RectF{float(x - width / 2.0), float(y - height / 2.0), width, height};
}

bool Overlap(const RectF& a, const RectF& b, float spacing)
{
    return a.x < b.x + b.width + spacing && b.x < a.x + a.width + spacing && a.y < b.y + b.height + spacing &&
           b.y < a.y + a.height + spacing;
}

float OverlapArea(const RectF& a, const RectF& b)
{
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

bool Holds(const RectF& outer, const RectF& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

PointF NearestOnBox(const RectF& box, PointF p)
{
    return {std::clamp(p.x, box.x, box.x + box.width), std::clamp(p.y, box.y, box.y + box.height)};
}

// Whether the segment from a to b passes through the box (its ends may touch it).
bool Crosses(PointF a, PointF b, const RectF& box)
{
    double t0 = 0, t1 = 1;
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {double(a.x) - box.x, double(box.x) + box.width - a.x, double(a.y) - box.y,
                        double(box.y) + box.height - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] <= 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t); else t1 = std::min(t1, t);
        if (t0 >= t1) return false;
    }
    return t1 - t0 > 1e-6;
}

int MaskAt(const std::vector<EulerEllipse>& shapes, double x, double y)
{
    int mask = 0;
    for (std::size_t k = 0; k < shapes.size(); ++k) {
        const EulerEllipse& e = shapes[k];
        if (e.a <= 0 || e.b <= 0) continue;
        const double c = std::cos(e.angle), s = std::sin(e.angle);
        const double u = (c * (x - e.x) + s * (y - e.y)) / e.a, v = (-s * (x - e.x) + c * (y - e.y)) / e.b;
        if (u * u + v * v < 1) mask |= 1 << k;
    }
    return mask;
}

// A unit vector from `from` towards `to`, or straight up when they meet.
std::pair<double, double> Towards(PointF from, PointF to)
{
    const double dx = double(to.x) - from.x, dy = double(to.y) - from.y, length = std::hypot(dx, dy);
    return length > 1e-6 ? std::pair{dx / length, dy / length} : std::pair{0.0, -1.0};
}

class Placer {
public:
    Placer(const EulerGeometry& geometry, const RectF& canvas, std::vector<RectF> taken);

    std::optional<EulerLabel> inside(const EulerRegionShape& region, const std::u16string& text);
    EulerLabel beside(const EulerRegionShape& region, const std::u16string& text);
    EulerName name(std::size_t k, const std::u16string& text);

private:
    struct Spot {
        RectF box;
        StringAlignment align = StringAlignment::Center;
        std::optional<PointF> leaderFrom;  // on the outline, when the name stands off it
    };
    // The spot names had before they searched the outline: just outside the
    // shape on the side away from the picture's middle, or on whichever of
    // eight sides covers least of the other shapes' boxes and the texts.
    Spot usualSpot(std::size_t k, float width, float line) const;
    std::optional<Spot> searchOutline(std::size_t k, float width, float line, bool offOthers) const;

    // In the area, off every text placed or taken and off every leader.
    bool free(const RectF& box) const;
    // A leader from `from` to the box crosses no other text.
    bool clearLeader(PointF from, const RectF& box) const;
    bool fitsRegion(int mask, const RectF& box) const;
    bool meets(const Geos::Prepared& g, const RectF& box) const;
    double overlapArea(const RectF& box) const;
    void take(const RectF& box, const RectF& drawn, const std::optional<EulerLeader>& leader);

    const std::vector<EulerEllipse>& m_shapes;
    RectF m_area;
    std::vector<RectF> m_taken;  // the texts' own boxes
    std::vector<RectF> m_drawn;  // the boxes they are drawn in, which the usual spot weighs
    std::vector<EulerLeader> m_leaders;
    PointF m_middle;  // of the shapes' box: names and numbers lean away from it

    Geos m_geos;
    // Each shape shrunk and grown by the outline's clearance, every shape but
    // one grown, and all of them grown.
    std::vector<Geos::Geometry> m_inner, m_outer, m_others;
    Geos::Geometry m_all;
    std::vector<Geos::Prepared> m_innerTest, m_outerTest, m_othersTest;
    Geos::Prepared m_allTest;
};

Placer::Placer(const EulerGeometry& geometry, const RectF& canvas, std::vector<RectF> taken)
    : m_shapes(geometry.shapes),
      m_area{canvas.x + kAreaInset, canvas.y + kAreaInset, canvas.width - 2 * kAreaInset, canvas.height - 2 * kAreaInset},
      m_taken(std::move(taken)), m_drawn(m_taken)
{
    const RectF box = ShapesBox(m_shapes);
    m_middle = {box.x + box.width / 2, box.y + box.height / 2};
    GEOSContextHandle_t h = m_geos.handle();
    std::vector<Geos::Geometry> polygons;
    for (const EulerEllipse& e : m_shapes) polygons.push_back(EllipsePolygon(m_geos, e));
    auto grown = [&](const Geos::Geometry& g, double by) {
        return m_geos.own(g ? GEOSBuffer_r(h, g.get(), by, 8) : nullptr);
    };
    for (const Geos::Geometry& polygon : polygons) {
        m_inner.push_back(grown(polygon, -kOutlineClearance));
        m_outer.push_back(grown(polygon, kOutlineClearance));
    }
    for (std::size_t k = 0; k < polygons.size(); ++k) {
        Geos::Geometry others;
        for (std::size_t j = 0; j < polygons.size(); ++j) {
            if (j == k || !m_outer[j]) continue;
            others = others ? m_geos.own(GEOSUnion_r(h, others.get(), m_outer[j].get()))
                            : m_geos.own(GEOSGeom_clone_r(h, m_outer[j].get()));
        }
        m_others.push_back(std::move(others));
    }
    for (const Geos::Geometry& outer : m_outer)
        if (outer) m_all = m_all ? m_geos.own(GEOSUnion_r(h, m_all.get(), outer.get())) : m_geos.own(GEOSGeom_clone_r(h, outer.get()));
    for (std::size_t k = 0; k < polygons.size(); ++k) {
        m_innerTest.push_back(m_geos.prepare(m_inner[k]));
        m_outerTest.push_back(m_geos.prepare(m_outer[k]));
        m_othersTest.push_back(m_geos.prepare(m_others[k]));
    }
    m_allTest = m_geos.prepare(m_all);
}

bool Placer::free(const RectF& box) const
{
    if (!Holds(m_area, box)) return false;
    for (const RectF& other : m_taken)
        if (Overlap(box, other, kTextSpacing)) return false;
    for (const EulerLeader& leader : m_leaders)
        if (Crosses(leader.from, leader.to, box)) return false;
    return true;
}

bool Placer::clearLeader(PointF from, const RectF& box) const
{
    const PointF to = NearestOnBox(box, from);
    for (const RectF& other : m_taken)
        if (Crosses(from, to, other)) return false;
    return true;
}

bool Placer::meets(const Geos::Prepared& g, const RectF& box) const
{
    if (!g) return false;
    const Geos::Geometry polygon = BoxPolygon(m_geos, box);
    return polygon && GEOSPreparedIntersects_r(m_geos.handle(), g.get(), polygon.get()) == 1;
}

bool Placer::fitsRegion(int mask, const RectF& box) const
{
    const Geos::Geometry polygon = BoxPolygon(m_geos, box);
    if (!polygon) return false;
    GEOSContextHandle_t h = m_geos.handle();
    for (std::size_t k = 0; k < m_shapes.size(); ++k) {
        if (mask >> k & 1) {
            if (!m_innerTest[k] || GEOSPreparedContains_r(h, m_innerTest[k].get(), polygon.get()) != 1) return false;
        } else if (m_outerTest[k] && GEOSPreparedIntersects_r(h, m_outerTest[k].get(), polygon.get()) != 0) {
            return false;
        }
    }
    return true;
}

double Placer::overlapArea(const RectF& box) const
{
    if (!m_all) return 0;
    const Geos::Geometry polygon = BoxPolygon(m_geos, box);
    const Geos::Geometry common = m_geos.own(polygon ? GEOSIntersection_r(m_geos.handle(), m_all.get(), polygon.get()) : nullptr);
    return m_geos.area(common.get());
}

void Placer::take(const RectF& box, const RectF& drawn, const std::optional<EulerLeader>& leader)
{
    m_taken.push_back(box);
    m_drawn.push_back(drawn);
    if (leader) m_leaders.push_back(*leader);
}

std::optional<EulerLabel> Placer::inside(const EulerRegionShape& region, const std::u16string& text)
{
    // The middle of the largest circle inside first, then points ever farther from it.
    std::vector<PointF> points{region.labelCentre};
    double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const std::vector<PointF>& ring : region.rings)
        for (const PointF& p : ring) x0 = std::min(x0, double(p.x)), x1 = std::max(x1, double(p.x)), y0 = std::min(y0, double(p.y)), y1 = std::max(y1, double(p.y));
    if (x1 > x0 && y1 > y0) {
        const double step = std::max(double(kGridStep), std::sqrt((x1 - x0) * (y1 - y0) / kMaxGridPoints));
        for (double y = y0 + step / 2; y < y1; y += step)
            for (double x = x0 + step / 2; x < x1; x += step)
                if (MaskAt(m_shapes, x, y) == region.mask) points.push_back({float(x), float(y)});
        const PointF c = region.labelCentre;
        std::stable_sort(points.begin() + 1, points.end(), [c](PointF p, PointF q) {
            return std::hypot(p.x - c.x, p.y - c.y) < std::hypot(q.x - c.x, q.y - c.y);
        });
    }
    const float largest = std::clamp(std::floor(region.labelRadius), kMinCountFontPx, LabelFont().sizePx);
    for (float size = largest; size >= kMinCountFontPx; size -= 1) {
        TextMeasure measure(LabelFont(size));
        const float width = float(measure.width(text)), line = measure.lineSpacing();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const RectF ink = Centred(points[i].x, points[i].y, width, line);
            if (!fitsRegion(region.mask, ink) || !free(ink)) continue;
            // At the circle's middle the box is the square inside it, widened
            // to the number where it must be; elsewhere the number's own.
            RectF box = i == 0 ? LabelSquare(region) : RectF{points[i].x, points[i].y, 0, 0};
            const float cx = box.x + box.width / 2, cy = box.y + box.height / 2;
            box.width = std::max(box.width, width + 4);
            box.height = std::max(box.height, std::ceil(line));
            box.x = cx - box.width / 2, box.y = cy - box.height / 2;
            take(ink, box, std::nullopt);
            return EulerLabel{region.mask, box, size, std::nullopt};
        }
    }
    return std::nullopt;
}

EulerLabel Placer::beside(const EulerRegionShape& region, const std::u16string& text)
{
    TextMeasure measure(LabelFont(kMinCountFontPx));
    const float width = float(measure.width(text)), line = measure.lineSpacing();
    const PointF anchor = region.labelCentre;
    const auto [awayX, awayY] = Towards(m_middle, anchor);
    // The nearest spot off every shape, leaning away from the picture's
    // middle; failing that, the one that covers the least of the shapes.
    std::optional<RectF> best;
    double bestScore = std::numeric_limits<double>::max();
    for (int pass = 0; pass < 2 && !best; ++pass)
        for (float reach = kLeaderStep; reach <= kMaxLeader && (!best || pass == 1); reach += kLeaderStep)
            for (int i = 0; i < kDirections; ++i) {
                const double angle = 2 * std::numbers::pi * i / kDirections, dx = std::cos(angle), dy = std::sin(angle);
                const double out = reach + std::abs(dx) * width / 2 + std::abs(dy) * line / 2;
                const RectF ink = Centred(anchor.x + dx * out, anchor.y + dy * out, width, line);
                if (!free(ink) || !clearLeader(anchor, ink)) continue;
                double score = -(dx * awayX + dy * awayY);
                if (pass == 0 && meets(m_allTest, ink)) continue;
                if (pass == 1) score = overlapArea(ink) * 1e3 + reach + score;
                if (score < bestScore) bestScore = score, best = ink;
            }
    const RectF ink = best ? *best : Centred(anchor.x, anchor.y, width, line);
    const EulerLeader leader{anchor, NearestOnBox(ink, anchor)};
    const RectF box = Centred(ink.x + ink.width / 2, ink.y + ink.height / 2, width + 4, std::ceil(line));
    take(ink, box, leader);
    return EulerLabel{region.mask, box, kMinCountFontPx, leader};
}

Placer::Spot Placer::usualSpot(std::size_t k, float width, float line) const
{
    const EulerEllipse& e = m_shapes[k];
    const RectF all = ShapesBox(m_shapes);
    double dx = e.x - (all.x + all.width / 2.0), dy = e.y - (all.y + all.height / 2.0);
    const double length = std::hypot(dx, dy);
    if (length < 1e-6 * std::max(1.0, double(all.width)))
        dx = 0, dy = -1;  // a shape in the middle is named above
    else
        dx /= length, dy /= length;
    constexpr double kDiagonal = 0.7071067811865476;
    const double directions[][2] = {{dx, dy}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-kDiagonal, -kDiagonal},
                                    {kDiagonal, -kDiagonal}, {-kDiagonal, kDiagonal}, {kDiagonal, kDiagonal}};
    const double c = std::cos(e.angle), s = std::sin(e.angle);
    const RectF canvas{m_area.x - kAreaInset, m_area.y - kAreaInset, m_area.width + 2 * kAreaInset,
                       m_area.height + 2 * kAreaInset};
    Spot best;
    float bestCost = 0;
    for (std::size_t d = 0; d < std::size(directions); ++d) {
        // Where the ray from the centre leaves the ellipse, and a gap beyond.
        const double rx = directions[d][0], ry = directions[d][1];
        const double u = c * rx + s * ry, v = -s * rx + c * ry;
        const double q = (e.a > 0 ? u * u / (e.a * e.a) : 0) + (e.b > 0 ? v * v / (e.b * e.b) : 0);
        const double reach = (q > 0 ? 1 / std::sqrt(q) : 0) + kNameGap;
        const float px = float(e.x + reach * rx), py = float(e.y + reach * ry);
        const Spot spot = rx > 0.4    ? Spot{RectF{px, py - line / 2, width, line}, StringAlignment::Near, std::nullopt}
                          : rx < -0.4 ? Spot{RectF{px - width, py - line / 2, width, line}, StringAlignment::Far, std::nullopt}
                                      : Spot{RectF{px - width / 2, ry < 0 ? py - line : py, width, line},
                                             StringAlignment::Center, std::nullopt};
        const RectF& box = spot.box;
        float cost = 4 * (box.width * box.height - OverlapArea(box, canvas));
        for (const RectF& other : m_drawn) cost += 4 * OverlapArea(box, other);
        for (std::size_t j = 0; j < m_shapes.size(); ++j)
            if (j != k) cost += OverlapArea(box, EllipseBox(m_shapes[j]));
        if (d == 0 || cost < bestCost) best = spot, bestCost = cost;
    }
    RectF& box = best.box;
    box.x = std::clamp(box.x, m_area.x, std::max(m_area.x, m_area.x + m_area.width - box.width));
    box.y = std::clamp(box.y, m_area.y, std::max(m_area.y, m_area.y + m_area.height - box.height));
    return best;
}

std::optional<Placer::Spot> Placer::searchOutline(std::size_t k, float width, float line, bool offOthers) const
{
    const EulerEllipse& e = m_shapes[k];
    const auto [awayX, awayY] = Towards(m_middle, PointF{float(e.x), float(e.y)});
    const double c = std::cos(e.angle), s = std::sin(e.angle);
    std::optional<Spot> best;
    double bestScore = std::numeric_limits<double>::max();
    // Off the other shapes: the nearest reach that has a spot, leaning away
    // from the picture's middle. Otherwise: the spot that covers least of them.
    for (float reach = 0; reach <= kMaxLeader && !(offOthers && best); reach += kLeaderStep)
        for (int i = 0; i < kOutlineSamples; ++i) {
            const double t = 2 * std::numbers::pi * i / kOutlineSamples;
            const double u = e.a * std::cos(t), v = e.b * std::sin(t);
            const PointF at{float(e.x + c * u - s * v), float(e.y + s * u + c * v)};
            // The outward normal: the gradient of (u/a)^2 + (v/b)^2, turned back.
            const double nu = std::cos(t) / std::max(e.a, 1e-9), nv = std::sin(t) / std::max(e.b, 1e-9);
            const double nx = c * nu - s * nv, ny = s * nu + c * nv, length = std::hypot(nx, ny);
            const double dx = nx / length, dy = ny / length;
            // The box's side or corner that faces the outline stands a gap
            // (and the leader) off it, so that a name by a sharp end of a
            // long ellipse stays as near as one by a flat side.
            const double out = kNameGap + reach;
            const double shiftX = dx > 0.4 ? width / 2.0 : dx < -0.4 ? -width / 2.0 : 0;
            const double shiftY = dy > 0.4 ? line / 2.0 : dy < -0.4 ? -line / 2.0 : 0;
            const RectF box = Centred(at.x + dx * out + shiftX, at.y + dy * out + shiftY, width, line);
            if (!free(box) || meets(m_outerTest[k], box) || (reach > 0 && !clearLeader(at, box))) continue;
            double score = -(dx * awayX + dy * awayY);
            if (offOthers) {
                if (meets(m_othersTest[k], box)) continue;
            } else {
                const Geos::Geometry polygon = BoxPolygon(m_geos, box);
                const Geos::Geometry common = m_geos.own(
                    polygon && m_others[k] ? GEOSIntersection_r(m_geos.handle(), m_others[k].get(), polygon.get()) : nullptr);
                score += m_geos.area(common.get()) * 1e3 + reach;
            }
            if (score < bestScore)
                bestScore = score, best = Spot{box, StringAlignment::Center, reach > 0 ? std::optional(at) : std::nullopt};
        }
    return best;
}

EulerName Placer::name(std::size_t k, const std::u16string& text)
{
    TextMeasure measure(LabelFont(kEulerNameFontPx));
    const float width = float(measure.width(text)) + 4, line = std::ceil(measure.lineSpacing());
    // The usual spot stands clear of its own outline along the way out from
    // the middle; only the name's letters, not its box's margin, must keep
    // off the outline's pen there.
    Spot spot = usualSpot(k, width, line);
    const RectF letters{spot.box.x + 2, spot.box.y + 2, spot.box.width - 4, spot.box.height - 4};
    if (!free(spot.box) || meets(m_outerTest[k], letters) || meets(m_othersTest[k], spot.box)) {
        std::optional<Spot> found = searchOutline(k, width, line, true);
        if (!found) found = searchOutline(k, width, line, false);
        if (found) spot = *found;
    }
    EulerName name{text, spot.box, spot.align, std::nullopt};
    // The leader ends at the name's letters, not at the margin its box keeps.
    const RectF ink{spot.box.x + 2, spot.box.y, spot.box.width - 4, spot.box.height};
    if (spot.leaderFrom) name.leader = EulerLeader{*spot.leaderFrom, NearestOnBox(ink, *spot.leaderFrom)};
    take(spot.box, spot.box, name.leader);
    return name;
}

}  // namespace

EulerTexts PlaceEulerTexts(const EulerGeometry& geometry, const std::vector<EulerNumber>& numbers,
                           const std::vector<std::u16string>& names, const RectF& canvas, std::vector<RectF> taken)
{
    EulerTexts texts;
    if (geometry.shapes.empty()) return texts;
    Placer placer(geometry, canvas, std::move(taken));
    auto regionOf = [&](int mask) {
        return std::find_if(geometry.regions.begin(), geometry.regions.end(),
                            [mask](const EulerRegionShape& r) { return r.mask == mask; });
    };
    std::vector<std::size_t> outside;
    for (const EulerNumber& number : numbers) {
        const auto region = regionOf(number.mask);
        std::optional<EulerLabel> label = region != geometry.regions.end() ? placer.inside(*region, number.text) : std::nullopt;
        if (!label) outside.push_back(texts.labels.size());
        texts.labels.push_back(label ? *label : EulerLabel{number.mask, RectF{}, 0, std::nullopt});
    }
    for (std::size_t k = 0; k < names.size() && k < geometry.shapes.size(); ++k)
        texts.names.push_back(placer.name(k, names[k]));
    for (std::size_t i : outside) {
        const auto region = regionOf(numbers[i].mask);
        if (region != geometry.regions.end()) texts.labels[i] = placer.beside(*region, numbers[i].text);
    }
    return texts;
}

}  // namespace quorv
