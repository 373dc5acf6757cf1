// Writes a new presentation (.pptx, Office Open XML) with one blank slide that
// holds one enhanced-metafile picture, embedded as-is. Used by the export
// command and by the command line's --pptx; the parts list is public so tests
// can check the package's consistency without unzipping it.
#pragma once

#include "platform/package/package_parts.h"
#include "platform/presentation/presentation_parts.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quorv::pptx {

struct PictureSlide {
    std::span<const std::uint8_t> emf;  // the metafile's bytes; must outlive the write
    EmuRect frame;                      // the picture's place on the slide
    EmuSize slideSize = kSlide4x3;
    std::string application = "Quorv";
    std::string created;                // W3CDTF in UTC; empty means now
};

// Every part of the package, [Content_Types].xml first.
std::vector<package::PackagePart> PictureSlideParts(const PictureSlide& slide);

// Writes the package to path: built in a temporary file beside path and
// renamed into place, so a failure leaves an existing file as it was.
// Returns an error sentence naming path, or nothing on success.
std::optional<std::string> WritePictureSlidePptx(const std::string& path, const PictureSlide& slide);

}  // namespace quorv::pptx
