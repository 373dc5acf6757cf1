// The style every view's labels share: bold 20-pixel "Arial", opaque black,
// centred both ways, wrapped at word boundaries and clipped to the box; and
// numbers written as "%d" writes them. The diagram's region labels, the
// legend, the Euler view's labels and the UpSet plot's counts draw in it.
#pragma once

#include "surface/graphics.h"

#include <string>

namespace quorv {

Font LabelFont();
// The labels' font at another size and, when asked, another style.
Font LabelFont(float sizePx, int style = FontStyleBold);
StringFormat LabelFormat();
inline constexpr Argb kLabelColor = 0xFF000000;

// Decimal, as "%d" writes it.
std::u16string DecimalLabel(int value);

}  // namespace quorv
