#include "render/label_style.h"

namespace quorv {

Font LabelFont()
{
    // The installed font configuration maps "Arial" to a family of the same metrics.
    return Font{"Arial", 20.0f, FontStyleBold};
}

Font LabelFont(float sizePx, int style)
{
    Font font = LabelFont();
    font.sizePx = sizePx;
    font.style = style;
    return font;
}

StringFormat LabelFormat()
{
    return StringFormat{0, StringAlignment::Center, StringAlignment::Center};
}

std::u16string DecimalLabel(int value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace quorv
