// The loaded sets in words: the texts that name a region by its sets and
// write a count, for the legend, the tool tips, the listing and the notes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quorv {

// The headers of the sets in the mask (bit j: set j + 1, up to 64 sets), in
// set order, joined with " ∩ ". Bits beyond the headers given are left out.
std::string RegionSetNames(std::uint64_t mask, std::span<const std::string> headers);

// Decimal with a comma between thousands ("1,204"), whatever the locale, so
// that a file written here reads the same everywhere.
std::string GroupedCount(long long value);

// The same in the grouping of a language ("de": "1.204"); English, "C" and
// no language at all give GroupedCount's.
std::string GroupedCountIn(const std::string& language, long long value);

}  // namespace quorv
