// Holds a loading thread at the start of one stage (through the load's stage
// hook) until the test opens the gate, so a test can act "during" a stage.
#pragma once

#include "model/load_progress.h"

#include <condition_variable>
#include <mutex>

namespace quorv::test {

class StageGate {
public:
    explicit StageGate(LoadStage at) : m_at(at) {}

    // The hook: blocks the loading thread at the chosen stage.
    void operator()(LoadStage stage)
    {
        if (stage != m_at)
            return;
        std::unique_lock lock(m_mutex);
        m_reached = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    bool Reached()
    {
        std::lock_guard lock(m_mutex);
        return m_reached;
    }
    // Waits for the loading thread without running any event loop.
    void WaitReached()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_reached; });
    }
    void Open()
    {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_changed.notify_all();
    }

private:
    const LoadStage m_at;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_reached = false;
    bool m_open = false;
};

}  // namespace quorv::test
