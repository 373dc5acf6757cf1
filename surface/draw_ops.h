// The drawing operations of the diagram, declared once as small value structs.
// Renderers issue them through Graphics; the metafile recorder turns them into
// EMF+ and EMF records, and the player turns records back into them.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace quorv {

using Argb = std::uint32_t;  // 0xAARRGGBB

struct PointI {
    int x = 0;
    int y = 0;
    friend bool operator==(const PointI&, const PointI&) = default;
};

struct PointF {
    float x = 0;
    float y = 0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

struct RectI {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const RectI&, const RectI&) = default;
};

struct RectF {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const RectF&, const RectF&) = default;
};

// Width in world units (one unit = one pixel of the 96-DPI reference device).
struct Pen {
    Argb color = 0xFF000000;
    float width = 1.0f;
    friend bool operator==(const Pen&, const Pen&) = default;
};

enum FontStyle : int { FontStyleRegular = 0, FontStyleBold = 1 };

// Size in pixels of the reference device.
struct Font {
    std::string family;
    float sizePx = 0;
    int style = FontStyleRegular;
    friend bool operator==(const Font&, const Font&) = default;
};

enum class StringAlignment : int { Near = 0, Center = 1, Far = 2 };

// Flags 0: wrap at word boundaries, clip to the box, trailing spaces unmeasured.
struct StringFormat {
    std::uint32_t flags = 0;
    StringAlignment align = StringAlignment::Near;
    StringAlignment lineAlign = StringAlignment::Near;
    friend bool operator==(const StringFormat&, const StringFormat&) = default;
};

enum class SmoothingMode : int { Default = 0, HighSpeed = 1, HighQuality = 2, None = 3, AntiAlias = 4 };

// Failure codes kept in a drawing context's last status; nothing acts on them.
enum class Status : int {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    FontFamilyNotFound = 14,
};

namespace op {
struct SetSmoothing {
    SmoothingMode mode = SmoothingMode::Default;
    friend bool operator==(const SetSmoothing&, const SetSmoothing&) = default;
};
struct FillRect {  // solid brush, integer rectangle
    Argb color = 0;
    RectI rect;
    friend bool operator==(const FillRect&, const FillRect&) = default;
};
struct Line {  // integer end points
    Pen pen;
    PointI from;
    PointI to;
    friend bool operator==(const Line&, const Line&) = default;
};
struct Arc {  // bounding box of the whole ellipse; degrees, clockwise (y down)
    Pen pen;
    RectF box;
    float startAngle = 0;
    float sweepAngle = 0;
    friend bool operator==(const Arc&, const Arc&) = default;
};
struct Ellipse {  // integer bounding box
    Pen pen;
    RectI box;
    friend bool operator==(const Ellipse&, const Ellipse&) = default;
};
struct FillEllipse {  // solid brush, integer bounding box, no outline
    Argb color = 0;
    RectI box;
    friend bool operator==(const FillEllipse&, const FillEllipse&) = default;
};
// Cubic curves: a start point, then two control points and an end point per
// segment. The diagram draws arcs; the Euler view draws its rotated ellipses
// as curves, and curves come from metafiles played back.
struct Beziers {
    Pen pen;
    std::vector<PointF> points;
    friend bool operator==(const Beziers&, const Beziers&) = default;
};
struct FillPolygon {  // solid brush, no outline; one closed ring, the last point joined to the first
    Argb color = 0;
    std::vector<PointF> points;
    friend bool operator==(const FillPolygon&, const FillPolygon&) = default;
};
struct Text {  // laid out in the box by the string format; brush is a solid colour
    std::u16string text;
    Font font;
    RectF box;
    StringFormat format;
    Argb color = 0xFF000000;
    friend bool operator==(const Text&, const Text&) = default;
};
}  // namespace op

using DrawOp = std::variant<op::SetSmoothing, op::FillRect, op::Line, op::Arc, op::Ellipse, op::FillEllipse,
                            op::Beziers, op::FillPolygon, op::Text>;

}  // namespace quorv
