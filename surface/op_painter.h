// Draws drawing operations onto a QPainter: the one place where an
// operation becomes QPainter calls. Used by the metafile player and by
// PainterTarget (direct drawing), so both paint alike.
#pragma once

#include "surface/draw_ops.h"

class QPainter;

namespace quorv {

class OpPainter {
public:
    // Starts without anti-aliasing, as a fresh drawing context does.
    explicit OpPainter(QPainter& painter);
    void paint(const DrawOp& op);

private:
    QPainter& m_painter;
};

}  // namespace quorv
