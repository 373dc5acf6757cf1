#include "render/picture_title.h"

#include "render/label_style.h"
#include "surface/text_layout.h"
#include "surface/text_measure.h"

#include <algorithm>
#include <cmath>

namespace quorv {

namespace {

constexpr int kInset = 20;  // between the title and the picture's sides
constexpr int kGap = 12;    // between the title and the picture
constexpr int kTop = 20;    // above the title, as the white pictures keep around them
constexpr float kMinWidth = 200;

StringFormat TitleFormat()
{
    return StringFormat{0, StringAlignment::Center, StringAlignment::Near};
}

}  // namespace

Font TitleFont()
{
    Font font = LabelFont();
    font.sizePx = kTitleFontPx;
    return font;
}

TitleLayout LayOutTitle(std::u16string_view title, const RectI& picture)
{
    const Font font = TitleFont();
    const float width = std::max(float(picture.width - 2 * kInset), kMinWidth);
    const auto lines = static_cast<float>(std::max<std::size_t>(1, countLines(title, font, width, TitleFormat())));
    // A hair over the lines' height, so that no reader's rounding clips the last.
    const float height = lines * std::ceil(TextMeasure(font).lineSpacing()) + 2;
    const float centre = float(picture.x) + float(picture.width) / 2;
    TitleLayout layout;
    layout.box = RectF{centre - width / 2, float(picture.y - kGap) - height, width, height};
    const int bandTop = static_cast<int>(std::floor(layout.box.y)) - kTop;
    const int bandLeft = std::min(picture.x, static_cast<int>(std::floor(layout.box.x)) - kInset);
    const int bandRight = std::max(picture.x + picture.width, static_cast<int>(std::ceil(layout.box.x + width)) + kInset);
    layout.band = RectI{bandLeft, bandTop, bandRight - bandLeft, picture.y - bandTop};
    return layout;
}

void DrawPictureTitle(Graphics& graphics, std::u16string_view title, const TitleLayout& layout, bool background)
{
    if (background)
        graphics.fillRectangle(0xFFFFFFFF, layout.band);
    graphics.drawString(title, TitleFont(), layout.box, TitleFormat(), kLabelColor);
}

}  // namespace quorv
