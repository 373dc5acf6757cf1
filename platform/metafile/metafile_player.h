// Plays a metafile onto a QPainter, stretched so its bounds fill a target
// rectangle: the window's way of showing a recording. Draws the EMF+
// records, or the EMF records of a file that has none.
#pragma once

#include "platform/metafile/metafile.h"

#include <QRectF>

#include <string>

class QPainter;

namespace quorv {

// Returns false (drawing nothing) for a null or malformed metafile, with
// the reason in error.
bool PlayMetafile(const Metafile& metafile, QPainter& painter, const QRectF& target, std::string* error = nullptr);

}  // namespace quorv
