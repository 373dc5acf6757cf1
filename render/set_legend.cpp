#include "render/set_legend.h"

#include "model/set_model.h"
#include "model/set_names.h"
#include "render/label_style.h"
#include "render/set_colors.h"
#include "render/set_outlines.h"
#include "surface/text_layout.h"

#include <QString>

#include <algorithm>

namespace quorv {

namespace {

std::u16string LegendCount(int total, const std::string& countLanguage)
{
    return QString::fromStdString(GroupedCountIn(countLanguage, total)).toStdU16String();
}

// Six lines of this pitch fill the corner's height; each holds one line of
// the legend font with room to spare.
constexpr int kLinePitch = 32;
constexpr int kStrokeLeft = static_cast<int>(kLegendArea.x) + 2;
constexpr int kStrokeRight = kStrokeLeft + 40;
constexpr float kTextLeft = kStrokeRight + 10;

// No header longer than this fits the corner in any font size we use; the
// cut keeps a huge header from costing a search over all of it.
constexpr std::size_t kMaxShownHeader = 300;

constexpr char16_t kEllipsis = u'\u2026';

bool OneLine(const std::u16string& text, const Font& font, float width)
{
    // The recorder's own layout decides: what it would wrap does not fit.
    const StringFormat format{0, StringAlignment::Near, StringAlignment::Center};
    return countLines(text, font, width, format, 1) <= 1;
}

std::u16string Blanked(std::u16string_view header)
{
    std::u16string out(header.substr(0, kMaxShownHeader));
    if (out.size() < header.size() && QChar::isHighSurrogate(out.back()))
        out.pop_back();
    for (char16_t& c : out)
        if (c < 0x20 || c == 0x7F)
            c = u' ';
    return out;
}

std::u16string CutWithEllipsis(const std::u16string& header, std::size_t length, const std::u16string& tail)
{
    std::u16string cut = header.substr(0, length);
    if (!cut.empty() && QChar::isHighSurrogate(cut.back()))
        cut.pop_back();
    while (!cut.empty() && cut.back() == u' ')
        cut.pop_back();
    return cut + kEllipsis + tail;
}

}  // namespace

Font LegendFont()
{
    return Font{"Arial", 24.0f, FontStyleRegular};
}

RectF LegendTextBox(int line)
{
    return RectF{kTextLeft, kLegendArea.y + static_cast<float>(line * kLinePitch),
                 kLegendArea.x + kLegendArea.width - kTextLeft, static_cast<float>(kLinePitch)};
}

std::u16string LegendLineText(std::u16string_view header, int total, const Font& font, float width,
                              const std::string& countLanguage)
{
    const std::u16string tail = u"  " + LegendCount(total, countLanguage);
    const std::u16string shown = Blanked(header);
    if (shown.size() == header.size() && OneLine(shown + tail, font, width))
        return shown + tail;
    // The longest start of the header that fits with the ellipsis.
    std::size_t fits = 0, tooLong = shown.size() + 1;
    while (tooLong - fits > 1) {
        const std::size_t mid = fits + (tooLong - fits) / 2;
        if (OneLine(CutWithEllipsis(shown, mid, tail), font, width))
            fits = mid;
        else
            tooLong = mid;
    }
    return CutWithEllipsis(shown, fits, tail);
}

void DrawSetLegend(Graphics* graphics, std::span<const std::string> headers, std::span<const int> totals,
                   const std::string& countLanguage, Palette palette)
{
    const int setCount = static_cast<int>(std::min(headers.size(), totals.size()));
    if (setCount < 1 || setCount > kMaxSets)
        return;
    const Font font = LegendFont();
    const StringFormat format{0, StringAlignment::Near, StringAlignment::Center};
    for (int j = 0; j < setCount; ++j) {
        const auto set = static_cast<std::size_t>(j);
        const int y = static_cast<int>(kLegendArea.y) + j * kLinePitch + kLinePitch / 2;
        graphics->drawLine(Pen{SetColor(palette, j), kOutlinePenWidth}, kStrokeLeft, y, kStrokeRight, y);
        const RectF box = LegendTextBox(j);
        const std::string& header = headers[set];
        const std::u16string headerText =
            QString::fromUtf8(header.data(), static_cast<qsizetype>(header.size())).toStdU16String();
        graphics->drawString(LegendLineText(headerText, totals[set], font, box.width, countLanguage), font, box,
                             format, kLabelColor);
    }
}

}  // namespace quorv
