// How far a load has got, stage by stage, and the one switch that stops it.
// Shared between the thread that loads and the window's progress dialog or
// the command line's progress line, which only read it (and may cancel).
#pragma once

#include "base/progress.h"

#include <atomic>
#include <cstdint>
#include <functional>

namespace quorv {

enum class LoadStage : int {
    Starting,
    Reading,         // work counts input bytes
    Tallying,        // work counts the cells of the set columns
    WritingListing,  // work counts the listing's cells
    WritingFiles,    // the command line's other outputs; no count
    Finished,        // all done; what is left is to hand the outcome over
};

struct LoadProgress {
    // done/total of the current stage; work.cancelled stops the whole load.
    ReadProgress work;
    std::atomic<LoadStage> stage{LoadStage::Starting};
    // Called on the loading thread as each stage starts (tests hold a load
    // at a stage with it). Set before the load starts.
    std::function<void(LoadStage)> onStage;

    void EnterStage(LoadStage next)
    {
        work.done.store(0, std::memory_order_relaxed);
        work.total.store(0, std::memory_order_relaxed);
        stage.store(next, std::memory_order_release);
        if (onStage)
            onStage(next);
    }
    void Cancel() { work.cancelled.store(true, std::memory_order_relaxed); }
    bool Cancelled() const { return work.cancelled.load(std::memory_order_relaxed); }
};

}  // namespace quorv
