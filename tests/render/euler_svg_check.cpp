/*
 * Turns an Euler diagram's SVG back into placed texts and stroked lines, then checks them against
 * the expected counts, areas and set names. Reading resolves inherited styles and transforms, so
 * the check works in one coordinate system. The check rebuilds each set's shape from its outline
 * stroke and derives the regions from those shapes with GEOS. Bold numbers are matched to regions
 * first and names to outlines next; the texts left over are taken as the notes that must name the
 * hidden regions. Failures are collected as sentences, not thrown.
 */
#include "tests/render/euler_svg_check.h"

#include "model/set_names.h"
#include "render/euler/euler_geos.h"
#include "render/set_outlines.h"
#include "surface/text_layout.h"
#include "surface/text_measure.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace quorv::test {

namespace {

// Decides which rule applies to a region with items: from this area up it must show its count,
// below it the notes must name it.
constexpr double kVisibleArea = 4.0;         // as the view's kEulerVisibleArea
// Regions are shrunk by this and the joined shapes grown by it, so that the ink of the outline
// counts and not just its middle line.
constexpr double kOutlineHalfWidth = 2.0;    // of the 4-unit outlines
constexpr float kMinCountPx = 12;            // 9 points
constexpr double kNameInsideLimit = 0.10;    // of a name's box inside another set's shape
constexpr double kNameReach = 12;            // a name this near its outline needs no leader
// A leader's end this near its text touches it (lines are drawn on whole pixels).
constexpr double kLeaderReach = 3;
// Compared with its alpha, which ColorOf sets to FF for the colours it reads.
constexpr Argb kLeaderColor = 0xFF404040;

// An affine map, as SVG's matrix(a, b, c, d, e, f).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    PointF map(double x, double y) const { return {float(a * x + c * y + e), float(b * x + d * y + f)}; }
    Affine then(const Affine& inner) const  // this applied after inner
    {
        // With this as translate(10, 0) and inner as a scaling by 2, x = 3 is first doubled and
        // then moved, to 16. Swapping the two would give 26.
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b, a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
    }
    // The root of the area factor, so a mirrored map still gives a positive scale. It turns
    // lengths such as font sizes and line widths into picture units.
    double scale() const { return std::sqrt(std::abs(a * d - b * c)); }
};

std::vector<double> Numbers(const QString& text)
{
    std::vector<double> out;
    // A sign or a second decimal point starts a new number, as SVG allows: "10-5.5.5" gives 10,
    // -5.5 and .5.
    static const QRegularExpression number(QStringLiteral("[-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?"));
    for (const QRegularExpressionMatch& m : number.globalMatch(text)) out.push_back(m.captured().toDouble());
    return out;
}

// Reads a matrix of exactly six numbers or a translation, whose missing second number means 0.
// Text that starts with neither, empty text included, leaves the identity.
Affine TransformOf(const QString& text)
{
    Affine t;
    if (text.startsWith(QStringLiteral("matrix"))) {
        const std::vector<double> v = Numbers(text);
        if (v.size() == 6) t = {v[0], v[1], v[2], v[3], v[4], v[5]};
    } else if (text.startsWith(QStringLiteral("translate"))) {
        const std::vector<double> v = Numbers(text);
        if (!v.empty()) t.e = v[0], t.f = v.size() > 1 ? v[1] : 0;
    }
    return t;
}

std::optional<Argb> ColorOf(const QString& text)
{
    // Takes "#rrggbb" only. Other values, "none" among them, give no colour, and an element
    // without a stroke colour is not recorded as a line.
    if (text.size() != 7 || !text.startsWith(u'#')) return std::nullopt;
    bool ok = false;
    const unsigned rgb = text.mid(1).toUInt(&ok, 16);
    return ok ? std::optional<Argb>(0xFF000000u | rgb) : std::nullopt;
}

// The points of a path's outline, its cubic curves cut into short lines.
std::vector<PointF> PathPoints(const QString& d, const Affine& t)
{
    std::vector<PointF> points;
    static const QRegularExpression token(QStringLiteral("[MLCZmlcz]|[-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?"));
    QChar command = u'M';
    std::vector<double> args;
    double x = 0, y = 0;
    // Uses up the collected numbers under the current command, in sets of six for a curve and two
    // otherwise, so that one letter followed by 12 numbers after C draws two curves. The last
    // point is kept in x and y as the start of the next curve.
    auto flush = [&] {
        const std::size_t need = command == u'C' ? 6 : 2;
        while (args.size() >= need) {
            if (command == u'C') {
                const double x0 = x, y0 = y;
                // Sixteen steps along the curve. The start is left out because the command before
                // it has already added it; at i = 16 the formula gives the end point.
                for (int i = 1; i <= 16; ++i) {
                    const double s = i / 16.0, r = 1 - s;
                    const double px = r * r * r * x0 + 3 * r * r * s * args[0] + 3 * r * s * s * args[2] + s * s * s * args[4];
                    const double py = r * r * r * y0 + 3 * r * r * s * args[1] + 3 * r * s * s * args[3] + s * s * s * args[5];
                    points.push_back(t.map(px, py));
                }
                x = args[4], y = args[5];
            } else {
                x = args[0], y = args[1];
                points.push_back(t.map(x, y));
                // Further pairs after a move are lines, by the rules of SVG paths.
                if (command == u'M') command = u'L';
            }
            args.erase(args.begin(), args.begin() + std::ptrdiff_t(need));
        }
    };
    for (const QRegularExpressionMatch& m : token.globalMatch(d)) {
        const QString s = m.captured();
        if (s.size() == 1 && s[0].isLetter()) {
            // The numbers belong to the letter before them, so they are drawn before the command
            // changes. Z has no numbers and adds no point; polygon() closes the ring itself.
            flush();
            command = s[0].toUpper();
        } else {
            args.push_back(s.toDouble());
        }
    }
    // No letter follows the last command to set it off.
    flush();
    return points;
}

// Inherited presentation attributes, as the generator writes them on groups.
struct Style {
    Affine transform;
    std::optional<Argb> stroke;
    double strokeWidth = 1;
    QString fontFamily;
    double fontPx = 0;
    bool bold = false;
};

Style Inherit(const Style& outer, const QXmlStreamAttributes& attributes)
{
    // Starts from the enclosing style, so an attribute that is absent keeps the inherited value.
    // Those present replace it, except the transform, which is combined with the outer one.
    Style style = outer;
    if (attributes.hasAttribute(QStringLiteral("transform")))
        style.transform = outer.transform.then(TransformOf(attributes.value(QStringLiteral("transform")).toString()));
    if (attributes.hasAttribute(QStringLiteral("stroke"))) style.stroke = ColorOf(attributes.value(QStringLiteral("stroke")).toString());
    if (attributes.hasAttribute(QStringLiteral("stroke-width")))
        style.strokeWidth = attributes.value(QStringLiteral("stroke-width")).toDouble();
    if (attributes.hasAttribute(QStringLiteral("font-family")))
        style.fontFamily = attributes.value(QStringLiteral("font-family")).toString().remove(u'"').remove(u'\'');
    if (attributes.hasAttribute(QStringLiteral("font-size"))) {
        const QString size = attributes.value(QStringLiteral("font-size")).toString();
        const std::vector<double> v = Numbers(size);
        // Points become pixels at 96 to the inch: 9pt gives 12, the smallest size allowed for a
        // count.
        if (!v.empty()) style.fontPx = size.endsWith(QStringLiteral("pt")) ? v[0] * 96.0 / 72.0 : v[0];
    }
    if (attributes.hasAttribute(QStringLiteral("font-weight"))) {
        const QString weight = attributes.value(QStringLiteral("font-weight")).toString();
        // A word such as "normal" converts to 0 and so is not bold.
        style.bold = weight == QStringLiteral("bold") || weight.toInt() >= 600;
    }
    return style;
}

// The geometry the check needs, on a GEOS context of its own.
class Geometry {
public:
    using Owned = Geos::Geometry;
    Owned own(GEOSGeometry* g) const { return m_geos.own(g); }

    Owned polygon(const std::vector<PointF>& ring) const
    {
        std::vector<double> xy;
        for (const PointF& p : ring) xy.insert(xy.end(), {p.x, p.y});
        // Fewer than three points enclose nothing. The null result passes through the operations
        // below, which answer null for a null operand.
        if (ring.size() < 3) return own(nullptr);
        // GEOS wants a ring whose last point repeats its first.
        xy.insert(xy.end(), {ring.front().x, ring.front().y});
        GEOSCoordSequence* seq = GEOSCoordSeq_copyFromBuffer_r(m_handle, xy.data(), xy.size() / 2, 0, 0);
        // The ring takes over the coordinates and the polygon takes over the ring, so only the
        // finished polygon is given an owner.
        GEOSGeometry* shell = seq ? GEOSGeom_createLinearRing_r(m_handle, seq) : nullptr;
        Owned p = own(shell ? GEOSGeom_createPolygon_r(m_handle, shell, nullptr, 0) : nullptr);
        // A ring that crosses itself by rounding is mended.
        return p && GEOSisValid_r(m_handle, p.get()) != 1 ? own(GEOSMakeValid_r(m_handle, p.get())) : std::move(p);
    }
    Owned box(const RectF& r) const
    {
        return polygon({{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}});
    }
    Owned point(PointF p) const { return own(GEOSGeom_createPointFromXY_r(m_handle, p.x, p.y)); }
    Owned intersection(const Owned& a, const Owned& b) const
    {
        return own(a && b ? GEOSIntersection_r(m_handle, a.get(), b.get()) : nullptr);
    }
    Owned difference(const Owned& a, const Owned& b) const { return own(a && b ? GEOSDifference_r(m_handle, a.get(), b.get()) : nullptr); }
    Owned unite(const Owned& a, const Owned& b) const { return own(a && b ? GEOSUnion_r(m_handle, a.get(), b.get()) : nullptr); }
    // A negative distance shrinks the shape. Round corners get 8 segments per quarter circle.
    Owned buffer(const Owned& a, double by) const { return own(a ? GEOSBuffer_r(m_handle, a.get(), by, 8) : nullptr); }
    Owned boundary(const Owned& a) const { return own(a ? GEOSBoundary_r(m_handle, a.get()) : nullptr); }
    Owned clone(const Owned& a) const { return own(a ? GEOSGeom_clone_r(m_handle, a.get()) : nullptr); }
    double area(const Owned& a) const
    {
        double value = 0;
        return a && GEOSArea_r(m_handle, a.get(), &value) ? value : 0;
    }
    bool contains(const Owned& a, const Owned& b) const { return a && b && GEOSContains_r(m_handle, a.get(), b.get()) == 1; }
    // A missing geometry or a failed call counts as immensely far away, so it is not within reach
    // of anything.
    double distance(const Owned& a, const Owned& b) const
    {
        double value = 1e300;
        return a && b && GEOSDistance_r(m_handle, a.get(), b.get(), &value) ? value : 1e300;
    }

private:
    // Must stay declared before m_handle, which is initialised from it.
    Geos m_geos;
    GEOSContextHandle_t m_handle = m_geos.handle();
};

// Only the digits 0 to 9, at least one of them: a sign, a space or a grouping mark makes the text
// something other than a count.
bool IsNumber(const std::u16string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

std::u16string Utf16(const std::string& s)
{
    return QString::fromStdString(s).toStdU16String();
}

// Whether the text shows the name, whole or cut short with an ellipsis.
bool ShowsName(const std::u16string& text, const std::u16string& name)
{
    if (text == name) return true;
    return text.size() > 1 && text.back() == u'\u2026' && name.starts_with(text.substr(0, text.size() - 1));
}

std::string Narrow(const std::u16string& s)
{
    return QString::fromStdU16String(s).toStdString();
}

}  // namespace

// Keeps a stack with one style per open element, so each element inherits from its parent and the
// style is dropped at its end tag.
SvgPicture ReadSvgPicture(const QByteArray& svg)
{
    SvgPicture picture;
    QXmlStreamReader reader(svg);
    // The default style at the bottom stays for the whole document and gives the root element
    // something to inherit from.
    std::vector<Style> styles{Style{}};
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (styles.size() > 1) styles.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        const Style style = Inherit(styles.back(), reader.attributes());
        const QStringView name = reader.name();
        if (name == QStringLiteral("text")) {
            // Taken before the text is read, since that moves the reader on to the end tag.
            const QXmlStreamAttributes attributes = reader.attributes();
            const PointF at = style.transform.map(attributes.value(QStringLiteral("x")).toDouble(),
                                                  attributes.value(QStringLiteral("y")).toDouble());
            // Gathers the text of nested elements as well, so a text split into several spans is
            // one entry.
            const std::u16string text = reader.readElementText(QXmlStreamReader::IncludeChildElements).toStdU16String();
            const Font font{style.fontFamily.toStdString(), float(style.fontPx * style.transform.scale()),
                            style.bold ? FontStyleBold : FontStyleRegular};
            const QFontMetricsF metrics(qFontFor(font));
            // SVG gives a text's position but not its size, so the width is measured with the font
            // rebuilt from the style.
            const float width = float(TextMeasure(font).width(text));
            // The y of an SVG text is its baseline: the box starts one ascent above it and ends
            // one descent below.
            picture.texts.push_back({text, font, RectF{at.x, float(at.y - metrics.ascent()), width,
                                                      float(metrics.ascent() + metrics.descent())}});
            continue;  // the text's end element is read: its style was never pushed
        }
        styles.push_back(style);
        std::vector<PointF> points;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (name == QStringLiteral("path")) {
            points = PathPoints(attributes.value(QStringLiteral("d")).toString(), style.transform);
        } else if (name == QStringLiteral("polyline") || name == QStringLiteral("polygon")) {
            const std::vector<double> v = Numbers(attributes.value(QStringLiteral("points")).toString());
            // Takes the numbers in pairs; an odd one at the end is dropped.
            for (std::size_t i = 0; i + 1 < v.size(); i += 2) points.push_back(style.transform.map(v[i], v[i + 1]));
        } else if (name == QStringLiteral("line")) {
            points = {style.transform.map(attributes.value(QStringLiteral("x1")).toDouble(), attributes.value(QStringLiteral("y1")).toDouble()),
                      style.transform.map(attributes.value(QStringLiteral("x2")).toDouble(), attributes.value(QStringLiteral("y2")).toDouble())};
        }
        // Shapes that are only filled are left out, as the check looks at lines.
        if (!points.empty() && style.stroke && style.strokeWidth > 0)
            picture.strokes.push_back({*style.stroke, float(style.strokeWidth * style.transform.scale()), std::move(points)});
    }
    return picture;
}

std::vector<std::pair<std::size_t, std::size_t>> OverlappingTexts(const SvgPicture& picture)
{
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    // Starting j after i reports each pair once and does not compare a text with itself.
    for (std::size_t i = 0; i < picture.texts.size(); ++i)
        for (std::size_t j = i + 1; j < picture.texts.size(); ++j) {
            const RectF &a = picture.texts[i].box, &b = picture.texts[j].box;
            // The width shared by the two boxes, negative when they stand apart. Both directions
            // must exceed half a unit, so boxes that merely touch are no overlap.
            const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
            const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
            if (w > 0.5f && h > 0.5f) pairs.emplace_back(i, j);
        }
    return pairs;
}

// Regions are numbered by a bit mask in which bit k stands for set k, and the expected counts and
// areas are indexed by that mask. Mask 5 is what sets 0 and 2 share outside the others; mask 0,
// outside all sets, is skipped throughout.
EulerPictureCheck CheckEulerPicture(const SvgPicture& picture, const EulerExpectation& expected)
{
    EulerPictureCheck check;
    const Geometry geos;
    const std::size_t setCount = expected.setNames.size();
    auto problem = [&](std::string sentence) { check.problems.push_back(std::move(sentence)); };

    // Each set's outline: the longest stroke of its colour and width (the
    // legend draws short ones in the same pens).
    std::vector<Geometry::Owned> shapes;
    for (std::size_t k = 0; k < setCount; ++k) {
        const SvgStroke* outline = nullptr;
        for (const SvgStroke& s : picture.strokes)
            if ((s.color & 0xFFFFFF) == (g_setOutlineColors[k] & 0xFFFFFF) && std::abs(s.width - 4) < 0.5 &&
                (!outline || s.points.size() > outline->points.size()))
                outline = &s;
        shapes.push_back(outline ? geos.polygon(outline->points) : geos.own(nullptr));
        if (!shapes.back()) problem("no outline for set " + std::to_string(k + 1));
    }
    // The regions need every shape, so a missing outline ends the check here with just that
    // problem reported.
    if (!check.problems.empty() || setCount == 0) return check;
    std::map<int, Geometry::Owned> regions;
    // Built on first use and then kept, as several texts may ask for the same region. The
    // reference stays valid when others are added, because a map does not move its entries.
    auto region = [&](int mask) -> const Geometry::Owned& {
        Geometry::Owned& r = regions[mask];
        if (r) return r;
        // Intersects the shapes of the sets in the mask, then cuts away those of the other sets.
        // The first is cloned so that shapes keeps its own.
        for (std::size_t k = 0; k < setCount; ++k)
            if (mask >> k & 1) r = r ? geos.intersection(r, shapes[k]) : geos.clone(shapes[k]);
        for (std::size_t k = 0; k < setCount && r; ++k)
            if (!(mask >> k & 1)) r = geos.difference(r, shapes[k]);
        return r;
    };
    Geometry::Owned allShapes = geos.clone(shapes[0]);
    for (std::size_t k = 1; k < setCount; ++k) allShapes = geos.unite(allShapes, shapes[k]);
    allShapes = geos.buffer(allShapes, kOutlineHalfWidth);
    std::vector<const SvgStroke*> leaders;
    // A leader is told from other lines by its colour, its width of 1 and its two points.
    for (const SvgStroke& s : picture.strokes)
        if (s.color == kLeaderColor && std::abs(s.width - 1) < 0.5 && s.points.size() == 2) leaders.push_back(&s);

    for (const auto& [i, j] : OverlappingTexts(picture)) {
        ++check.overlaps;
        problem("\"" + Narrow(picture.texts[i].text) + "\" overlaps \"" + Narrow(picture.texts[j].text) + "\"");
    }

    // Every count where it belongs.
    std::vector<bool> claimed(expected.counts.size(), false);
    std::vector<bool> isCount(picture.texts.size(), false), isName(picture.texts.size(), false);
    check.smallestCountPx = 1e9f;
    for (std::size_t i = 0; i < picture.texts.size(); ++i) {
        const SvgText& t = picture.texts[i];
        // Size alone does not matter here: a bold number is taken as a count wherever it stands.
        if (!IsNumber(t.text) || t.font.style != FontStyleBold) continue;
        isCount[i] = true;
        check.smallestCountPx = std::min(check.smallestCountPx, t.font.sizePx);
        if (t.font.sizePx < kMinCountPx - 0.01f) problem("count " + Narrow(t.text) + " at " + std::to_string(t.font.sizePx) + " px");
        const int value = QString::fromStdU16String(t.text).toInt();
        const Geometry::Owned box = geos.box(t.box);
        bool placed = false;
        for (std::size_t m = 1; m < expected.counts.size() && !placed; ++m) {
            if (claimed[m] || expected.counts[m] != value || expected.areas[m] < kVisibleArea) continue;
            // The whole box must fit in the region after half the outline's width is taken off, so
            // the digits stay clear of the line.
            if (geos.contains(geos.buffer(region(int(m)), -kOutlineHalfWidth), box))
                placed = claimed[m] = true, ++check.countsInside;
        }
        // Tried only when no region contains the text, so a count that stands in its own region is
        // not assigned to another through a nearby leader.
        for (std::size_t m = 1; m < expected.counts.size() && !placed; ++m) {
            if (claimed[m] || expected.counts[m] != value || expected.areas[m] < kVisibleArea) continue;
            for (const SvgStroke* leader : leaders)
                for (int end = 0; end < 2 && !placed; ++end) {
                    // A leader may have been drawn from either end, so both are tried as the one
                    // beside the text; the other must lie in the region.
                    const Geometry::Owned near = geos.point(leader->points[end]), far = geos.point(leader->points[1 - end]);
                    if (geos.distance(near, box) <= kLeaderReach && geos.contains(region(int(m)), far))
                        placed = claimed[m] = true, ++check.countsOnLeaders;
                }
            // A count sent out of its region stands beside the shapes, where no other region claims it.
            if (placed && geos.area(geos.intersection(allShapes, box)) > 0) {
                ++check.leaderCountsOverShapes;
                problem("count " + Narrow(t.text) + " on a leader stands over a shape");
            }
        }
        if (!placed) problem("count " + Narrow(t.text) + " is in no region of that count, nor on a leader from one");
    }
    // The opposite direction: each visible region with items must have been claimed by a text
    // above.
    for (std::size_t m = 1; m < expected.counts.size(); ++m)
        if (expected.counts[m] > 0 && expected.areas[m] >= kVisibleArea) {
            ++check.counts;
            if (!claimed[m]) problem("region " + std::to_string(m) + " (" + std::to_string(expected.counts[m]) + " items) shows no count");
        }
    // No count was found, so the starting value is replaced by 0.
    if (check.smallestCountPx > 1e8f) check.smallestCountPx = 0;

    // Each name against its own outline, off the other shapes.
    for (std::size_t k = 0; k < setCount; ++k) {
        const std::u16string name = Utf16(expected.setNames[k]);
        const auto found = std::find_if(picture.texts.begin(), picture.texts.end(), [&](const SvgText& t) {
            return t.font.style == FontStyleBold && ShowsName(t.text, name);
        });
        // Not a problem in itself, but the legend's entry is then not marked as a name and its
        // text joins the notes.
        if (found == picture.texts.end()) continue;  // the legend names the sets
        isName[std::size_t(found - picture.texts.begin())] = true;
        const Geometry::Owned box = geos.box(found->box);
        Geometry::Owned others;
        for (std::size_t j = 0; j < setCount; ++j)
            if (j != k) others = others ? geos.unite(others, shapes[j]) : geos.clone(shapes[j]);
        // The share of the name's box covered by other sets; a box of 20 by 10 with 30 square
        // units covered gives 0.15, above the limit. The small divisor guards against a box
        // without area. A single set has no others and gives 0.
        const double inside = others ? geos.area(geos.intersection(others, box)) / std::max(geos.area(box), 1e-9) : 0;
        check.mostNameInside = std::max(check.mostNameInside, inside);
        if (inside > kNameInsideLimit)
            problem("name " + expected.setNames[k] + " lies " + std::to_string(int(std::lround(inside * 100))) + " % inside other sets");
        // The boundary line and not the filled shape: a name deep inside its own set would have
        // distance 0 to the shape while far from its outline.
        const Geometry::Owned outline = geos.boundary(shapes[k]);
        bool against = geos.distance(outline, box) <= kNameReach;
        for (const SvgStroke* leader : leaders)
            for (int end = 0; end < 2 && !against; ++end) {
                const Geometry::Owned near = geos.point(leader->points[end]), far = geos.point(leader->points[1 - end]);
                // One end at the text and the other at the outline, in either order.
                against = geos.distance(near, box) <= kLeaderReach && geos.distance(far, outline) <= kLeaderReach;
            }
        if (!against) problem("name " + expected.setNames[k] + " is neither beside its outline nor on a leader from it (" + std::to_string(geos.distance(outline, box)) + " away)");
    }

    // Every region with items that cannot be seen is named in the notes.
    QString notes;
    // Texts are joined in the order they were drawn with a space between, so an entry broken over
    // two lines can still be found as one piece.
    for (std::size_t i = 0; i < picture.texts.size(); ++i)
        if (!isCount[i] && !isName[i]) notes += QString::fromStdU16String(picture.texts[i].text) + u' ';
    notes = notes.simplified();
    for (std::size_t m = 1; m < expected.counts.size(); ++m) {
        if (expected.counts[m] <= 0 || expected.areas[m] >= kVisibleArea) continue;
        ++check.hidden;
        QStringList sets;
        for (std::size_t k = 0; k < setCount; ++k)
            if (m >> k & 1) sets << QString::fromStdString(expected.setNames[k]);
        // For sets A and B with one item this reads A, the intersection sign, B and "(1 item)".
        // Runs of white space are folded here as in the notes, so that a name with double spaces
        // still matches.
        const QString entry = (sets.join(QStringLiteral(" \u2229 ")) + QStringLiteral(" (") +
                               QString::fromStdString(GroupedCount(expected.counts[m])) +
                               (expected.counts[m] == 1 ? QStringLiteral(" item)") : QStringLiteral(" items)")))
                                  .simplified();
        if (notes.contains(entry)) ++check.hiddenNamed;
        else problem("hidden region " + entry.toStdString() + " is not named");
    }
    return check;
}

}  // namespace quorv::test
