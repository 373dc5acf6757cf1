/*
 * Gives the metafile tests two routes from one list of operations to an image, either straight
 * through a PainterTarget or recorded and then played back, plus the measures to compare the
 * results. Both routes start from a white ARGB32 canvas, so with equal sizes any difference comes
 * from the drawing. A refusal by the recorder or the player is thrown as an exception, which fails
 * the running test, so the helpers can return plain values. The remaining helpers work without
 * images: one drops the EMF+ comments from a file, the other measures how far a chain of cubic
 * curves strays from a circular arc.
 */
#include "metafile_fixtures.h"

#include "platform/metafile/emf_constants.h"
#include "platform/metafile/metafile_player.h"
#include "platform/metafile/metafile_recorder.h"
#include "surface/painter_target.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace quorv::test {

Metafile record(const std::vector<DrawOp>& ops)
{
    MetafileRecorder recorder;
    // Stops at the first refusal, so a metafile that is returned has had the whole list accepted.
    // An empty list goes straight to finish().
    for (const DrawOp& op : ops)
        if (recorder.draw(op) != Status::Ok)
            throw std::runtime_error("recording refused an operation");
    return recorder.finish();
}

QImage drawDirect(const std::vector<DrawOp>& ops, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterTarget target(painter);
    for (const DrawOp& op : ops)
        target.draw(op);
    return image;
}

QImage drawPlayed(const Metafile& metafile, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const RectI b = metafile.bounds();
    if (!PlayMetafile(metafile, painter, QRectF(b.x, b.y, b.width, b.height)))
        throw std::runtime_error("playback refused the metafile");
    return image;
}

int differingPixels(const QImage& a, const QImage& b, int tolerance)
{
    // The loops run over a's size, so b must be at least as large. A pixel counts once however
    // many channels differ, and alpha is not compared. A difference equal to the tolerance passes:
    // with 64, 100 against 164 matches and 100 against 165 does not.
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++count;
        }
    return count;
}

int inkIn(const QImage& image, const QRect& r)
{
    int count = 0;
    // Keeps pixel() in range. A rectangle wholly outside the image gives an empty intersection,
    // the loops do not run and the count is 0.
    const QRect area = r.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++count;
    return count;
}

QRect inkBox(const QImage& image)
{
    // A union with a null QRect yields the other operand, so the first dark pixel sets the box and
    // later ones grow it. Ink at (3, 5) and (7, 6) gives a box 5 wide and 2 high.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

std::vector<std::uint8_t> withoutEmfPlus(std::span<const std::uint8_t> bytes)
{
    std::vector<std::uint8_t> out;
    std::uint32_t records = 0;
    // Steps from record to record by the size field at offset 4, which includes the 8 bytes of
    // type and size. The input has to be a well-formed metafile, since the sizes are followed as
    // they stand.
    for (std::size_t pos = 0; pos + 8 <= bytes.size();) {
        std::uint32_t type = 0, size = 0, ident = 0;
        std::memcpy(&type, &bytes[pos], 4);
        std::memcpy(&size, &bytes[pos + 4], 4);
        // The identifier occupies bytes 12 to 15 of a comment record, so a shorter one has none.
        // It then stays 0 and the record is kept, as are comments with another identifier.
        if (type == emf::EmrComment && size >= 16)
            std::memcpy(&ident, &bytes[pos + 12], 4);
        if (ident != emf::kEmfPlusSignature) {
            out.insert(out.end(), bytes.begin() + long(pos), bytes.begin() + long(pos + size));
            ++records;
        }
        pos += size;
    }
    // Dropping records makes the header's totals stale, and a reader would look for more data than
    // there is. The header is the first record copied, so its offsets are the same in the output.
    const auto total = static_cast<std::uint32_t>(out.size());
    std::memcpy(&out[48], &total, 4);    // nBytes
    std::memcpy(&out[52], &records, 4);  // nRecords
    return out;
}

double distanceFromArc(const op::Beziers& curve, const op::Arc& arc)
{
    // Fewer than four points hold no cubic segment. Infinity makes any upper limit on the result
    // fail.
    if (curve.points.size() < 4)
        return std::numeric_limits<double>::infinity();
    // The radius comes from the width alone, which is why the box must be square.
    const double r = arc.box.width / 2.0;
    const double cx = arc.box.x + r, cy = arc.box.y + r;
    const double sweep = std::clamp(double(arc.sweepAngle), -360.0, 360.0) * std::numbers::pi / 180;
    const double from = arc.startAngle * std::numbers::pi / 180;
    auto on = [&](double t) { return std::pair{cx + r * std::cos(t), cy + r * std::sin(t)}; };
    const auto [sx, sy] = on(from);
    const auto [ex, ey] = on(from + sweep);
    auto distance = [&](double x, double y) {
        // Within the sweep: off the circle; beyond it: off the nearer end.
        const double turned = std::atan2(y - cy, x - cx) - from;
        // Angle travelled from the start in the sweep's own direction, folded into 0 to one turn.
        // For a start of 0 and a sweep of -90 degrees, a point at -45 gives 45, inside the sweep;
        // a point at +45 gives -45, folded to 315, beyond it.
        const double along = std::fmod(std::fmod(sweep < 0 ? -turned : turned, 2 * std::numbers::pi) +
                                           2 * std::numbers::pi, 2 * std::numbers::pi);
        // The slack absorbs rounding at the far end. A point a hair before the start folds to
        // nearly a full turn instead, and its distance from the start point is still close to
        // zero.
        if (along <= std::fabs(sweep) + 1e-9)
            return std::fabs(std::hypot(x - cx, y - cy) - r);
        return std::min(std::hypot(x - sx, y - sy), std::hypot(x - ex, y - ey));
    };
    const PointF& first = curve.points.front();
    const PointF& last = curve.points.back();
    // Comparing the ends in order catches a curve that runs backwards or stops short; its points
    // could all lie on the arc and the samples below would show nothing.
    double farthest = std::max(std::hypot(first.x - sx, first.y - sy), std::hypot(last.x - ex, last.y - ey));
    // Neighbouring segments share an end point, so n segments take 3n + 1 points: seven points
    // give segments at 0 and 3.
    for (std::size_t i = 0; i + 3 < curve.points.size(); i += 3) {
        const PointF* p = &curve.points[i];
        for (int k = 0; k <= 64; ++k) {
            const double t = k / 64.0, u = 1 - t;
            const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
            farthest = std::max(farthest, distance(b0 * p[0].x + b1 * p[1].x + b2 * p[2].x + b3 * p[3].x,
                                                   b0 * p[0].y + b1 * p[1].y + b2 * p[2].y + b3 * p[3].y));
        }
    }
    return farthest;
}

}  // namespace quorv::test
