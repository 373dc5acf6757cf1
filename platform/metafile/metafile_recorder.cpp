/*
 * Records drawing operations as metafile bytes and, beside them, tracks the box of ink they cover.
 * Each draw() checks the operation, lays out its text if it has any, writes the EMF+ records and
 * then the plain EMF ones, and last adds its ink. Running out of memory inside draw() marks the
 * recording broken, and from then on draw() fails and finish() returns a null Metafile. finish()
 * hands the ink box to the writer as the frame and drops the Impl, so it yields a recording at
 * most once.
 */
#include "platform/metafile/metafile_recorder.h"

#include "platform/metafile/emf_writer.h"
#include "platform/metafile/ink_extent.h"
#include "platform/metafile/op_records.h"
#include "surface/overloaded.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace quorv {

namespace {

bool finite(float v)
{
    return std::isfinite(v);
}
bool finite(const RectF& r)
{
    return finite(r.x) && finite(r.y) && finite(r.width) && finite(r.height);
}

bool finitePoint(PointF p)
{
    return finite(p.x) && finite(p.y);
}

// Non-finite numbers would poison the frame and cannot be stored as EMF integers.
bool hasOnlyFiniteNumbers(const DrawOp& op)
{
    // The operations answered with a plain true hold only integers, colours or a mode. There is no
    // catch-all, so a new kind of operation does not compile until it is given its own check here.
    return std::visit(Overloaded{
                          [](const op::SetSmoothing&) { return true; },
                          [](const op::FillRect&) { return true; },
                          [](const op::Line& l) { return finite(l.pen.width); },
                          [](const op::Arc& a) {
                              return finite(a.pen.width) && finite(a.box) && finite(a.startAngle) &&
                                     finite(a.sweepAngle);
                          },
                          [](const op::Ellipse& e) { return finite(e.pen.width); },
                          [](const op::Beziers& b) {
                              return finite(b.pen.width) && std::all_of(b.points.begin(), b.points.end(), finitePoint);
                          },
                          [](const op::FillPolygon& f) {
                              return std::all_of(f.points.begin(), f.points.end(), finitePoint);
                          },
                          [](const op::FillEllipse&) { return true; },
                          [](const op::Text& t) { return finite(t.box) && finite(t.font.sizePx); },
                      },
                      op);
}

}  // namespace

class MetafileRecorder::Impl {
public:
    emf::EmfWriter writer;
    InkBounds ink;
    bool broken = false;  // a write failed half-way; the bytes are no longer whole
};

MetafileRecorder::MetafileRecorder() : m_impl(std::make_unique<Impl>()) {}

MetafileRecorder::~MetafileRecorder() = default;

Status MetafileRecorder::draw(const DrawOp& op)
{
    if (!m_impl || m_impl->broken)
        return Status::GenericError;
    if (!hasOnlyFiniteNumbers(op))
        return Status::InvalidParameter;
    // Both record kinds take whole cubic segments only.
    if (const auto* b = std::get_if<op::Beziers>(&op); b && (b->points.size() < 4 || (b->points.size() - 1) % 3 != 0))
        return Status::InvalidParameter;
    try {
        const auto* text = std::get_if<op::Text>(&op);
        // Laid out once, so both record kinds and the ink box break the lines at the same places.
        const TextLayout layout = text ? layoutText(text->text, text->font, text->box, text->format) : TextLayout{};
        emf::writePlusRecords(m_impl->writer, op, layout);
        emf::writeFallbackRecords(m_impl->writer, op, layout);
        m_impl->ink.add(text ? inkExtent(*text, layout) : inkExtent(op));
    } catch (const std::bad_alloc&) {
        // The EMF+ half may already be written without its plain twin, and nothing rolls it back,
        // so the whole recording is given up.
        m_impl->broken = true;
        return Status::OutOfMemory;
    }
    return Status::Ok;
}

RectI MetafileRecorder::inkSoFar() const
{
    if (!m_impl || m_impl->ink.empty())
        return {};
    const InkBounds::Inclusive ink = m_impl->ink.pixels();
    // The ink edges are inclusive, hence the + 1: left 10 and right 14 cover five pixels, 14 - 10
    // + 1.
    return RectI{ink.left, ink.top, ink.right - ink.left + 1, ink.bottom - ink.top + 1};
}

Metafile MetafileRecorder::finish()
{
    if (!m_impl || m_impl->broken) {
        m_impl.reset();
        return {};
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = m_impl->writer.finish(m_impl->ink.pixels());
    } catch (const std::bad_alloc&) {
        bytes.clear();
    }
    // Without an Impl, later draw() calls return GenericError and inkSoFar() an empty rectangle.
    m_impl.reset();
    return Metafile::fromBytes(std::move(bytes));
}

}  // namespace quorv
