#include "surface/text_layout.h"

#include "surface/text_measure.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace quorv {

namespace {

std::u16string_view trimTrailingSpaces(std::u16string_view s)
{
    while (!s.empty() && s.back() == u' ')
        s.remove_suffix(1);
    return s;
}

// Rounding noise must not push a line that fits exactly onto two lines.
constexpr float kFitTolerance = 0.01f;

class LineBreaker {
public:
    LineBreaker(TextMeasure& measure, float maxWidth) : m_measure(measure), m_maxWidth(maxWidth) {}

    float width(std::u16string_view s) const
    {
        return static_cast<float>(m_measure.width(trimTrailingSpaces(s)));
    }

    // The lines are views into para; most are never copied, as they fall
    // outside the box.
    // Stops once out holds more than `limit` lines.
    void breakParagraph(std::u16string_view para, std::vector<std::u16string_view>& out,
                        std::size_t limit = SIZE_MAX) const
    {
        if (m_maxWidth <= 0) {
            out.emplace_back(trimTrailingSpaces(para));
            return;
        }
        std::size_t pos = 0;
        const std::size_t n = para.size();
        do {
            // Widths add up piece by piece (spaces + word; no kerning), so a
            // long paragraph costs linear, not quadratic, measuring.
            std::size_t fitEnd = pos;
            float lineWidth = 0;
            for (std::size_t k = pos; k < n;) {
                std::size_t e = k;
                while (e < n && para[e] == u' ')
                    ++e;
                while (e < n && para[e] != u' ')
                    ++e;
                const float piece = width(para.substr(k, e - k));
                if (lineWidth + piece > m_maxWidth + kFitTolerance)
                    break;
                lineWidth += piece;
                fitEnd = e;
                k = e;
            }
            if (fitEnd == pos && pos < n)
                fitEnd = pos + breakWord(para.substr(pos));
            out.emplace_back(trimTrailingSpaces(para.substr(pos, fitEnd - pos)));
            pos = fitEnd;
            while (pos < n && para[pos] == u' ')
                ++pos;
        } while (pos < n && out.size() <= limit);
    }

private:
    // Length of the longest start of s (at least one character, never half
    // a surrogate pair) that fits the width.
    std::size_t breakWord(std::u16string_view s) const
    {
        auto next = [&](std::size_t i) {
            const bool pair = i + 1 < s.size() && QChar::isHighSurrogate(s[i]) && QChar::isLowSurrogate(s[i + 1]);
            return i + (pair ? 2 : 1);
        };
        std::size_t fit = next(0);
        float fitWidth = width(s.substr(0, fit));
        for (std::size_t i = fit; i < s.size() && s[i] != u' ';) {
            const std::size_t j = next(i);
            const float grown = fitWidth + width(s.substr(i, j - i));
            if (grown > m_maxWidth + kFitTolerance)
                break;
            fitWidth = grown;
            fit = i = j;
        }
        return fit;
    }

    TextMeasure& m_measure;
    float m_maxWidth;
};

float alignOffset(StringAlignment align, float room)
{
    switch (align) {
    case StringAlignment::Near:
        return 0;
    case StringAlignment::Center:
        return room / 2;
    case StringAlignment::Far:
        return room;
    }
    return 0;
}

// The range of lines worth drawing. A box holding thousands of lines shows
// a few, so the lines wholly outside it (with one to spare either side for
// glyphs that stand out of their line) are left out. The cut keeps the
// alignment: a reader that lays the kept lines out again in the same box,
// aligned the same way, puts each where it was.
std::pair<std::size_t, std::size_t> shownLines(std::size_t count, const TextLayout& layout, const RectF& box,
                                               StringAlignment lineAlign)
{
    if (!layout.clipped || !(layout.lineHeight > 0))
        return {0, count};
    const double fit = std::ceil(double(box.height) / layout.lineHeight) + 2;
    if (!(fit < double(count)))
        return {0, count};
    const auto keep = static_cast<std::size_t>(fit);
    switch (lineAlign) {
    case StringAlignment::Near:
        return {0, keep};
    case StringAlignment::Far:
        return {count - keep, count};
    case StringAlignment::Center:
        break;
    }
    const std::size_t cut = (count - keep) / 2;  // as many from either end
    return {cut, count - cut};
}

}  // namespace

QFont qFontFor(const Font& f)
{
    QFont font(QString::fromStdString(f.family));
    // Clamped: a damaged file must not ask for glyphs of absurd size.
    const float px = std::isfinite(f.sizePx) ? std::clamp(f.sizePx, 1.0f, 4096.0f) : 1.0f;
    font.setPixelSize(static_cast<int>(std::lround(px)));
    font.setBold((f.style & FontStyleBold) != 0);
    // Unhinted outlines keep advances proportional at every playback scale.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

namespace {

// Every paragraph of text broken to the width (none: each paragraph one line),
// until there are more than `limit` lines.
void breakLines(std::u16string_view text, const LineBreaker& breaker, std::vector<std::u16string_view>& lines,
                std::size_t limit = SIZE_MAX)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t lf = text.find(u'\n', start);
        std::u16string_view para = text.substr(start, lf == std::u16string_view::npos ? lf : lf - start);
        if (!para.empty() && para.back() == u'\r')
            para.remove_suffix(1);
        breaker.breakParagraph(para, lines, limit);
        if (lf == std::u16string_view::npos || lines.size() > limit)
            break;
        start = lf + 1;
    }
}

float wrapWidth(const RectF& box, const StringFormat& format)
{
    return (format.flags & kStringFormatNoWrap) ? 0.0f : box.width;
}

}  // namespace

TextLayout layoutText(std::u16string_view text, const Font& font, const RectF& box, const StringFormat& format)
{
    TextMeasure measure(font);
    TextLayout layout;
    layout.lineHeight = measure.lineSpacing();
    layout.ascent = measure.ascent();
    layout.clipped = box.width > 0 && box.height > 0;

    std::vector<std::u16string_view> lines;
    const LineBreaker breaker(measure, wrapWidth(box, format));
    breakLines(text, breaker, lines);

    const auto [first, end] = shownLines(lines.size(), layout, box, format.lineAlign);
    const float top = box.y + alignOffset(format.lineAlign, box.height - layout.lineHeight * static_cast<float>(lines.size()));
    layout.lines.reserve(end - first);
    for (std::size_t i = first; i < end; ++i) {
        TextLine line;
        line.width = breaker.width(lines[i]);
        line.rect = RectF{box.x, top + layout.lineHeight * static_cast<float>(i), box.width, layout.lineHeight};
        line.left = box.x + alignOffset(format.align, box.width - line.width);
        line.baseline = line.rect.y + layout.ascent;
        line.text = std::u16string(lines[i]);
        layout.lines.push_back(std::move(line));
    }
    return layout;
}

std::size_t countLines(std::u16string_view text, const Font& font, float width, const StringFormat& format,
                       std::size_t limit)
{
    TextMeasure measure(font);
    std::vector<std::u16string_view> lines;
    breakLines(text, LineBreaker(measure, wrapWidth(RectF{0, 0, width, 0}, format)), lines, limit);
    return lines.size();
}

}  // namespace quorv
