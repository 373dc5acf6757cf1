// The colour of each set, the same in every view: its outline in the
// diagram and the legend, its shape in the Euler view, its dots and bar in
// the UpSet plot. The palette the settings choose decides.
#pragma once

#include "model/settings.h"
#include "surface/draw_ops.h"

#include <array>

namespace quorv {

// The seven colours of Okabe and Ito's "Color Universal Design" (2008) without
// its black, as sets 1 to 7 take them: each of the six sets the diagram draws
// gets the one nearest its standard colour (vermilion for red, blue, reddish
// purple for deep pink, bluish green for lime green, sky blue for cyan,
// orange for purple), and yellow, the faintest on white, comes last.
extern const std::array<Argb, 7> g_okabeItoColors;

// Sets past the sixth in the standard palette: ColorBrewer's "Dark2" without
// its grey, dark enough for dots on white and unlike the six outline colours.
extern const std::array<Argb, 7> g_furtherSetColors;

// The colour of set setIndex + 1 (any index from 0). Standard: the six
// outline colours, then g_furtherSetColors round and round. Okabe–Ito: its
// seven round and round. Either way neighbouring sets never share a colour.
Argb SetColor(Palette palette, int setIndex);

}  // namespace quorv
