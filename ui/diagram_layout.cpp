/*
 * Works out where a picture lies in the client area and where canvas boxes land on it: the
 * rectangle from FitPicture goes through EdgesOf to CanvasBoxInWindow.
 */
#include "ui/diagram_layout.h"

#include <cmath>
#include <cstdint>

namespace quorv::ui {

EdgeRect EdgesOf(const QRect& rect)
{
    // Summed because QRect::right() and bottom() lie one pixel inside the exclusive edge.
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

std::optional<PictureFit> FitPicture(int pictureW, int pictureH, int clientW, int clientH)
{
    if (pictureW <= 0 || pictureH <= 0 || clientW <= 0 || clientH <= 0)
        return std::nullopt;
    // Compared and divided in integers: the equal-aspect case must be exact.
    const std::int64_t w = pictureW, h = pictureH, cw = clientW, ch = clientH;
    PictureFit fit;
    // Cross-multiplied in 64 bits to avoid rounding and int overflow. A 200 x 100 picture in a 100
    // x 100 client gives 20000 > 10000, hence height 50 at y 25 and scale 2.
    if (w * ch > h * cw) {
        const int ph = static_cast<int>(h * cw / w);
        fit.fill = QRect(0, (clientH - ph) / 2, clientW, ph);
        fit.scale = static_cast<double>(pictureW) / clientW;
    } else {
        const int pw = static_cast<int>(w * ch / h);
        fit.fill = QRect((clientW - pw) / 2, 0, pw, clientH);
        fit.scale = static_cast<double>(pictureH) / clientH;
    }
    return fit;
}

QRect CanvasBoxInWindow(const RectF& canvasBox, const RectI& frame, const EdgeRect& play)
{
    if (frame.width <= 0 || frame.height <= 0)
        return {};
    const double sx = static_cast<double>(play.right - play.left) / frame.width;
    const double sy = static_cast<double>(play.bottom - play.top) / frame.height;
    const auto mapX = [&](double x) { return static_cast<int>(std::lround(play.left + (x - frame.x) * sx)); };
    const auto mapY = [&](double y) { return static_cast<int>(std::lround(play.top + (y - frame.y) * sy)); };
    const int left = mapX(canvasBox.x);
    const int top = mapY(canvasBox.y);
    // Rounding the far edges themselves, not the size, makes boxes that share an edge on the
    // canvas share it in the window too.
    const int right = mapX(static_cast<double>(canvasBox.x) + canvasBox.width);
    const int bottom = mapY(static_cast<double>(canvasBox.y) + canvasBox.height);
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace quorv::ui
