// Turns the bytes of a delimited text file into UTF-8 for the CSV reader:
// UTF-8 with or without BOM, UTF-16 with BOM, and anything that is not valid
// UTF-8 read as Windows-1252, the code page older spreadsheet programs save.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quorv {

std::string DecodeTextFile(std::span<const std::uint8_t> bytes);

bool IsValidUtf8(std::span<const std::uint8_t> bytes);

// Appends UTF-16 code units as UTF-8; a lone surrogate becomes U+FFFD.
void AppendUtf16AsUtf8(std::string& out, std::u16string_view units);

}  // namespace quorv
