// What a listing cell can hold: at most 32,767 characters. Shared by the
// listing's sheets so that an overlong text is cut, not a failed listing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorv {

inline constexpr std::size_t kMaxCellChars = 32767;

// How many bytes of the text fit in a cell: kMaxCellChars characters
// (UTF-8, never cut inside a character).
inline std::size_t FittingLength(std::string_view text)
{
    if (text.size() <= kMaxCellChars)
        return text.size();  // never more characters than bytes
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;  // continuation byte of the same character
        if (chars == kMaxCellChars)
            return i;
        ++chars;
    }
    return text.size();
}

// The text cut to what fits in a cell.
inline std::string FitInCell(const std::string& text)
{
    return text.substr(0, FittingLength(text));
}

}  // namespace quorv
