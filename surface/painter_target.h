// A DrawTarget that draws each operation straight onto a QPainter (window
// clears, previews, and the tests that compare direct drawing with a
// recording played back).
#pragma once

#include "surface/graphics.h"
#include "surface/op_painter.h"

namespace quorv {

class PainterTarget : public DrawTarget {
public:
    explicit PainterTarget(QPainter& painter) : m_painter(painter) {}
    Status draw(const DrawOp& op) override;

private:
    OpPainter m_painter;
};

}  // namespace quorv
