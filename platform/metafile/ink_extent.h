// The area an operation covers with ink (stroke half-widths and text boxes
// included), and a running union of it. The recorder frames a metafile with
// this, since a recording has no frame of its own.
#pragma once

#include "surface/draw_ops.h"
#include "surface/text_layout.h"

#include <optional>

namespace quorv {

struct InkRect {
    double left = 0, top = 0, right = 0, bottom = 0;  // right/bottom exclusive
};

// Nothing when the operation leaves no ink (smoothing, empty fill, zero-length line...).
std::optional<InkRect> inkExtent(const DrawOp& op);

// The same for a text already laid out (by layoutText, with its own font, box
// and format), which spares a second layout.
std::optional<InkRect> inkExtent(const op::Text& t, const TextLayout& layout);

class InkBounds {
public:
    void add(const std::optional<InkRect>& r);
    bool empty() const { return !m_rect; }
    // The covered pixels, as an EMF header stores them: edges inclusive.
    // {0, 0, -1, -1} when nothing was drawn.
    struct Inclusive {
        int left, top, right, bottom;
    };
    Inclusive pixels() const;

private:
    std::optional<InkRect> m_rect;
};

}  // namespace quorv
