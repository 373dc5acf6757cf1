// Whether bytes are well-formed UTF-8: the readers choose a decoding by it,
// the JSON writer passes valid text through untouched.
#pragma once

#include <cstdint>
#include <span>

namespace quorv {

// No overlong forms, surrogates or values past U+10FFFF; empty is valid.
bool IsValidUtf8(std::span<const std::uint8_t> bytes);

}  // namespace quorv
