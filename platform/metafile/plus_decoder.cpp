// EMF+ records -> drawing operations. Sizes are checked here, not by
// libUEMF's readers, which take no buffer limit.
#include "platform/metafile/emf_constants.h"
#include "platform/metafile/record_decoders.h"
#include "surface/text_layout.h"

#include <QString>

#include <cmath>

namespace quorv::emf {

namespace {

// Pen optional-data flags and the fixed sizes of the fields they announce.
struct OptionalField {
    std::uint32_t flag;
    // The whole field, or for a counted one a single element: flag 0x0400 with a count of 3 takes
    // 4 + 3 * 4 = 16 bytes.
    std::uint32_t size;
    bool counted;  // followed by a count of 4-byte elements / bytes
};
// The fields lie in the data in the order of this table, which the skipping loop follows, so
// entries must not be reordered.
constexpr OptionalField kPenOptionalFields[] = {
    {0x0001, 24, false}, {0x0002, 4, false}, {0x0004, 4, false},  {0x0008, 4, false},   {0x0010, 4, false},
    {0x0020, 4, false},  {0x0040, 4, false}, {0x0080, 4, false},  {0x0100, 4, true},    {0x0200, 4, false},
    {0x0400, 4, true},   {0x0800, 1, true},  {0x1000, 1, true},
};

// Moves the reader past the fields announced in flags, to the brush data that ends a pen object. A
// wrong size here would make the pen's colour come from the wrong bytes.
bool skipPenOptionalData(std::uint32_t flags, ByteReader& in)
{
    for (const OptionalField& f : kPenOptionalFields) {
        if (!(flags & f.flag))
            continue;
        if (f.counted) {
            const std::uint32_t count = in.u32();
            // Dividing what remains avoids the overflow that count * size could have. With 20
            // bytes left and 4-byte elements, a count of 5 passes and 6 is refused.
            if (count > in.remaining() / f.size)
                return false;
            in.skip(std::size_t(count) * f.size);
        } else {
            in.skip(f.size);
        }
    }
    return in.ok();
}

// Null means either truncated data or a brush that is not solid. Callers tell the two apart with
// in.ok(): only the first is malformed.
std::optional<Argb> solidBrushData(ByteReader& in)
{
    in.u32();  // version
    const std::uint32_t type = in.u32();
    const Argb color = in.u32();
    if (!in.ok() || type != 0)
        return std::nullopt;  // gradients and textures are not ours to draw
    return color;
}

// NaN and infinities become 0, and the rest is limited to a billion either way, which still fits a
// 32-bit int. That keeps the cast in roundToInt() in range.
float finiteCoordinate(float v)
{
    return std::isfinite(v) ? std::fmax(std::fmin(v, 1e9f), -1e9f) : 0.0f;
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int roundToInt(float v)
{
    return static_cast<int>(std::lround(finiteCoordinate(v)));
}

// A count, then that many points: int16 pairs when compressed, floats
// otherwise. Null for data too short for the count, or relative points.
std::optional<std::vector<PointF>> pointList(std::uint16_t flags, ByteReader& in)
{
    const std::uint32_t count = in.u32();
    const std::size_t each = (flags & kPlusFlagCompressed) ? 4 : 8;
    // Checked before reserve(), so a damaged count cannot ask for a huge allocation: 80 bytes left
    // hold at most 10 float points or 20 compressed ones.
    if (!in.ok() || count > in.remaining() / each || (flags & kPlusFlagRelative))
        return std::nullopt;
    std::vector<PointF> points;
    points.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // The braces matter: a braced list is evaluated left to right, so x is read before y.
        // Ordinary function arguments would give no such order.
        if (flags & kPlusFlagCompressed)
            points.push_back({float(in.i16()), float(in.i16())});
        else
            points.push_back({finiteCoordinate(in.f32()), finiteCoordinate(in.f32())});
    }
    if (!in.ok())
        return std::nullopt;
    return points;
}

}  // namespace

// Compares the new line with the pending text by value. Clipped lines "a" and "b" that agree in
// box, font, format and colour become one text "a\nb"; any difference starts a new one.
void TextCollector::addLine(const RectF& box, bool clipped, const Font& font, const StringFormat& format, Argb color,
                            std::u16string line)
{
    if (clipped && m_pending && m_pending->box == box && m_pending->font == font && m_pending->format == format &&
        m_pending->color == color) {
        m_pending->text += u'\n';
        m_pending->text += line;
        return;
    }
    // The earlier text goes out first, which keeps the operations in drawing order.
    flush();
    m_pending = op::Text{std::move(line), font, box, format, color};
    if (!clipped)
        flush();
}

void TextCollector::flush()
{
    if (m_pending)
        m_out.emplace_back(std::move(*m_pending));
    // A moved-from optional still counts as filled, so without the reset the next flush would emit
    // the text again.
    m_pending.reset();
}

// Stores a pen, brush, font or string format in the table that later drawing records refer to by
// id. The low byte of flags is the id and the next seven bits the type: 0x0203 means id 3, type 2.
// Ids of 64 and above do not fit the table and count as malformed.
bool PlusDecoder::object(std::uint16_t flags, ByteReader& in)
{
    if (flags & 0x8000)
        return true;  // continued objects are too large to be ours; ignore them
    const std::uint32_t id = flags & 0xFF;
    const std::uint32_t type = (flags >> 8) & 0x7F;
    if (id >= m_objects.size())
        return false;
    Object& slot = m_objects[id];
    // Emptied before decoding, so an object that is damaged or of a kind not handled here leaves
    // no stale predecessor behind. Drawing that needs it is then left out instead of using the old
    // pen or brush.
    slot = std::monostate{};
    switch (type) {
    case PlusObjBrush: {
        const std::optional<Argb> color = solidBrushData(in);
        if (color)
            slot = SolidBrush{*color};
        // A gradient or texture that reads properly is still a valid record: the slot stays empty
        // and decoding goes on.
        return in.ok();
    }
    case PlusObjPen: {
        in.u32();  // version
        in.u32();  // type
        const std::uint32_t penFlags = in.u32();
        in.u32();  // unit: ours are world units = pixels
        const float width = in.f32();
        if (!in.ok() || !skipPenOptionalData(penFlags, in))
            return false;
        // The pen's brush comes after the optional fields, so it can be read only once they have
        // been skipped.
        const std::optional<Argb> color = solidBrushData(in);
        if (!in.ok())
            return false;
        // A pen without a solid colour or with a non-finite width leaves the slot empty, and what
        // it would draw is skipped without an error.
        if (color && std::isfinite(width))
            slot = Pen{*color, width};
        return true;
    }
    case PlusObjFont: {
        in.u32();  // version
        const float size = in.f32();
        in.u32();  // unit
        const std::int32_t style = in.i32();
        in.u32();  // reserved
        const std::uint32_t length = in.u32();
        const std::u16string family = in.utf16(length);
        if (!in.ok())
            return false;
        slot = Font{QString::fromStdU16String(family).toStdString(), size, style};
        return true;
    }
    case PlusObjStringFormat: {
        in.u32();  // version
        StringFormat format;
        format.flags = in.u32();
        in.u32();  // language
        const std::uint32_t align = in.u32();
        const std::uint32_t lineAlign = in.u32();
        if (!in.ok())
            return false;
        // Only 0 to 2 are turned into the enum; other values from the file fall back to Near.
        format.align = align <= 2 ? StringAlignment(align) : StringAlignment::Near;
        format.lineAlign = lineAlign <= 2 ? StringAlignment(lineAlign) : StringAlignment::Near;
        slot = format;
        return true;
    }
    default:
        return true;  // images, paths, regions...: not drawn by us
    }
}

std::optional<RectF> PlusDecoder::rect(std::uint16_t flags, ByteReader& in) const
{
    RectF r;
    if (flags & kPlusFlagCompressed) {
        // Assigned from a braced list, so the four reads happen in the order x, y, width, height.
        r = {float(in.i16()), float(in.i16()), float(in.i16()), float(in.i16())};
    } else {
        r = {in.f32(), in.f32(), in.f32(), in.f32()};
    }
    if (!in.ok())
        return std::nullopt;
    return r;
}

// With the solid-colour flag set, the brush field is itself the ARGB colour; otherwise it is an
// index into the object table. Null tells the caller to draw nothing, not that the record is
// malformed.
std::optional<Argb> PlusDecoder::brushColor(std::uint16_t flags, std::uint32_t brush) const
{
    if (flags & kPlusFlagSolidColor)
        return brush;
    if (brush >= m_objects.size())
        return std::nullopt;
    if (const auto* b = std::get_if<SolidBrush>(&m_objects[brush]))
        return b->color;
    return std::nullopt;
}

// Points into the object table, so it holds only until that slot is redefined. Null for an id
// outside the table or a slot that holds no pen.
const Pen* PlusDecoder::pen(std::uint16_t flags) const
{
    const std::uint32_t id = flags & 0xFF;
    return id < m_objects.size() ? std::get_if<Pen>(&m_objects[id]) : nullptr;
}

bool PlusDecoder::record(std::uint16_t type, std::uint16_t flags, ByteReader in)
{
    // Strings and objects leave the pending text open, so the lines of one string can still be
    // joined. Objects may be redefined meanwhile because the collector keeps its own copies. Other
    // records end the text, which stops two strings with equal box and style from merging across a
    // clip reset.
    if (type != PlusDrawString && type != PlusObject)
        m_text.flush();
    switch (type) {
    case PlusObject:
        return object(flags, in);
    case PlusSetAntiAliasMode:
        // The mode sits in bits 1 to 7, above a separate on/off bit: flags 0x0009 give mode 4.
        m_out.emplace_back(op::SetSmoothing{SmoothingMode((flags >> 1) & 0x7F)});
        return true;
    case PlusSetClipRect: {
        // A clip rectangle is stored as floats, so 0 is passed to keep rect() from looking for a
        // compressed form.
        const std::optional<RectF> r = rect(0, in);
        if (!r)
            return false;
        m_clip = r;
        return true;
    }
    case PlusResetClip:
        m_text.flush();
        m_clip.reset();
        return true;
    case PlusFillRects: {
        const std::uint32_t brush = in.u32();
        const std::uint32_t count = in.u32();
        // Four int16 values or four floats for each rectangle.
        const std::size_t each = (flags & kPlusFlagCompressed) ? 8 : 16;
        if (!in.ok() || count > in.remaining() / each)
            return false;
        const std::optional<Argb> color = brushColor(flags, brush);
        // The rectangles are read even when there is no colour to fill them with, so truncated
        // data is still reported.
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::optional<RectF> r = rect(flags, in);
            if (!r)
                return false;
            if (color)
                m_out.emplace_back(op::FillRect{
                    *color, RectI{roundToInt(r->x), roundToInt(r->y), roundToInt(r->width), roundToInt(r->height)}});
        }
        return true;
    }
    case PlusDrawLines: {
        const std::uint32_t count = in.u32();
        const std::size_t each = (flags & kPlusFlagCompressed) ? 4 : 8;
        if (!in.ok() || count > in.remaining() / each || (flags & kPlusFlagRelative))
            return false;
        std::vector<PointI> points;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (flags & kPlusFlagCompressed)
                points.push_back({in.i16(), in.i16()});
            else
                points.push_back({roundToInt(in.f32()), roundToInt(in.f32())});
        }
        // Closing adds the first point again: A, B, C gives AB, BC and CA. With two points the
        // closing line would only retrace the first one.
        if (flags & kPlusFlagClosed && count > 2)
            points.push_back(points.front());
        // Each neighbouring pair becomes its own Line, so n points give n - 1 operations, and none
        // for fewer than two points.
        if (const Pen* p = pen(flags))
            for (std::size_t i = 1; i < points.size(); ++i)
                m_out.emplace_back(op::Line{*p, points[i - 1], points[i]});
        return in.ok();
    }
    case PlusDrawBeziers: {
        std::optional<std::vector<PointF>> points = pointList(flags, in);
        if (!points)
            return false;
        if (const Pen* p = pen(flags))
            m_out.emplace_back(op::Beziers{*p, std::move(*points)});
        return true;
    }
    case PlusFillPolygon: {
        const std::uint32_t brush = in.u32();
        std::optional<std::vector<PointF>> points = pointList(flags, in);
        if (!points)
            return false;
        // Fewer than three points enclose no area; they are dropped here as the EMF+ writer drops
        // them.
        if (const std::optional<Argb> color = brushColor(flags, brush); color && points->size() >= 3)
            m_out.emplace_back(op::FillPolygon{*color, std::move(*points)});
        return true;
    }
    case PlusDrawArc: {
        const float start = in.f32();
        const float sweep = in.f32();
        const std::optional<RectF> r = rect(flags, in);
        if (!r)
            return false;
        if (const Pen* p = pen(flags))
            m_out.emplace_back(op::Arc{*p, *r, start, sweep});
        return true;
    }
    case PlusFillEllipse: {
        const std::uint32_t brush = in.u32();
        const std::optional<RectF> r = rect(flags, in);
        if (!r)
            return false;
        if (const std::optional<Argb> color = brushColor(flags, brush))
            m_out.emplace_back(op::FillEllipse{
                *color, RectI{roundToInt(r->x), roundToInt(r->y), roundToInt(r->width), roundToInt(r->height)}});
        return true;
    }
    case PlusDrawEllipse: {
        const std::optional<RectF> r = rect(flags, in);
        if (!r)
            return false;
        if (const Pen* p = pen(flags))
            m_out.emplace_back(op::Ellipse{
                *p, RectI{roundToInt(r->x), roundToInt(r->y), roundToInt(r->width), roundToInt(r->height)}});
        return true;
    }
    case PlusDrawString: {
        const std::uint32_t brush = in.u32();
        const std::uint32_t formatId = in.u32();
        const std::uint32_t length = in.u32();
        // The layout rectangle is stored as floats too, and the low byte of flags is the font id
        // here.
        const std::optional<RectF> layout = rect(0, in);
        std::u16string text = in.utf16(length);
        if (!layout || !in.ok())
            return false;
        const std::uint32_t fontId = flags & 0xFF;
        const auto* font = fontId < m_objects.size() ? std::get_if<Font>(&m_objects[fontId]) : nullptr;
        const std::optional<Argb> color = brushColor(flags, brush);
        StringFormat format;
        // An unknown format id leaves the default format, whereas a missing font or colour drops
        // the string.
        if (formatId < m_objects.size())
            if (const auto* f = std::get_if<StringFormat>(&m_objects[formatId]))
                format = *f;
        // Lines written one per record, clipped to their string's box, carry
        // no-wrap only to stay as broken; joined again, the string wraps.
        if (m_clip)
            format.flags &= ~kStringFormatNoWrap;
        // When clipped, the clip is the box of the whole string, while the record's own rectangle
        // covers just one line. Passing the clip gives all lines of a string the same box, which
        // addLine() needs to join them.
        if (font && color)
            m_text.addLine(m_clip.value_or(*layout), m_clip.has_value(), *font, format, *color, std::move(text));
        return true;
    }
    default:
        return true;  // header, end of file, and records we never write
    }
}

}  // namespace quorv::emf
