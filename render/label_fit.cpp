#include "render/label_fit.h"

#include "render/region_labels.h"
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

// Item i of a region as one line's worth of text: no line breaks or tabs
// inside, no blanks around it.
std::u16string DisplayItem(std::string_view text, std::span<const std::size_t> starts, std::size_t i)
{
    const std::size_t begin = starts[i];
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
    // Starts of another text than this one would read past it; such an item shows as nothing.
    if (begin >= end || end > text.size())
        return {};
    std::u16string item =
        QString::fromUtf8(text.data() + begin, static_cast<qsizetype>(end - 1 - begin)).toStdU16String();
    for (char16_t& c : item)
        if (c < 0x20 || c == 0x7F)
            c = u' ';
    const std::size_t first = item.find_first_not_of(u' ');
    if (first == std::u16string::npos)
        return {};
    item.erase(item.find_last_not_of(u' ') + 1);
    item.erase(0, first);
    return item;
}

struct Packing {
    std::vector<std::u16string> lines;
    std::size_t items = 0;  // how many items the lines hold
};

// Items from the first, whole, as many to a line as fit the width, into at
// most maxLines lines. Stops at the first item that would need another line
// or is wider than the box on its own.
Packing PackItems(std::string_view text, std::span<const std::size_t> starts, TextMeasure& measure, float width,
                  std::size_t maxLines)
{
    Packing packing;
    if (maxLines == 0)
        return packing;
    float lineWidth = 0;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::u16string item = DisplayItem(text, starts, i);
        if (!packing.lines.empty()) {
            // Blanks and words measure one by one, so widths add up.
            const float grown = lineWidth + LineWidth(measure, u" " + item);
            if (grown <= width + kTolerance) {
                packing.lines.back() += u' ';
                packing.lines.back() += item;
                lineWidth = grown;
                ++packing.items;
                continue;
            }
            if (packing.lines.size() == maxLines)
                break;
        }
        const float alone = LineWidth(measure, item);
        if (alone > width + kTolerance)
            break;
        packing.lines.push_back(item);
        lineWidth = alone;
        ++packing.items;
    }
    return packing;
}

std::u16string JoinLines(const std::vector<std::u16string>& lines)
{
    std::u16string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            joined += u'\n';
        joined += lines[i];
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
    for (float size = kFitLargestSizePx; size >= kFitSmallestSizePx; size -= 1.0f) {
        const Font font = LabelFontOfSize(size);
        TextMeasure measure(font);
        const Packing packing =
            PackItems(text, starts, measure, room, LinesInBox(box.height, measure.lineSpacing()));
        if (packing.items == starts.size())
            return {JoinLines(packing.lines), font, box, format};
    }

    // Not even the smallest size holds them all: the first items, then what is left.
    const Font font = LabelFontOfSize(kFitSmallestSizePx);
    TextMeasure measure(font);
    const std::size_t lines = std::max<std::size_t>(1, LinesInBox(box.height, measure.lineSpacing()));
    Packing packing = PackItems(text, starts, measure, room, lines - 1);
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
    packing.lines.push_back(std::move(last));
    return {JoinLines(packing.lines), font, drawn, format};
}

}  // namespace quorv
