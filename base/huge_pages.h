// Asks the kernel to back the 2 MB-aligned part of a large buffer with huge
// pages. Buffers read or written all over (the cell texts, the tally's
// tables) then cost one address-cache entry per 2 MB instead of per 4 KB,
// and one page fault per 2 MB as they fill. Only a hint: without it, or on a
// kernel that ignores it, everything works the same.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace quorv {

inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

inline void AdviseHugePages(void* data, std::size_t bytes)
{
    const auto from = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (from + kHugePageBytes - 1) & ~std::uintptr_t{kHugePageBytes - 1};
    const std::uintptr_t end = (from + bytes) & ~std::uintptr_t{kHugePageBytes - 1};
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace quorv
