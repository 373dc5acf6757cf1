// What a listing cell can hold: at most 32,767 characters. Shared by the
// listing's sheets so that an overlong text is cut, not a failed listing.
#pragma once

#include <cstddef>
#include <string>

namespace quorv {

inline constexpr std::size_t kMaxCellChars = 32767;

// The text cut to kMaxCellChars characters (UTF-8, never inside a character).
inline std::string FitInCell(const std::string& text)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;  // continuation byte of the same character
        if (chars == kMaxCellChars)
            return text.substr(0, i);
        ++chars;
    }
    return text;
}

}  // namespace quorv
