// The set model: which columns are sets, and for every region (a mask over
// the sets) its tally and its item text. Process-wide, read by the label
// routines and the tool tips; rebuilt by each load.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace quorv {

constexpr int kMaxSets = 6;
constexpr int kRegionSlots = 64;

// Tallies and texts by storage position (see RegionStoragePosition). Each text
// holds the region's items, each followed by one space.
extern std::array<int, kRegionSlots> g_regionCounts;
extern std::array<std::string, kRegionSlots> g_regionTexts;

// The two matching switches of the tally; both true at start.
extern bool g_bUpperCaseItems;
extern bool g_bStripBlanks;

// Storage position by set count and mask: g_regionStorageIndex[n][mask] for
// n = 2..6 (2^n entries each); entries 0 and 1 are empty, as one set or none
// has no regions to store.
extern const std::array<std::span<const std::int32_t>, kMaxSets + 1> g_regionStorageIndex;

// Storage position of a region by set count (2..6) and mask (1 .. 2^n - 1):
// equal to the mask except with five sets. -1 for a pair outside that range.
int RegionStoragePosition(int setCount, int mask);

// Region slots of n sets, mask 0 included: 2^n for 2..6 sets, 0 otherwise.
int RegionSlotCount(int setCount);

}  // namespace quorv
