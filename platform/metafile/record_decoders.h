// Internal to the metafile reader: the two decoders that turn EMF+ records
// and plain EMF records into drawing operations, and the collector that
// joins the per-line text records of one string back into one Text.
#pragma once

#include "platform/metafile/byte_reader.h"
#include "surface/draw_ops.h"

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace quorv::emf {

class TextCollector {
public:
    explicit TextCollector(std::vector<DrawOp>& out) : m_out(out) {}
    // A line clipped to box joins the string before it when box, font,
    // format and colour match; an unclipped line stands alone.
    void addLine(const RectF& box, bool clipped, const Font& font, const StringFormat& format, Argb color,
                 std::u16string line);
    void flush();

private:
    std::vector<DrawOp>& m_out;
    std::optional<op::Text> m_pending;
};

// Decodes the records found in EMF+ comments. Each call gets one record's
// data (after its 12-byte header); false means the data is malformed.
class PlusDecoder {
public:
    explicit PlusDecoder(std::vector<DrawOp>& out) : m_out(out), m_text(out) {}
    bool record(std::uint16_t type, std::uint16_t flags, ByteReader data);
    void finish() { m_text.flush(); }

private:
    struct SolidBrush {
        Argb color = 0;
    };
    using Object = std::variant<std::monostate, Pen, SolidBrush, Font, StringFormat>;

    bool object(std::uint16_t flags, ByteReader& in);
    std::optional<RectF> rect(std::uint16_t flags, ByteReader& in) const;
    std::optional<Argb> brushColor(std::uint16_t flags, std::uint32_t brush) const;
    const Pen* pen(std::uint16_t flags) const;

    std::vector<DrawOp>& m_out;
    TextCollector m_text;
    std::array<Object, 64> m_objects{};
    std::optional<RectF> m_clip;
};

// Decodes plain EMF records (already checked by libUEMF's record checks).
class EmfDecoder {
public:
    explicit EmfDecoder(std::vector<DrawOp>& out) : m_out(out), m_text(out) {}
    // record holds the whole record, header included.
    bool record(std::uint32_t type, std::span<const std::uint8_t> record);
    void finish() { m_text.flush(); }
    std::uint32_t highestHandle() const { return m_highestHandle; }

    // World to page: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
    struct Transform {
        double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
    };

private:
    struct NullPen {};
    struct NullBrush {};
    struct Brush {
        Argb color = 0;
    };
    using Object = std::variant<std::monostate, NullPen, NullBrush, Pen, Brush, Font>;
    struct State {
        Object pen = Pen{0xFF000000, 1};
        Object brush = Brush{0xFFFFFFFF};
        Object font;
        Argb textColor = 0xFF000000;
        std::uint32_t textAlign = 0;
        std::optional<RectF> clip;
        PointI position;
        Transform world;
    };

    Object* slot(std::uint32_t index);
    void line(PointI from, PointI to);
    bool text(std::span<const std::uint8_t> record);
    std::optional<std::vector<PointF>> transformedPoints(bool sixteen, ByteReader& in) const;
    bool curve(std::uint32_t type, ByteReader& in);
    bool polygon(std::uint32_t type, ByteReader& in);
    bool worldTransform(std::uint32_t type, ByteReader& in);

    std::vector<DrawOp>& m_out;
    TextCollector m_text;
    std::map<std::uint32_t, Object> m_objects;
    State m_state;
    std::vector<State> m_saved;
    std::uint32_t m_highestHandle = 0;
};

}  // namespace quorv::emf
