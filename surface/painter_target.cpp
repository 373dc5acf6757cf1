/*
 * Reports Ok for each operation, since OpPainter::paint returns no status.
 */
#include "surface/painter_target.h"

namespace quorv {

Status PainterTarget::draw(const DrawOp& op)
{
    m_painter.paint(op);
    return Status::Ok;
}

}  // namespace quorv
