// Plain EMF records -> drawing operations, for files without EMF+. Covers
// the records our recorder writes as its fallback and their close kin.
#include "platform/metafile/emf_constants.h"
#include "platform/metafile/record_decoders.h"
#include "surface/text_layout.h"

#include <QFontMetricsF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace quorv::emf {

namespace {

// Replays metafile records one at a time against a small drawing state. record() takes each record
// in file order: creation records fill m_objects, selecting copies an entry into m_state, and
// saving and restoring push and pop m_state on m_saved. Drawing records combine their own geometry
// with the pen, brush, font, clip and transform held at that moment and append operations to
// m_out, while text lines go to m_text. Order therefore matters, since a shape is drawn with
// whatever earlier records left selected. The free helpers turn raw integers into colours, boxes
// and angles without overflowing.
Argb fromColorRef(std::uint32_t c)
{
    return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

struct Edges {
    std::int32_t left, top, right, bottom;
};

Edges edges(ByteReader& in)
{
    // Braces, unlike call parentheses, guarantee left-to-right evaluation, so the four reads match
    // the field order.
    return {in.i32(), in.i32(), in.i32(), in.i32()};
}

RectF toRectF(const Edges& e)
{
    // The subtraction is done in double because right - left may not fit in 32 bits.
    return {float(e.left), float(e.top), float(double(e.right) - e.left), float(double(e.bottom) - e.top)};
}

// Distance between two edges, or 0 when it does not fit in an int: from -2000000000 to 2000000000
// is 4000000000, so the result is 0.
int span(std::int32_t from, std::int32_t to)
{
    const std::int64_t d = std::int64_t(to) - from;
    return d > INT32_MAX || d < INT32_MIN ? 0 : int(d);
}

RectI toRectI(const Edges& e)
{
    return {e.left, e.top, span(e.left, e.right), span(e.top, e.bottom)};
}

// Angle of a point seen from the box centre, degrees clockwise (y down).
double angleTo(const RectF& box, std::int32_t x, std::int32_t y)
{
    const double cx = box.x + box.width / 2.0, cy = box.y + box.height / 2.0;
    return std::atan2(y - cy, x - cx) * 180.0 / std::numbers::pi;
}

using Transform = EmfDecoder::Transform;

// The transform that applies a, then b.
Transform compose(const Transform& a, const Transform& b)
{
    // Points are row vectors, so order matters. With a scaling by 1/16 and b moving by 10, x = 32
    // becomes 2 and then 12; the other way round it would be 42 / 16 = 2.625.
    return {a.m11 * b.m11 + a.m12 * b.m21,      a.m11 * b.m12 + a.m12 * b.m22,      a.m21 * b.m11 + a.m22 * b.m21,
            a.m21 * b.m12 + a.m22 * b.m22,      a.dx * b.m11 + a.dy * b.m21 + b.dx, a.dx * b.m12 + a.dy * b.m22 + b.dy};
}

// Narrows a computed value to float: NaN and infinity become 0, and the rest is held within ±1e9.
float finiteCoordinate(double v)
{
    return std::isfinite(v) ? float(std::clamp(v, -1e9, 1e9)) : 0.0f;
}

}  // namespace

// Entry for a new object, created if the handle is unused and overwritten by the caller if not.
// Null for an index with the stock bit, in which case callers accept the record but store nothing.
EmfDecoder::Object* EmfDecoder::slot(std::uint32_t index)
{
    if (index & kStockObject)
        return nullptr;
    m_highestHandle = std::max(m_highestHandle, index);
    return &m_objects[index];
}

// Emits one segment with the selected pen, or nothing when a null pen is selected.
void EmfDecoder::line(PointI from, PointI to)
{
    if (const auto* p = std::get_if<Pen>(&m_state.pen))
        m_out.emplace_back(op::Line{*p, from, to});
}

// Returns false when a record is too short for the fields it needs. Unknown types, unknown handles
// and shapes with nothing to draw still return true.
bool EmfDecoder::record(std::uint32_t type, std::span<const std::uint8_t> record)
{
    ByteReader in(record);
    in.skip(8);
    // Consecutive text lines may be separated by font, colour, alignment and selection records, so
    // these do not end the run. Each line is handed over with its own font and colour. Any other
    // record flushes first, before it changes the state or draws.
    if (type != EmrExtTextOutW && type != EmrSetTextColor && type != EmrSetTextAlign && type != EmrSetBkMode &&
        type != EmrSelectObject && type != EmrExtCreateFontIndirectW && type != EmrDeleteObject)
        m_text.flush();
    switch (type) {
    case EmrExtCreatePen: {
        const std::uint32_t ih = in.u32();
        in.skip(16);  // bitmap offsets and sizes
        const std::uint32_t style = in.u32();
        const std::uint32_t width = in.u32();
        in.u32();  // brush style
        const std::uint32_t color = in.u32();
        if (!in.ok())
            return false;
        // The low four bits of the style hold the line pattern; everything but the null pattern
        // becomes a solid pen.
        if (Object* o = slot(ih))
            *o = (style & 0xF) == kPsNull ? Object{NullPen{}} : Object{Pen{fromColorRef(color), float(width)}};
        return true;
    }
    case EmrCreatePen: {
        const std::uint32_t ih = in.u32();
        const std::uint32_t style = in.u32();
        const std::int32_t width = in.i32();
        in.i32();
        const std::uint32_t color = in.u32();
        if (!in.ok())
            return false;
        // GDI draws a pen of width 0 one pixel wide, so the width is raised to at least 1.
        if (Object* o = slot(ih))
            *o = (style & 0xF) == kPsNull ? Object{NullPen{}}
                                          : Object{Pen{fromColorRef(color), float(std::max(1, width))}};
        return true;
    }
    case EmrCreateBrushIndirect: {
        const std::uint32_t ih = in.u32();
        const std::uint32_t style = in.u32();
        const std::uint32_t color = in.u32();
        if (!in.ok())
            return false;
        if (Object* o = slot(ih))
            *o = style == kBsNull ? Object{NullBrush{}} : Object{Brush{fromColorRef(color)}};
        return true;
    }
    case EmrExtCreateFontIndirectW: {
        const std::uint32_t ih = in.u32();
        const std::int32_t height = in.i32();
        in.skip(12);  // width, escapement, orientation
        const std::int32_t weight = in.i32();
        in.skip(8);
        std::u16string face = in.utf16(kFaceNameLength);
        if (!in.ok())
            return false;
        // The name sits in a fixed-length field and ends at the first NUL. Without one, find()
        // gives npos and the minimum keeps the full length.
        face.resize(std::min(face.find(u'\0'), face.size()));
        // Heights of -12 and 12 both give size 12. INT32_MIN is set apart because its absolute
        // value does not fit in an int.
        const float size = height == INT32_MIN ? 0.0f : float(std::abs(height));
        if (Object* o = slot(ih))
            *o = Font{QString::fromStdU16String(face).toStdString(), size,
                      weight >= 600 ? FontStyleBold : FontStyleRegular};
        return true;
    }
    case EmrSelectObject: {
        const std::uint32_t ih = in.u32();
        if (!in.ok())
            return false;
        // Stock objects have no entry in m_objects; the bits below the flag pick one. Those not
        // listed leave the selection alone.
        if (ih & kStockObject) {
            switch (ih & 0x7FFFFFFF) {
            case 0: m_state.brush = Brush{0xFFFFFFFF}; break;
            case 4: m_state.brush = Brush{0xFF000000}; break;
            case 5: m_state.brush = NullBrush{}; break;
            case 6: m_state.pen = Pen{0xFFFFFFFF, 1}; break;
            case 7: m_state.pen = Pen{0xFF000000, 1}; break;
            case 8: m_state.pen = NullPen{}; break;
            default: break;
            }
            return true;
        }
        const auto found = m_objects.find(ih);
        if (found == m_objects.end())
            return true;
        // The object is copied into the slot of its kind, so deleting or replacing the handle
        // later does not change what is selected.
        const Object& o = found->second;
        if (std::holds_alternative<Pen>(o) || std::holds_alternative<NullPen>(o))
            m_state.pen = o;
        if (std::holds_alternative<Brush>(o) || std::holds_alternative<NullBrush>(o))
            m_state.brush = o;
        if (std::holds_alternative<Font>(o))
            m_state.font = o;
        return true;
    }
    case EmrDeleteObject: {
        const std::uint32_t ih = in.u32();
        if (!in.ok())
            return false;
        m_objects.erase(ih);
        return true;
    }
    case EmrSetTextColor:
        m_state.textColor = fromColorRef(in.u32());
        return in.ok();
    case EmrSetTextAlign:
        m_state.textAlign = in.u32();
        return in.ok();
    case EmrSaveDc:
        // The limit bounds the memory that a long run of saves can take; saves beyond it are
        // accepted without being stored.
        if (m_saved.size() < 1024)
            m_saved.push_back(m_state);
        return true;
    case EmrRestoreDc: {
        const std::int32_t relative = in.i32();
        if (!in.ok())
            return false;
        // Only relative restores are followed. With three saved states, -2 shrinks the stack to
        // two, restores the second and pops it, leaving one. The 64-bit negation keeps INT32_MIN
        // from overflowing, and a depth beyond the stack changes nothing.
        if (relative < 0 && std::size_t(-std::int64_t(relative)) <= m_saved.size()) {
            m_saved.resize(m_saved.size() - std::size_t(-std::int64_t(relative)) + 1);
            m_state = m_saved.back();
            m_saved.pop_back();
        }
        return true;
    }
    case EmrIntersectClipRect: {
        const RectF r = toRectF(edges(in));
        if (!in.ok())
            return false;
        // The first clip is taken as it is and later ones can only narrow it. Being part of
        // m_state, it is undone by a restore.
        if (!m_state.clip) {
            m_state.clip = r;
        } else {
            const RectF c = *m_state.clip;
            const float left = std::max(c.x, r.x), top = std::max(c.y, r.y);
            const float right = std::min(c.x + c.width, r.x + r.width);
            const float bottom = std::min(c.y + c.height, r.y + r.height);
            // Boxes that do not meet give zero size, not negative: spans 0..100 and 150..200 give
            // left 150, right 100 and so width 0.
            m_state.clip = RectF{left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
        }
        return true;
    }
    case EmrMoveToEx:
        m_state.position = {in.i32(), in.i32()};
        return in.ok();
    case EmrLineTo: {
        const PointI to{in.i32(), in.i32()};
        if (!in.ok())
            return false;
        line(m_state.position, to);
        // The position advances even when a null pen drew nothing, so the next line starts in the
        // right place.
        m_state.position = to;
        return true;
    }
    case EmrPolyline16:
    case EmrPolyline: {
        in.skip(16);
        const std::uint32_t count = in.u32();
        const std::size_t each = type == EmrPolyline16 ? 4 : 8;
        // Dividing the remaining bytes avoids the overflow that count * each could have: 20 bytes
        // hold at most five 4-byte points.
        if (!in.ok() || count > in.remaining() / each)
            return false;
        PointI previous;
        for (std::uint32_t i = 0; i < count; ++i) {
            const PointI p = type == EmrPolyline16 ? PointI{in.i16(), in.i16()} : PointI{in.i32(), in.i32()};
            // The first point only sets the start, so n points give n - 1 lines, and none or one
            // gives nothing.
            if (i > 0)
                line(previous, p);
            previous = p;
        }
        return in.ok();
    }
    case EmrPolyBezier:
    case EmrPolyBezier16:
        return curve(type, in);
    case EmrPolygon:
    case EmrPolygon16:
        return polygon(type, in);
    case EmrSetWorldTransform:
    case EmrModifyWorldTransform:
        return worldTransform(type, in);
    case EmrArc: {
        const Edges box = edges(in);
        const std::int32_t sx = in.i32(), sy = in.i32(), ex = in.i32(), ey = in.i32();
        if (!in.ok())
            return false;
        const auto* p = std::get_if<Pen>(&m_state.pen);
        if (!p)
            return true;
        // Counter-clockwise from the first point to the second is, read
        // clockwise, a sweep from the second point to the first.
        const RectF r = toRectF(box);
        // In a box from 0,0 to 100,100, a first point at 100,50 lies at 0 degrees and a second at
        // 50,0 at -90. The arc starts at -90 and sweeps (0 + 90 + 720) mod 360 = 90.
        const double start = angleTo(r, ex, ey);
        // fmod keeps the sign of its dividend, so 720 is added to make it positive. Both points at
        // the same angle mean a full turn, not an empty arc.
        double sweep = std::fmod(angleTo(r, sx, sy) - start + 720.0, 360.0);
        if (sweep == 0)
            sweep = 360;
        m_out.emplace_back(op::Arc{*p, r, float(start), float(sweep)});
        return true;
    }
    case EmrEllipse: {
        const Edges box = edges(in);
        if (!in.ok())
            return false;
        // GDI fills with the brush, then strokes with the pen.
        if (const auto* b = std::get_if<Brush>(&m_state.brush))
            m_out.emplace_back(op::FillEllipse{b->color, toRectI(box)});
        if (const auto* p = std::get_if<Pen>(&m_state.pen))
            m_out.emplace_back(op::Ellipse{*p, toRectI(box)});
        return true;
    }
    case EmrRectangle: {
        const Edges box = edges(in);
        if (!in.ok())
            return false;
        if (const auto* b = std::get_if<Brush>(&m_state.brush))
            m_out.emplace_back(op::FillRect{b->color, toRectI(box)});
        return true;
    }
    case EmrExtTextOutW:
        // text() gets the whole record, not the advanced reader, because the string offset counts
        // from the record's start.
        return text(record);
    default:
        return true;
    }
}

// Only curves and polygons follow the world transform: our own files set one
// around each of them alone, and other records are drawn as they were before.
std::optional<std::vector<PointF>> EmfDecoder::transformedPoints(bool sixteen, ByteReader& in) const
{
    in.skip(16);  // bounds
    const std::uint32_t count = in.u32();
    const std::size_t each = sixteen ? 4 : 8;
    // Checked before reserve(), so a false count cannot ask for more points than the record has
    // bytes for.
    if (!in.ok() || count > in.remaining() / each)
        return std::nullopt;
    const Transform& t = m_state.world;
    std::vector<PointF> points;
    points.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const double x = sixteen ? in.i16() : in.i32();
        const double y = sixteen ? in.i16() : in.i32();
        // The fallback writer stores sixteenths about a centre: with m11 = 1/16, m21 = 0 and dx =
        // 50, a stored x of 32 comes out as 52.
        points.push_back({finiteCoordinate(t.m11 * x + t.m21 * y + t.dx), finiteCoordinate(t.m12 * x + t.m22 * y + t.dy)});
    }
    if (!in.ok())
        return std::nullopt;
    return points;
}

bool EmfDecoder::curve(std::uint32_t type, ByteReader& in)
{
    std::optional<std::vector<PointF>> points = transformedPoints(type == EmrPolyBezier16, in);
    if (!points)
        return false;
    const auto* pen = std::get_if<Pen>(&m_state.pen);
    // Four points make one segment and each further segment adds three, so 4, 7 and 10 are whole.
    // The count is taken before the points are moved away.
    const std::size_t count = points->size();
    // Like GDI, nothing for a count that is not whole cubic segments.
    if (!pen || count < 4 || (count - 1) % 3 != 0)
        return true;
    // A geometric pen's width is scaled with the points.
    const Transform& t = m_state.world;
    op::Beziers curve{*pen, std::move(*points)};
    // The root of the determinant is the mean scale of the transform. At 1/16 both ways it is
    // sqrt(1/256) = 1/16, so a pen written as 32 comes back as 2. Only the operation's copy
    // changes; the selected pen keeps its width.
    curve.pen.width = finiteCoordinate(pen->width * std::sqrt(std::fabs(t.m11 * t.m22 - t.m12 * t.m21)));
    m_out.emplace_back(std::move(curve));
    return true;
}

// The brush's fill only; our files draw polygons with no pen.
bool EmfDecoder::polygon(std::uint32_t type, ByteReader& in)
{
    std::optional<std::vector<PointF>> points = transformedPoints(type == EmrPolygon16, in);
    if (!points)
        return false;
    // Fewer than three corners enclose no area, so they are accepted without a fill.
    if (const auto* b = std::get_if<Brush>(&m_state.brush); b && points->size() >= 3)
        m_out.emplace_back(op::FillPolygon{b->color, std::move(*points)});
    return true;
}

bool EmfDecoder::worldTransform(std::uint32_t type, ByteReader& in)
{
    Transform x;
    x.m11 = in.f32();
    x.m12 = in.f32();
    x.m21 = in.f32();
    x.m22 = in.f32();
    x.dx = in.f32();
    x.dy = in.f32();
    // Only the modify record carries a mode after its six numbers; the set record is handled as if
    // its mode were MwtSet.
    const std::uint32_t mode = type == EmrSetWorldTransform ? std::uint32_t(MwtSet) : in.u32();
    if (!in.ok())
        return false;
    // GDI refuses a transform that is not finite or flattens the page.
    const bool usable = std::isfinite(x.m11) && std::isfinite(x.m12) && std::isfinite(x.m21) &&
                        std::isfinite(x.m22) && std::isfinite(x.dx) && std::isfinite(x.dy) &&
                        x.m11 * x.m22 - x.m12 * x.m21 != 0;
    // Identity ignores the six numbers, so it resets the transform even when they are unusable.
    // The other modes keep the current transform in that case.
    switch (mode) {
    case MwtIdentity:
        m_state.world = Transform{};
        break;
    // Left multiplication applies the new transform to points before the current one, right
    // multiplication after it.
    case MwtLeftMultiply:
        if (usable)
            m_state.world = compose(x, m_state.world);
        break;
    case MwtRightMultiply:
        if (usable)
            m_state.world = compose(m_state.world, x);
        break;
    case MwtSet:
        if (usable)
            m_state.world = x;
        break;
    default:
        break;
    }
    return true;
}

bool EmfDecoder::text(std::span<const std::uint8_t> record)
{
    ByteReader in(record);
    in.skip(8 + 16 + 12);  // header, bounds, graphics mode, scales
    const std::int32_t refX = in.i32(), refY = in.i32();
    const std::uint32_t count = in.u32();
    const std::uint32_t offString = in.u32();
    const std::uint32_t options = in.u32();
    const Edges clipEdges = edges(in);
    // The offset is checked before subspan(), whose behaviour is undefined past the end. An offset
    // equal to the size is allowed and leaves no characters to read.
    if (!in.ok() || offString > record.size())
        return false;
    ByteReader chars(record.subspan(offString));
    std::u16string line = chars.utf16(count);
    if (!chars.ok())
        return false;
    const auto* font = std::get_if<Font>(&m_state.font);
    if (!font)
        return true;

    std::optional<RectF> clip = m_state.clip;
    // The record's own rectangle replaces the clip of the state for this line; the two are not
    // intersected.
    if (options & kEtoClipped)
        clip = toRectF(clipEdges);
    if (clip) {
        // Our own fallback: lines centred in the box they are clipped to.
        m_text.addLine(*clip, true, *font, StringFormat{0, StringAlignment::Center, StringAlignment::Center},
                       m_state.textColor, std::move(line));
        return true;
    }
    // Anything else: a zero-size box at the reference point, aligned to it
    // as the text alignment says.
    StringFormat format;
    // The centre value contains the bit for right alignment, so the masked value is compared as a
    // whole; testing that bit alone would take centred text for right-aligned.
    const std::uint32_t horizontal = m_state.textAlign & kTaCenter;
    format.align = horizontal == kTaCenter ? StringAlignment::Center
                   : horizontal == kTaRight ? StringAlignment::Far
                                            : StringAlignment::Near;
    float y = float(refY);
    // Baseline is tested first because its value includes the bottom bit. Lines are placed by
    // their top, so y goes up by the ascent: a baseline at 100 with an ascent of 12 gives a top of
    // 88.
    if ((m_state.textAlign & kTaBaseline) == kTaBaseline)
        y -= float(QFontMetricsF(qFontFor(*font)).ascent());
    else if (m_state.textAlign & kTaBottom)
        format.lineAlign = StringAlignment::Far;
    m_text.addLine(RectF{float(refX), y, 0, 0}, false, *font, format, m_state.textColor, std::move(line));
    return true;
}

}  // namespace quorv::emf
