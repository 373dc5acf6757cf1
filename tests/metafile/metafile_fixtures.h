// Helpers for the metafile tests: record a list of operations, draw it
// directly or through a recording, compare images, and strip the EMF+
// records from a file to get what an EMF-only reader sees.
#pragma once

#include "platform/metafile/metafile.h"
#include "surface/draw_ops.h"

#include <QImage>

#include <cstdint>
#include <vector>

namespace quorv::test {

inline constexpr Pen kPen{0xFF1060C0, 10};
inline const Font kLabelFont{"Arial", 20, FontStyleBold};
inline constexpr StringFormat kCentred{0, StringAlignment::Center, StringAlignment::Center};

Metafile record(const std::vector<DrawOp>& ops);

// A white canvas of the given size in drawing units, drawn directly.
QImage drawDirect(const std::vector<DrawOp>& ops, QSize size);
// The same canvas with the metafile played onto its own bounds, which puts
// every unit where direct drawing puts it.
QImage drawPlayed(const Metafile& metafile, QSize size);

// Pixels whose channels differ by more than tolerance.
int differingPixels(const QImage& a, const QImage& b, int tolerance = 64);
// Pixels darker than mid-grey inside r.
int inkIn(const QImage& image, const QRect& r);
// Bounding box of the ink of the image (null when blank).
QRect inkBox(const QImage& image);

// The file without its EMF+ comments, header counts patched.
std::vector<std::uint8_t> withoutEmfPlus(std::span<const std::uint8_t> bytes);

// Farthest distance between a curve and a circular arc (square box): its
// end points from the arc's, in the arc's direction, and points along it
// from the arc.
double distanceFromArc(const op::Beziers& curve, const op::Arc& arc);

}  // namespace quorv::test
