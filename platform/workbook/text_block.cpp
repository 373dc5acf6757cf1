#include "platform/workbook/text_block.h"

#include "platform/workbook/read_error.h"

#include <algorithm>
#include <climits>
#include <string>

namespace quorv {

namespace {

// The block counts rows and columns in an int, padding included, and
// addresses its texts with 32-bit offsets.
constexpr std::int64_t kLastIndex = INT_MAX - 3;
constexpr std::uint64_t kMaxTextBytes = CellBlock::kNoText - 1;

}  // namespace

void TextBlockBuilder::Extend(std::int64_t row, std::int64_t col)
{
    if (row > kLastIndex)
        throw WorkbookError("the text file has more than " + std::to_string(kLastIndex) + " rows");
    if (col > kLastIndex)
        throw WorkbookError("the text file has more than " + std::to_string(kLastIndex) + " columns");
    lastRow_ = std::max(lastRow_, row);
    lastCol_ = std::max(lastCol_, col);
}

std::uint32_t TextBlockBuilder::Keep(std::string_view text)
{
    // The marks of a membership table (1, 0, x) are one byte.
    if (text.size() == 1) {
        std::uint32_t& kept = oneByteTexts_[static_cast<unsigned char>(text[0])];
        if (kept == CellBlock::kNoText)
            kept = block_.AddText(text);
        return kept;
    }
    const bool isShort = text.size() < 8;
    std::size_t slot = 0;
    if (isShort) {
        const std::uint64_t key = ShortKey(text);
        slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 52) & (kShortSlots - 1);
        for (; shortTexts_[slot].key != 0; slot = (slot + 1) & (kShortSlots - 1))
            if (shortTexts_[slot].key == key)
                return shortTexts_[slot].text;
    }
    if (block_.TextBytes() + text.size() > kMaxTextBytes)
        throw WorkbookError("the text file holds more than " + std::to_string(kMaxTextBytes >> 20) +
                            " MB of text");
    const std::uint32_t index = block_.AddText(text);
    // Once the table is half full, new short texts are kept like any other:
    // they are items then, not a table's few repeated marks.
    if (isShort && shortCount_ < kMaxShortTexts) {
        shortTexts_[slot] = ShortSlot{ShortKey(text), index};
        ++shortCount_;
    }
    return index;
}

}  // namespace quorv
