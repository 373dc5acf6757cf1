#include "render/set_colors.h"

#include "render/set_outlines.h"

namespace quorv {

const std::array<Argb, 7> g_okabeItoColors = {
    0xFFD55E00,  // vermilion, for red
    0xFF0072B2,  // blue
    0xFFCC79A7,  // reddish purple, for deep pink
    0xFF009E73,  // bluish green, for lime green
    0xFF56B4E9,  // sky blue, for cyan
    0xFFE69F00,  // orange, for purple
    0xFFF0E442,  // yellow
};

const std::array<Argb, 7> g_furtherSetColors = {
    0xFF1B9E77,  // teal
    0xFFD95F02,  // orange
    0xFF7570B3,  // slate blue
    0xFFE7298A,  // magenta
    0xFF66A61E,  // olive green
    0xFFE6AB02,  // mustard
    0xFFA6761D,  // brown
};

Argb SetColor(Palette palette, int setIndex)
{
    const auto index = static_cast<std::size_t>(setIndex < 0 ? 0 : setIndex);
    if (palette == Palette::OkabeIto)
        return g_okabeItoColors[index % g_okabeItoColors.size()];
    if (index < g_setOutlineColors.size())
        return g_setOutlineColors[index];
    return g_furtherSetColors[(index - g_setOutlineColors.size()) % g_furtherSetColors.size()];
}

}  // namespace quorv
