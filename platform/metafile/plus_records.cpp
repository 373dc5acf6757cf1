// EMF+ side of an operation. Objects are redefined before each use under
// fixed ids, so every group of records stands on its own.
#include "platform/metafile/emf_constants.h"
#include "platform/metafile/op_records.h"
#include "surface/overloaded.h"
#include "surface/text_layout.h"

#include <QString>

#include <deque>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorv::emf {

namespace {

struct PseudoDeleter {
    void operator()(U_PSEUDO_OBJ* po) const { U_PO_free(&po); }
};
using Pseudo = std::unique_ptr<U_PSEUDO_OBJ, PseudoDeleter>;

Pseudo argb(Argb c)
{
    return Pseudo(U_PMF_ARGB_set(std::uint8_t(c >> 24), std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)));
}

Pseudo rectF(const RectF& r)
{
    U_PMF_RECTF rect{r.x, r.y, r.width, r.height};
    return Pseudo(U_PMF_RECTF_set(&rect));
}

Pseudo rectF(const RectI& r)
{
    return rectF(RectF{float(r.x), float(r.y), float(r.width), float(r.height)});
}

// The bytes of object records, made once for each value: a diagram
// redefines the same few pens, fonts and formats before every use, and
// making one takes half a dozen pseudo-objects. A view stays valid until
// the next lookup in the same table.
template <class Value>
class KeptObjects {
public:
    template <class Make>
    std::string_view get(const Value& value, Make make)
    {
        for (const auto& [kept, bytes] : m_kept) {
            if (kept == value)
                return bytes;
        }
        const Pseudo made(make());
        if (!made)
            throw std::bad_alloc();
        // A bound for pictures (or damaged files) with endless styles.
        constexpr std::size_t kMaxKept = 64;
        if (m_kept.size() >= kMaxKept)
            m_kept.pop_front();
        m_kept.emplace_back(value, std::string(made->Data, made->Used));
        return m_kept.back().second;
    }

private:
    std::deque<std::pair<Value, std::string>> m_kept;  // a deque: growing moves no bytes a view shows
};

// A pen with no optional data: flat caps and miter joins, as GDI+ pens start.
std::string_view penObject(const Pen& pen)
{
    thread_local KeptObjects<Pen> kept;
    return kept.get(pen, [&]() -> U_PSEUDO_OBJ* {
        const Pseudo color = argb(pen.color);
        const Pseudo solid(U_PMF_SOLIDBRUSHDATA_set(color.get()));
        const Pseudo brush(U_PMF_BRUSH_set(kPlusGraphicsVersion, solid.get()));
        const Pseudo data(U_PMF_PENDATA_set(U_UT_World, pen.width, nullptr));
        const Pseudo penPo(U_PMF_PEN_set(kPlusGraphicsVersion, data.get(), brush.get()));
        return penPo ? U_PMR_OBJECT_PO_set(kPlusPenId, penPo.get()) : nullptr;
    });
}

std::string_view fontObject(const Font& font)
{
    thread_local KeptObjects<Font> kept;
    return kept.get(font, [&]() -> U_PSEUDO_OBJ* {
        const std::u16string family = QString::fromStdString(font.family).toStdU16String();
        const Pseudo fontPo(U_PMF_FONT_set(kPlusGraphicsVersion, font.sizePx, U_UT_Pixel, font.style,
                                           static_cast<std::uint32_t>(family.size()),
                                           reinterpret_cast<const std::uint16_t*>(family.data())));
        return fontPo ? U_PMR_OBJECT_PO_set(kPlusFontId, fontPo.get()) : nullptr;
    });
}

std::string_view formatObject(const StringFormat& format)
{
    thread_local KeptObjects<StringFormat> kept;
    return kept.get(format, [&]() -> U_PSEUDO_OBJ* {
        U_PMF_STRINGFORMAT sf{};
        sf.Version = kPlusGraphicsVersion;
        sf.Flags = format.flags;
        sf.StringAlignment = static_cast<std::uint32_t>(format.align);
        sf.LineAlign = static_cast<std::uint32_t>(format.lineAlign);
        sf.Tracking = 1.0f;  // a factor on character spacing: 0 would pile glyphs up
        const Pseudo po(U_PMF_STRINGFORMAT_set(&sf, nullptr));
        return po ? U_PMR_OBJECT_PO_set(kPlusFormatId, po.get()) : nullptr;
    });
}

struct PlainRectF {
    float x, y, width, height;
};

PlainRectF plainRect(const RectF& r)
{
    return {r.x, r.y, r.width, r.height};
}

void writeText(EmfWriter& w, const op::Text& t, const TextLayout& layout)
{
    // Some readers draw a DrawString as one line, so each line of our own
    // layout gets its own record, clipped to the whole box.
    // The lines are already broken: a reader measuring glyphs a little wider
    // (hinted Arial on Windows) must not break them again inside their
    // one-line rectangles, where the second part would be cut off.
    StringFormat lineFormat = t.format;
    lineFormat.flags |= kStringFormatNoWrap;
    w.appendPlus({fontObject(t.font), formatObject(lineFormat)});
    if (layout.clipped)
        w.appendPlusFields(PlusSetClipRect, std::uint16_t{U_CM_Replace << 8}, {}, plainRect(t.box));
    // The brush is the colour itself, which the flags' top bit says.
    const auto drawFlags = static_cast<std::uint16_t>(0x8000 | kPlusFontId);
    const std::uint32_t color = t.color;
    for (const TextLine& line : layout.lines) {
        // A blank line is written as one space: readers join the lines again,
        // and a missing line would move the others by half a line.
        const std::u16string_view text = line.text.empty() ? std::u16string_view(kBlankLine) : line.text;
        w.appendPlusFields(PlusDrawString, drawFlags, text, color, std::uint32_t{kPlusFormatId},
                           static_cast<std::uint32_t>(text.size()), plainRect(line.rect));
    }
    if (layout.clipped)
        w.appendPlusFields(PlusResetClip, 0, {});
}

}  // namespace

void writePlusRecords(EmfWriter& w, const DrawOp& op, const TextLayout& layout)
{
    std::visit(Overloaded{
                   [&](const op::SetSmoothing& s) {
                       const bool antialias =
                           s.mode == SmoothingMode::HighQuality || s.mode == SmoothingMode::AntiAlias;
                       w.appendPlus({U_PMR_SETANTIALIASMODE_set(static_cast<int>(s.mode), antialias)});
                   },
                   [&](const op::FillRect& f) {
                       const Pseudo color = argb(f.color);
                       U_PMF_RECTF rect{float(f.rect.x), float(f.rect.y), float(f.rect.width), float(f.rect.height)};
                       const Pseudo rects(U_PMF_RECTFN_set(1, &rect));
                       w.appendPlus({U_PMR_FILLRECTS_set(color.get(), rects.get())});
                   },
                   [&](const op::Line& l) {
                       // Float points: int16 would not hold every int, and
                       // libUEMF's close flag is wrong, so lines stay open.
                       U_PMF_POINTF points[2] = {{float(l.from.x), float(l.from.y)}, {float(l.to.x), float(l.to.y)}};
                       const Pseudo pts(U_PMF_POINTF_set(2, points));
                       w.appendPlus({penObject(l.pen), U_PMR_DRAWLINES_set(kPlusPenId, 0, pts.get())});
                   },
                   [&](const op::Arc& a) {
                       const Pseudo box = rectF(a.box);
                       w.appendPlus(
                           {penObject(a.pen), U_PMR_DRAWARC_set(kPlusPenId, a.startAngle, a.sweepAngle, box.get())});
                   },
                   [&](const op::Ellipse& e) {
                       const Pseudo box = rectF(e.box);
                       w.appendPlus({penObject(e.pen), U_PMR_DRAWELLIPSE_set(kPlusPenId, box.get())});
                   },
                   [&](const op::Beziers& b) {
                       std::vector<U_PMF_POINTF> points;
                       for (const PointF& p : b.points)
                           points.push_back({p.x, p.y});
                       const Pseudo pts(U_PMF_POINTF_set(static_cast<std::uint32_t>(points.size()), points.data()));
                       w.appendPlus({penObject(b.pen), U_PMR_DRAWBEZIERS_set(kPlusPenId, pts.get())});
                   },
                   [&](const op::FillPolygon& f) {
                       if (f.points.size() < 3)
                           return;
                       std::vector<U_PMF_POINTF> points;
                       for (const PointF& p : f.points)
                           points.push_back({p.x, p.y});
                       const Pseudo color = argb(f.color);
                       const Pseudo pts(U_PMF_POINTF_set(static_cast<std::uint32_t>(points.size()), points.data()));
                       w.appendPlus({U_PMR_FILLPOLYGON_set(color.get(), pts.get())});
                   },
                   [&](const op::FillEllipse& f) {
                       const Pseudo color = argb(f.color);
                       const Pseudo box = rectF(f.box);
                       w.appendPlus({U_PMR_FILLELLIPSE_set(color.get(), box.get())});
                   },
                   [&](const op::Text& t) { writeText(w, t, layout); },
               },
               op);
}

}  // namespace quorv::emf
