// The OpenDocument namespaces and values the .ods readers look for in
// content.xml. Shared by the general reader (ods_reader.cpp) and the scanner
// (ods_scanner.cpp), which must agree on every one of them.
#pragma once

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace quorv::ods {

inline constexpr std::string_view kTableNs = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
inline constexpr std::string_view kOfficeNs = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
inline constexpr std::string_view kTextNs = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
inline constexpr std::string_view kDrawNs = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
inline constexpr std::string_view kCalcExtNs = "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0";

// A repeat count of rows or cells: 1 to 2^31 - 1, the whole text a decimal
// number; nullopt for anything else, which makes the file unreadable.
inline std::optional<std::int64_t> ParseRepeatCount(std::string_view text)
{
    std::int64_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size() || count < 1 ||
        count > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return count;
}

}  // namespace quorv::ods
