// The set model's fixed tables: how many sets the diagram draws, and where
// each region (a mask over the sets) keeps its tally and its item text. The
// tallies and texts themselves are a load's (TallyResult, in its Document).
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace quorv {

constexpr int kMaxSets = 6;
constexpr int kRegionSlots = 64;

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
