// How far a workbook read has got, and a way to stop it: shared between a read
// running on a worker thread and the window or terminal that shows progress.
// The reader moves `done` towards `total` (same unit, usually input bytes) and
// checks `cancelled` often enough that a cancel ends it within a fraction of a
// second; it then unwinds with ReadCancelled and changes nothing.
#pragma once

#include <atomic>
#include <cstdint>

namespace quorv {

struct ReadProgress {
    std::atomic<std::int64_t> done{0};
    std::atomic<std::int64_t> total{0};  // 0 while unknown
    std::atomic<bool> cancelled{false};
};

// Thrown by readers when the read was cancelled. Deliberately not a
// std::exception, so no reader's catch-all turns it into an error message.
struct ReadCancelled {};

// Null progress is allowed everywhere: reads without a watcher pass nullptr.
inline void ThrowIfCancelled(const ReadProgress* progress)
{
    if (progress && progress->cancelled.load(std::memory_order_relaxed))
        throw ReadCancelled{};
}

inline void ReportDone(ReadProgress* progress, std::int64_t done)
{
    if (progress)
        progress->done.store(done, std::memory_order_relaxed);
}

}  // namespace quorv
