// Writes a recording played onto a PNG image, an SVG drawing or a one-page
// PDF, so each file shows exactly what the metafile holds. Used by the
// command line and "Copy Picture"; the picture keeps its proportions and
// 96-DPI size.
#pragma once

#include "platform/metafile/metafile.h"

#include <QImage>

#include <optional>
#include <string>

namespace quorv {

// Each returns an error sentence, or nothing on success. A file is replaced
// only once the new one is complete.
std::optional<std::string> WritePicturePng(const Metafile& picture, const std::string& path, int widthPx = 0);
std::optional<std::string> WritePictureSvg(const Metafile& picture, const std::string& path);
std::optional<std::string> WritePicturePdf(const Metafile& picture, const std::string& path);

// The played picture on white as an opaque image (no alpha channel) widthPx
// wide (0: its own width). A null image for a null or empty picture.
QImage PlayToImage(const Metafile& picture, int widthPx = 0);

// The same pictures as bytes in memory, for the clipboard: a PNG image
// (widthPx as above) or an SVG drawing. Empty for a null or empty picture.
QByteArray EncodePicturePng(const Metafile& picture, int widthPx = 0);
QByteArray EncodePictureSvg(const Metafile& picture);

}  // namespace quorv
