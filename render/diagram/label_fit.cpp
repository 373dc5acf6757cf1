#include "render/diagram/label_fit.h"

#include "render/label_style.h"
#include "surface/text_measure.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace quorv {

namespace {

// As the text layout allows: rounding noise must not count as overflow.
constexpr float kTolerance = 0.01f;

Font LabelFontOfSize(float sizePx)
{
    Font font = LabelFont();
    font.sizePx = sizePx;
    return font;
}

// Width of a line as the text layout measures it: runs of blanks and the
// word after them one at a time, trailing blanks left out. Measuring the
// same way means a line that fits here is never broken again there.
float LineWidth(TextMeasure& measure, std::u16string_view line)
{
    while (!line.empty() && line.back() == u' ')
        line.remove_suffix(1);
    double sum = 0;
    for (std::size_t k = 0; k < line.size();) {
        std::size_t e = k;
        while (e < line.size() && line[e] == u' ')
            ++e;
        while (e < line.size() && line[e] != u' ')
            ++e;
        sum += measure.width(line.substr(k, e - k));
        k = e;
    }
    return static_cast<float>(sum);
}

// Whole lines of lineSpacing that the box holds.
std::size_t LinesInBox(float boxHeight, float lineSpacing)
{
    if (!(lineSpacing > 0))
        return 0;
    return static_cast<std::size_t>(std::max(0.0, std::floor((double(boxHeight) + kTolerance) / lineSpacing)));
}

// The items of a region as one line's worth of text each: no line breaks or
// tabs inside, no blanks around them. Decoded as the packing first reaches
// them, once for all the sizes tried. Each is kept after one blank, and the
// items lie one after another, so the items from a to b joined by blanks are
// one view, and so is an item with the blank a line grows by before it.
class DisplayItems {
public:
    DisplayItems(std::string_view text, std::span<const std::size_t> starts) : m_text(text), m_starts(starts)
    {
        m_ends.reserve(std::min<std::size_t>(starts.size(), 64));
    }

    std::size_t size() const { return m_starts.size(); }

    // Item i with the blank before it.
    std::u16string_view withBlank(std::size_t i)
    {
        while (m_ends.size() <= i)
            decodeNext();
        const std::size_t begin = i == 0 ? 0 : m_ends[i - 1];
        return std::u16string_view(m_joined).substr(begin, m_ends[i] - begin);
    }

    std::u16string_view alone(std::size_t i) { return withBlank(i).substr(1); }

    // Items first .. last - 1 (all decoded already) joined by blanks.
    std::u16string_view joined(std::size_t first, std::size_t last) const
    {
        const std::size_t begin = (first == 0 ? 0 : m_ends[first - 1]) + 1;
        return std::u16string_view(m_joined).substr(begin, m_ends[last - 1] - begin);
    }

private:
    void decodeNext()
    {
        const std::size_t i = m_ends.size();
        const std::size_t begin = m_starts[i];
        const std::size_t end = i + 1 < m_starts.size() ? m_starts[i + 1] : m_text.size();
        m_joined += u' ';
        // Starts of another text than this one would read past it; such an item shows as nothing.
        if (begin < end && end <= m_text.size()) {
            const QString item = QString::fromUtf8(m_text.data() + begin, static_cast<qsizetype>(end - 1 - begin));
            const std::size_t from = m_joined.size();
            m_joined.append(reinterpret_cast<const char16_t*>(item.constData()), static_cast<std::size_t>(item.size()));
            for (std::size_t k = from; k < m_joined.size(); ++k)
                if (m_joined[k] < 0x20 || m_joined[k] == 0x7F)
                    m_joined[k] = u' ';
            const std::size_t first = m_joined.find_first_not_of(u' ', from);
            if (first == std::u16string::npos) {
                m_joined.resize(from);
            } else {
                m_joined.resize(m_joined.find_last_not_of(u' ') + 1);
                m_joined.erase(from, first - from);
            }
        }
        m_ends.push_back(m_joined.size());
    }

    std::string_view m_text;
    std::span<const std::size_t> m_starts;
    std::u16string m_joined;           // " item0 item1 ..."
    std::vector<std::size_t> m_ends;  // where each decoded item ends in m_joined
};

struct Packing {
    std::vector<std::size_t> lineEnds;  // the item after each line's last
    std::size_t items = 0;              // how many items the lines hold
};

// Items from the first, whole, as many to a line as fit the width, into at
// most maxLines lines. Stops at the first item that would need another line
// or is wider than the box on its own.
Packing PackItems(DisplayItems& items, TextMeasure& measure, float width, std::size_t maxLines)
{
    Packing packing;
    if (maxLines == 0)
        return packing;
    float lineWidth = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!packing.lineEnds.empty()) {
            // Blanks and words measure one by one, so widths add up.
            const float grown = lineWidth + LineWidth(measure, items.withBlank(i));
            if (grown <= width + kTolerance) {
                lineWidth = grown;
                packing.lineEnds.back() = ++packing.items;
                continue;
            }
            if (packing.lineEnds.size() == maxLines)
                break;
        }
        const float alone = LineWidth(measure, items.alone(i));
        if (alone > width + kTolerance)
            break;
        lineWidth = alone;
        packing.lineEnds.push_back(++packing.items);
    }
    return packing;
}

std::u16string JoinLines(const DisplayItems& items, const Packing& packing)
{
    std::u16string joined;
    std::size_t first = 0;
    for (const std::size_t end : packing.lineEnds) {
        if (first > 0)
            joined += u'\n';
        joined += items.joined(first, end);
        first = end;
    }
    return joined;
}

std::u16string Utf16Decimal(std::size_t value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

FittedLabel FitNumberLabel(std::u16string_view number, const RectF& box)
{
    const StringFormat format = LabelFormat();
    const float room = box.width - 2 * kFitSideRoom;
    for (float size = kFitLargestSizePx; size >= kFitSmallestSizePx; size -= 1.0f) {
        const Font font = LabelFontOfSize(size);
        TextMeasure measure(font);
        if (LineWidth(measure, number) <= room + kTolerance && measure.lineSpacing() <= box.height + kTolerance)
            return {std::u16string(number), font, box, format};
    }
    const Font font = LabelFontOfSize(kFitSmallestSizePx);
    TextMeasure measure(font);
    // The side room also keeps the line from being broken by rounding.
    const float width = std::max(box.width, LineWidth(measure, number) + 2 * kFitSideRoom);
    const float height = std::max(box.height, measure.lineSpacing() + 1.0f);
    const RectF grown{box.x + (box.width - width) / 2, box.y + (box.height - height) / 2, width, height};
    return {std::u16string(number), font, grown, format};
}

FittedLabel FitItemsLabel(std::string_view text, std::span<const std::size_t> starts, const RectF& box)
{
    const StringFormat format = LabelFormat();
    if (starts.empty())
        return {std::u16string(), LabelFont(), box, format};
    const float room = box.width - 2 * kFitSideRoom;
    DisplayItems items(text, starts);
    for (float size = kFitLargestSizePx; size >= kFitSmallestSizePx; size -= 1.0f) {
        const Font font = LabelFontOfSize(size);
        TextMeasure measure(font);
        const Packing packing = PackItems(items, measure, room, LinesInBox(box.height, measure.lineSpacing()));
        if (packing.items == starts.size())
            return {JoinLines(items, packing), font, box, format};
    }

    // Not even the smallest size holds them all: the first items, then what is left.
    const Font font = LabelFontOfSize(kFitSmallestSizePx);
    TextMeasure measure(font);
    const std::size_t lines = std::max<std::size_t>(1, LinesInBox(box.height, measure.lineSpacing()));
    const Packing packing = PackItems(items, measure, room, lines - 1);
    const std::u16string more = Utf16Decimal(starts.size() - packing.items);
    std::u16string last = u"+ " + more + u" more";
    RectF drawn = box;
    if (LineWidth(measure, last) > room + kTolerance) {
        last = u"+" + more;
        // Too narrow even for that: the count reaches past the box's sides,
        // as a number does, rather than break.
        const float width = LineWidth(measure, last) + 2 * kFitSideRoom;
        if (width > box.width) {
            drawn.x = box.x + (box.width - width) / 2;
            drawn.width = width;
        }
    }
    std::u16string shown = JoinLines(items, packing);
    if (!packing.lineEnds.empty())
        shown += u'\n';
    shown += last;
    return {std::move(shown), font, drawn, format};
}

}  // namespace quorv
