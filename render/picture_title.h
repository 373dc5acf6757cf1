// The title the settings may put above any view's picture: bold, centred
// over the picture and wrapped to its width, with a gap under it. It goes
// above the picture's ink, so the picture keeps its coordinates (and its
// parts their boxes) and its frame grows upward to hold the title.
#pragma once

#include "surface/graphics.h"

#include <string>
#include <string_view>

namespace quorv {

inline constexpr float kTitleFontPx = 24;

struct TitleLayout {
    RectF box;  // where the title's lines are laid out, centred
    RectI band;  // from the picture's width, the strip the title adds above it
};

// Where a title goes over a picture whose ink covers `picture`.
TitleLayout LayOutTitle(std::u16string_view title, const RectI& picture);

Font TitleFont();

// Draws the title laid out for the picture; with `background` the band is
// filled white first, as the picture under it is.
void DrawPictureTitle(Graphics& graphics, std::u16string_view title, const TitleLayout& layout, bool background);

}  // namespace quorv
