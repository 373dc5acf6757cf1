/*
 * Draws a recording into a target rectangle by parsing it back into operations and painting them
 * in order. The bytes are parsed in full before the painter is touched, so a malformed file leaves
 * no partial picture.
 */
#include "platform/metafile/metafile_player.h"

#include "platform/metafile/metafile_reader.h"
#include "surface/op_painter.h"

#include <QPainter>

namespace quorv {

bool PlayMetafile(const Metafile& metafile, QPainter& painter, const QRectF& target, std::string* error)
{
    if (metafile.isNull()) {
        if (error)
            *error = "There is no picture to play.";
        return false;
    }
    const std::optional<ParsedMetafile> parsed = parseMetafile(metafile.bytes(), error);
    if (!parsed)
        return false;
    const RectI bounds = metafile.bounds();
    if (bounds.width <= 0 || bounds.height <= 0 || target.isEmpty())
        return true;  // nothing was drawn, or nowhere to draw it

    painter.save();
    // Like a reader honouring the frame: nothing outside the target.
    painter.setClipRect(target, Qt::IntersectClip);
    painter.translate(target.topLeft());
    painter.scale(target.width() / bounds.width, target.height() / bounds.height);
    // The transform added last acts first. With bounds at x 10 and width 100, and a target at 50
    // and width 200, x 60 becomes 50, then 100, then 150.
    painter.translate(-bounds.x, -bounds.y);
    OpPainter opPainter(painter);
    for (const DrawOp& op : parsed->ops)
        opPainter.paint(op);
    painter.restore();
    return true;
}

}  // namespace quorv
