// The loaded sets in words: their headers and totals for the diagram's legend
// and the window's tool tips (installed with the tally), and the texts that
// name a region by its sets and write a count.
#pragma once

#include "model/set_model.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace quorv {

struct TallyResult;

// Header and total of set j + 1 of the last load; sets it did not have hold
// an empty header and 0.
extern std::array<std::string, kMaxSets> g_setHeaders;
extern std::array<int, kMaxSets> g_setTotals;

void InstallSetNames(const TallyResult& result);

// The headers of the sets in the mask (bit j: set j + 1, up to 64 sets), in
// set order, joined with " ∩ ". Bits beyond the headers given are left out.
std::string RegionSetNames(std::uint64_t mask, std::span<const std::string> headers);

// Decimal with a comma between thousands ("1,204"), whatever the locale, so
// that a file written here reads the same everywhere.
std::string GroupedCount(long long value);

}  // namespace quorv
