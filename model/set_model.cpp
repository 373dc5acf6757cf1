/*
 * Turns a set count and a region mask into the position where that region's tally and text are
 * kept. The tables are built at compile time, one for each count from two to six, and gathered in
 * g_regionStorageIndex. RegionStoragePosition reads them behind range checks, while code that
 * indexes the array directly must keep count and mask in range itself.
 */
#include "model/set_model.h"

namespace quorv {

namespace {

template <std::size_t N>
constexpr std::array<std::int32_t, N> IdentityTable()
{
    std::array<std::int32_t, N> table{};
    for (std::size_t i = 0; i < N; ++i)
        table[i] = static_cast<std::int32_t>(i);
    return table;
}

constexpr auto kTwoSets = IdentityTable<4>();
constexpr auto kThreeSets = IdentityTable<8>();
constexpr auto kFourSets = IdentityTable<16>();
constexpr auto kSixSets = IdentityTable<64>();

// Five sets are drawn with a layout whose numbering runs single-set regions
// 1-5, then two-set regions 6-15; the rest follow the drawing.
constexpr std::array<std::int32_t, 32> kFiveSets = {
    0, 1,  2,  6,  3,  7,  10, 16, 4,  8,  11, 17, 13, 24, 26, 25,
    5, 9, 12, 18, 14, 19, 27, 20, 15, 21, 23, 22, 31, 28, 30, 29,
};

}  // namespace

constinit const std::array<std::span<const std::int32_t>, kMaxSets + 1> g_regionStorageIndex = {
    std::span<const std::int32_t>{},
    std::span<const std::int32_t>{},
    std::span<const std::int32_t>{kTwoSets},
    std::span<const std::int32_t>{kThreeSets},
    std::span<const std::int32_t>{kFourSets},
    std::span<const std::int32_t>{kFiveSets},
    std::span<const std::int32_t>{kSixSets},
};

int RegionStoragePosition(int setCount, int mask)
{
    if (setCount < 2 || setCount > kMaxSets)
        return -1;
    const auto& table = g_regionStorageIndex[static_cast<std::size_t>(setCount)];
    // The table holds 2^n entries, so with five sets masks 1 to 31 pass: mask 3 gives position 6,
    // mask 32 gives -1.
    if (mask < 1 || static_cast<std::size_t>(mask) >= table.size())
        return -1;
    return table[static_cast<std::size_t>(mask)];
}

int RegionSlotCount(int setCount)
{
    return setCount >= 2 && setCount <= kMaxSets ? 1 << setCount : 0;
}

}  // namespace quorv
