// Line breaking and placement of a drawn string in its box, shared by the
// metafile recorder (which writes one line per record) and the QPainter side
// (direct drawing and playback), so every reader sees the same lines.
#pragma once

#include "surface/draw_ops.h"

#include <QFont>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorv {

// StringFormat flag: keep each paragraph on one line.
inline constexpr std::uint32_t kStringFormatNoWrap = 0x00001000;

struct TextLine {
    std::u16string text;  // without the spaces it was broken at
    RectF rect;           // one line high, box wide: what a one-line record gets
    float left = 0;       // where the ink of the line starts
    float baseline = 0;
    float width = 0;      // advance width, trailing spaces excluded
};

struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0;
    float ascent = 0;
    bool clipped = false;  // an empty box means "no box": nothing to clip to
};

// The font drawn for f: the family by name (so "Arial" resolves through
// fontconfig to a metric-compatible face), the size in whole pixels.
QFont qFontFor(const Font& f);

// Breaks text at spaces so each line fits the box width (a word wider than
// the box is broken between characters), honours line feeds, and places the
// lines by the format's alignments. A box of zero width, or the no-wrap
// flag, keeps each paragraph on one line. When clipped lines overflow the
// box, only those in it and a line either side are kept; each keeps its
// place, and laid out again alone in the same box they land there too.
TextLayout layoutText(std::u16string_view text, const Font& font, const RectF& box, const StringFormat& format);

// How many lines layoutText breaks text into in a box of that width (before
// any are left out for overflowing the box), without laying them out. Stops
// counting past `limit`: then the count is limit + 1.
std::size_t countLines(std::u16string_view text, const Font& font, float width, const StringFormat& format,
                       std::size_t limit = SIZE_MAX);

}  // namespace quorv
