// An enhanced metafile (EMF+ dual) as an immutable value: the bytes of one
// finished recording, shared cheaply between the window, "Save as", the
// export and the command line. A default-constructed Metafile is null.
#pragma once

#include "surface/draw_ops.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quorv {

class Metafile {
public:
    Metafile() = default;

    // Takes the bytes of a complete metafile. Returns a null Metafile when the
    // bytes do not start with a valid EMR_HEADER (see error).
    static Metafile fromBytes(std::vector<std::uint8_t> bytes, std::string* error = nullptr);

    bool isNull() const { return !m_bytes; }
    std::span<const std::uint8_t> bytes() const;

    // Header bounds in pixels of the 96-DPI reference device (inclusive edges
    // as stored), and the picture's size in those pixels.
    RectI bounds() const { return m_bounds; }
    int widthPx() const { return m_bounds.width; }
    int heightPx() const { return m_bounds.height; }

    // Writes the bytes to path through a temporary file beside it and a
    // rename, so a failed write never destroys an existing file. Returns an
    // error sentence, or nothing on success.
    std::optional<std::string> copyTo(const std::string& path) const;

private:
    std::shared_ptr<const std::vector<std::uint8_t>> m_bytes;
    RectI m_bounds;
};

}  // namespace quorv
