// Where the recorded picture goes in the drawing area, and where each part's
// box on the canvas lands there. Plain arithmetic without widgets, so the
// area only wires it to its events and the tests need no window.
#pragma once

#include "surface/draw_ops.h"

#include <QRect>
#include <QRectF>

#include <optional>

namespace quorv::ui {

// A rectangle as edges (right and bottom exclusive): the form the picture is
// played into.
struct EdgeRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const EdgeRect&, const EdgeRect&) = default;
};

EdgeRect EdgesOf(const QRect& rect);

// The picture's rectangle in the client area and its scale (picture pixels per
// client pixel).
struct PictureFit {
    QRect fill;
    double scale = 0;
};

// Fits a picture of pictureW x pictureH into a client area of clientW x
// clientH, keeping its aspect: a picture relatively wider than the client
// takes the full width and is centred vertically; otherwise (equal aspect
// included) it takes the full height and is centred horizontally. Offsets are
// halved with truncation toward zero. Nothing when either size is empty.
std::optional<PictureFit> FitPicture(int pictureW, int pictureH, int clientW, int clientH);

// A box on the diagram's canvas (drawing units, centre already added) as it
// appears in the window when the picture whose frame is `frame` (drawing
// units) is stretched onto `play`. Edges rounded to the nearest pixel.
QRect CanvasBoxInWindow(const RectF& canvasBox, const RectI& frame, const EdgeRect& play);

}  // namespace quorv::ui
