// Reads metafile bytes back into drawing operations, refusing malformed
// input with an error sentence. Used by Metafile::fromBytes (header only),
// the player, and the tests that check what a recording holds.
#pragma once

#include "surface/draw_ops.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quorv {

struct EdgeRect {  // left, top, right, bottom as an EMF header stores them
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const EdgeRect&, const EdgeRect&) = default;
};

struct EmfHeaderInfo {
    EdgeRect bounds;  // pixels, edges inclusive
    EdgeRect frame;   // 0.01 mm
    std::uint32_t nBytes = 0;
    std::uint32_t nRecords = 0;
    std::uint16_t nHandles = 0;
    std::int32_t deviceWidthPx = 0, deviceHeightPx = 0;
    std::int32_t deviceWidthMm = 0, deviceHeightMm = 0;
};

struct ParsedMetafile {
    EmfHeaderInfo header;
    // From the EMF+ records when there are any, else from the EMF records.
    // A string split over one record per line comes back as one Text whose
    // lines are joined by line feeds, in the box it was clipped to.
    std::vector<DrawOp> ops;
    bool fromEmfPlus = false;
    bool dualHeader = false;      // EmfPlusHeader with the dual flag came first
    bool plusEndOfFile = false;   // EmfPlusEndOfFile came right before EMR_EOF
    std::uint32_t recordCount = 0;
    std::uint32_t highestHandle = 0;  // highest object index any record names
};

// Checks the EMR_HEADER at the start of bytes.
std::optional<EmfHeaderInfo> readEmfHeader(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

std::optional<ParsedMetafile> parseMetafile(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace quorv
