/*
 * Checks the bytes in one forward pass: runs of ASCII are skipped 32 bytes at a time, and anything
 * else is decoded one character at a time until the first malformed one ends the check.
 */
#include "base/utf8.h"

#include <cstring>

namespace quorv {

bool IsValidUtf8(std::span<const std::uint8_t> bytes)
{
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        // Text files are mostly ASCII: 32 bytes at a time while they are.
        constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
        while (n - i >= 32) {
            std::uint64_t words[4];
            std::memcpy(words, bytes.data() + i, sizeof words);
            if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) != 0)
                break;
            i += 32;
        }
        // The block loop may have used up the input, and bytes[i] below would then read past the
        // end.
        if (i == n)
            break;
        const std::uint8_t b = bytes[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        std::uint32_t min = 0;
        std::uint32_t cp = 0;
        if ((b & 0xE0) == 0xC0) { extra = 1; min = 0x80; cp = b & 0x1F; }
        else if ((b & 0xF0) == 0xE0) { extra = 2; min = 0x800; cp = b & 0x0F; }
        else if ((b & 0xF8) == 0xF0) { extra = 3; min = 0x10000; cp = b & 0x07; }
        else return false;
        // Bytes left after the lead; as i < n here, the subtraction cannot wrap.
        if (extra > n - 1 - i)
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80)
                return false;
            // For E2 82 AC, cp goes 0x2, 0x82, 0x20AC.
            cp = cp << 6 | (bytes[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace quorv
