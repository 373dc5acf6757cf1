// Test helper: a small, valid enhanced metafile (header, one ellipse, end)
// built with libUEMF, so the output tests need no recorder.
#pragma once

#include "platform/metafile/metafile.h"

#include <cstdint>
#include <vector>

namespace quorv::test {

// A picture of widthPx x heightPx pixels; different variants give different
// bytes, and more ellipses a bigger file (24 bytes each).
std::vector<std::uint8_t> SampleEmfBytes(int widthPx, int heightPx, int variant = 0, int ellipses = 1);
Metafile SampleMetafile(int widthPx = 1400, int heightPx = 950, int variant = 0, int ellipses = 1);

}  // namespace quorv::test
