// Plain EMF side of an operation, for readers that skip EMF+ (and for GDI).
// Only records every common reader handles; each object is created,
// selected, used, deselected and deleted within its operation.
#include "platform/metafile/arc_curve.h"
#include "platform/metafile/emf_constants.h"
#include "platform/metafile/ink_extent.h"
#include "platform/metafile/op_records.h"
#include "surface/overloaded.h"
#include "surface/text_layout.h"
#include "surface/text_measure.h"

#include <QString>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace quorv::emf {

namespace {

U_COLORREF colorRef(Argb c)
{
    return colorref3_set(std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c));
}

bool invisible(Argb c)
{
    return (c >> 24) == 0;
}

std::int32_t toInt(double v)
{
    return static_cast<std::int32_t>(std::clamp(std::lround(v), long(INT32_MIN / 2), long(INT32_MAX / 2)));
}

// Smallest integer rectangle holding r (right/bottom exclusive, as GDI takes them).
U_RECTL outerRect(const RectF& r)
{
    return {toInt(std::floor(r.x)), toInt(std::floor(r.y)), toInt(std::ceil(double(r.x) + r.width)),
            toInt(std::ceil(double(r.y) + r.height))};
}

U_RECTL rectL(const RectI& r)
{
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

// Creates and selects a geometric pen with GDI+'s caps and joins; release()
// deselects and deletes it. (Not a destructor: appending may throw.)
class SelectedPen {
public:
    SelectedPen(EmfWriter& w, const Pen& pen) : m_w(w)
    {
        const std::uint32_t width = static_cast<std::uint32_t>(std::max(1L, std::lround(pen.width)));
        PU_EXTLOGPEN elp = extlogpen_set(U_PS_GEOMETRIC | U_PS_SOLID | U_PS_ENDCAP_FLAT | U_PS_JOIN_MITER, width,
                                         U_BS_SOLID, colorRef(pen.color), 0, 0, nullptr);
        if (!elp)
            throw std::bad_alloc();
        char* rec = extcreatepen_set(&m_handle, w.handles(), nullptr, 0, nullptr, elp);
        std::free(elp);
        w.append(rec);
        w.append(selectobject_set(m_handle, w.handles()));
    }
    void release()
    {
        m_w.append(selectobject_set(kNullPen, m_w.handles()));
        m_w.append(deleteobject_set(&m_handle, m_w.handles()));
    }
    SelectedPen(const SelectedPen&) = delete;
    SelectedPen& operator=(const SelectedPen&) = delete;

private:
    EmfWriter& m_w;
    std::uint32_t m_handle = 0;
};

void writeLine(EmfWriter& w, const op::Line& l)
{
    if (invisible(l.pen.color))
        return;
    SelectedPen pen(w, l.pen);
    const U_RECTL bounds{std::min(l.from.x, l.to.x), std::min(l.from.y, l.to.y), std::max(l.from.x, l.to.x),
                         std::max(l.from.y, l.to.y)};
    auto fits16 = [](int v) { return v >= INT16_MIN && v <= INT16_MAX; };
    if (fits16(bounds.left) && fits16(bounds.top) && fits16(bounds.right) && fits16(bounds.bottom)) {
        const U_POINT16 pts[2] = {{std::int16_t(l.from.x), std::int16_t(l.from.y)},
                                  {std::int16_t(l.to.x), std::int16_t(l.to.y)}};
        w.append(U_EMRPOLYLINE16_set(bounds, 2, pts));
    } else {
        const U_POINTL pts[2] = {{l.from.x, l.from.y}, {l.to.x, l.to.y}};
        w.append(U_EMRPOLYLINE_set(bounds, 2, pts));
    }
    pen.release();
}

// Curves are written in steps of 1/16 unit about their own centre, under a
// world transform that scales them back: whole-unit points would put them up
// to 0.7 units off. (Sixteenths, because emf2svg prints the transform with
// four decimals, which hold 1/16 exactly.) Every common reader honours the
// transform and scales the pen with it.
constexpr int kCurveSteps = 16;
// How far the cubics may stray from an arc; rounding to sixteenths adds at
// most 0.045, so the written curve stays within 0.07 units of the arc.
constexpr double kArcTolerance = 0.02;

// Points in sixteenths about the centre of their box, and the transform
// that scales them back.
struct ScaledPoints {
    std::vector<U_POINTL> steps;
    bool fits16 = true;
    U_XFORM transform{};
};

ScaledPoints scaledPoints(const std::vector<CurvePoint>& points)
{
    double left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (const CurvePoint& p : points) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    // The origin as the transform stores it, so the offsets below are exact.
    const float originX = float((left + right) / 2), originY = float((top + bottom) / 2);
    ScaledPoints scaled;
    for (const CurvePoint& p : points) {
        const U_POINTL q{toInt((p.x - originX) * kCurveSteps), toInt((p.y - originY) * kCurveSteps)};
        scaled.fits16 = scaled.fits16 && q.x >= INT16_MIN && q.x <= INT16_MAX && q.y >= INT16_MIN && q.y <= INT16_MAX;
        scaled.steps.push_back(q);
    }
    const float unit = 1.0f / kCurveSteps;
    scaled.transform = U_XFORM{unit, 0, 0, unit, originX, originY};
    return scaled;
}

std::vector<U_POINT16> points16(const std::vector<U_POINTL>& steps)
{
    std::vector<U_POINT16> out;
    for (const U_POINTL& q : steps)
        out.push_back({std::int16_t(q.x), std::int16_t(q.y)});
    return out;
}

U_RECTL inkBounds(const DrawOp& op)
{
    InkBounds ink;
    ink.add(inkExtent(op));
    const InkBounds::Inclusive px = ink.pixels();
    return U_RECTL{px.left, px.top, px.right, px.bottom};
}

// Draws `draw` (which appends the shape's record) under the scaling transform.
template <class Draw>
void underTransform(EmfWriter& w, const U_XFORM& transform, Draw draw)
{
    w.append(U_EMRSAVEDC_set());
    w.append(U_EMRSETWORLDTRANSFORM_set(transform));
    draw();
    // Restoring the DC resets the transform too, but emf2svg keeps drawing
    // in the scaled one unless it is reset by name.
    w.append(U_EMRMODIFYWORLDTRANSFORM_set(U_XFORM{1, 0, 0, 1, 0, 0}, U_MWT_IDENTITY));
    w.append(U_EMRRESTOREDC_set(-1));
}

void writeCurve(EmfWriter& w, const Pen& pen, const std::vector<CurvePoint>& points, const DrawOp& op)
{
    if (points.size() < 4)
        return;
    const ScaledPoints scaled = scaledPoints(points);
    const U_RECTL bounds = inkBounds(op);
    const auto count = static_cast<std::uint32_t>(scaled.steps.size());
    underTransform(w, scaled.transform, [&] {
        // A geometric pen's width is in the units the transform scales.
        SelectedPen selected(w, Pen{pen.color, pen.width * kCurveSteps});
        if (scaled.fits16)
            w.append(U_EMRPOLYBEZIER16_set(bounds, count, points16(scaled.steps).data()));
        else
            w.append(U_EMRPOLYBEZIER_set(bounds, count, scaled.steps.data()));
        selected.release();
    });
}

// Readers take EMR_ARC's end points and direction each their own way;
// Bézier curves they all draw alike.
void writeArc(EmfWriter& w, const op::Arc& a)
{
    if (invisible(a.pen.color) || a.sweepAngle == 0)
        return;
    writeCurve(w, a.pen, arcCurve(a, kArcTolerance), a);
}

void writeBeziers(EmfWriter& w, const op::Beziers& b)
{
    if (invisible(b.pen.color))
        return;
    std::vector<CurvePoint> points;
    for (const PointF& p : b.points)
        points.push_back({p.x, p.y});
    writeCurve(w, b.pen, points, b);
}

void writeEllipse(EmfWriter& w, const op::Ellipse& e)
{
    if (invisible(e.pen.color))
        return;
    SelectedPen pen(w, e.pen);
    w.append(selectobject_set(kNullBrush, w.handles()));
    w.append(U_EMRELLIPSE_set(rectL(e.box)));
    pen.release();
}

// A solid brush and no pen around one shape record.
template <class ShapeRecord>
void writeFilled(EmfWriter& w, Argb color, ShapeRecord shape)
{
    std::uint32_t brush = 0;
    w.append(createbrushindirect_set(&brush, w.handles(), logbrush_set(U_BS_SOLID, colorRef(color), 0)));
    w.append(selectobject_set(brush, w.handles()));
    w.append(selectobject_set(kNullPen, w.handles()));
    w.append(shape());
    w.append(selectobject_set(kNullBrush, w.handles()));
    w.append(deleteobject_set(&brush, w.handles()));
}

void writeFill(EmfWriter& w, const op::FillRect& f)
{
    if (invisible(f.color) || f.rect.width <= 0 || f.rect.height <= 0)
        return;
    writeFilled(w, f.color, [&] { return U_EMRRECTANGLE_set(rectL(f.rect)); });
}

// In sixteenths, as the curves are: whole-unit corners would open hairline
// gaps between neighbouring polygons and move their edges off the curves
// drawn over them.
void writeFillPolygon(EmfWriter& w, const op::FillPolygon& f)
{
    if (invisible(f.color) || f.points.size() < 3)
        return;
    std::vector<CurvePoint> points;
    for (const PointF& p : f.points)
        points.push_back({p.x, p.y});
    const ScaledPoints scaled = scaledPoints(points);
    const U_RECTL bounds = inkBounds(f);
    const auto count = static_cast<std::uint32_t>(scaled.steps.size());
    underTransform(w, scaled.transform, [&] {
        writeFilled(w, f.color, [&] {
            return scaled.fits16 ? U_EMRPOLYGON16_set(bounds, count, points16(scaled.steps).data())
                                 : U_EMRPOLYGON_set(bounds, count, scaled.steps.data());
        });
    });
}

void writeFillEllipse(EmfWriter& w, const op::FillEllipse& f)
{
    if (invisible(f.color) || f.box.width <= 0 || f.box.height <= 0)
        return;
    writeFilled(w, f.color, [&] { return U_EMRELLIPSE_set(rectL(f.box)); });
}

// Whole-pixel advances whose running sum follows the exact one, so the
// line keeps its measured width.
void advances(TextMeasure& measure, std::u16string_view s, std::uint32_t* dx)
{
    double exact = 0;
    long placed = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (QChar::isLowSurrogate(s[i]))
            continue;  // the pair's advance sits on its first half
        const std::size_t length = (QChar::isHighSurrogate(s[i]) && i + 1 < s.size()) ? 2 : 1;
        exact += measure.width(s.substr(i, length));
        const long reach = std::lround(exact);
        const auto advance = static_cast<std::uint32_t>(std::max(0L, reach - placed));
        std::memcpy(dx + i, &advance, sizeof advance);
        placed += long(advance);
    }
}

// EMR_EXTTEXTOUTW with its rectangle always present, the string and then its
// advances after it, laid out in place as libUEMF lays out the record.
void writeTextLine(EmfWriter& w, TextMeasure& measure, const TextLine& line, const TextLayout& layout,
                   const U_RECTL& clip)
{
    // Blank lines as one space, as in the EMF+ records, so the line count survives.
    const std::u16string_view text = line.text.empty() ? std::u16string_view(kBlankLine) : line.text;
    const std::size_t chars = text.size();
    const std::size_t stringBytes = (chars * 2 + 3) & ~std::size_t{3};
    constexpr std::size_t kStringOffset = 76;  // header, bounds, mode, scales, U_EMRTEXT, its rectangle, offDx
    const std::size_t dxOffset = kStringOffset + stringBytes;
    std::uint8_t* at = w.appendRecord(EmrExtTextOutW, dxOffset + 4 * chars) - 8;  // offsets from the record's start

    struct Fixed {
        U_RECTL bounds;
        std::uint32_t graphicsMode;
        float exScale, eyScale;
        U_POINTL reference;
        std::uint32_t chars, offString, options;
        U_RECTL rect;
        std::uint32_t offDx;
    };
    static_assert(sizeof(Fixed) == kStringOffset - 8);
    const Fixed fixed{outerRect(RectF{line.left, line.rect.y, line.width, line.rect.height}),
                      U_GM_COMPATIBLE,
                      2540.0f / kDpi,
                      2540.0f / kDpi,
                      U_POINTL{toInt(line.left), toInt(line.baseline)},
                      static_cast<std::uint32_t>(chars),
                      static_cast<std::uint32_t>(kStringOffset),
                      layout.clipped ? std::uint32_t{U_ETO_CLIPPED} : 0,
                      layout.clipped ? clip : U_RECTL{0, 0, -1, -1},
                      static_cast<std::uint32_t>(dxOffset)};
    std::memcpy(at + 8, &fixed, sizeof fixed);
    std::memcpy(at + kStringOffset, text.data(), chars * 2);
    advances(measure, text, reinterpret_cast<std::uint32_t*>(at + dxOffset));
}

void writeText(EmfWriter& w, const op::Text& t, const TextLayout& layout)
{
    if (invisible(t.color))
        return;
    TextMeasure measure(t.font);
    const U_RECTL clip = outerRect(t.box);

    // Written in place: a label is a dozen records, each of which libUEMF's
    // constructors would make on the heap first.
    w.appendFields(EmrSaveDc);
    if (layout.clipped)
        w.appendFields(EmrIntersectClipRect, clip);

    std::uint16_t face[U_LF_FACESIZE] = {};
    const std::u16string family = QString::fromStdString(t.font.family).toStdU16String();
    std::copy_n(family.begin(), std::min<std::size_t>(family.size(), U_LF_FACESIZE - 1), face);
    // A negative height asks for that em size rather than that cell height.
    const U_LOGFONT lf = logfont_set(-toInt(t.font.sizePx), 0, 0, 0, (t.font.style & FontStyleBold) ? U_FW_BOLD : U_FW_NORMAL,
                                     0, 0, 0, U_DEFAULT_CHARSET, U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS,
                                     U_DEFAULT_QUALITY, U_DEFAULT_PITCH | U_FF_DONTCARE, face);
    std::uint32_t font = 0;
    if (emf_htable_insert(&font, w.handles()) != 0)
        throw std::bad_alloc();
    w.appendFields(EmrExtCreateFontIndirectW, font, lf);
    w.appendFields(EmrSelectObject, font);
    w.appendFields(EmrSetBkMode, std::uint32_t{U_TRANSPARENT});
    w.appendFields(EmrSetTextColor, colorRef(t.color));
    w.appendFields(EmrSetTextAlign, std::uint32_t{U_TA_LEFT | U_TA_BASELINE});

    for (const TextLine& line : layout.lines)
        writeTextLine(w, measure, line, layout, clip);
    // Restoring deselects the font, which may then be deleted.
    w.appendFields(EmrRestoreDc, std::int32_t{-1});
    w.appendFields(EmrDeleteObject, font);
    emf_htable_delete(&font, w.handles());
}

}  // namespace

void writeFallbackRecords(EmfWriter& w, const DrawOp& op, const TextLayout& layout)
{
    std::visit(Overloaded{
                   [](const op::SetSmoothing&) {},  // EMF has no anti-aliasing switch
                   [&](const op::FillRect& f) { writeFill(w, f); },
                   [&](const op::Line& l) { writeLine(w, l); },
                   [&](const op::Arc& a) { writeArc(w, a); },
                   [&](const op::Ellipse& e) { writeEllipse(w, e); },
                   [&](const op::Beziers& b) { writeBeziers(w, b); },
                   [&](const op::FillPolygon& f) { writeFillPolygon(w, f); },
                   [&](const op::FillEllipse& f) { writeFillEllipse(w, f); },
                   [&](const op::Text& t) { writeText(w, t, layout); },
               },
               op);
}

}  // namespace quorv::emf
