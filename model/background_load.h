// Runs the session of one workbook on a thread of its own and hands the
// outcome back on the thread that started it (the window's), which then
// shows its document. The window owns one; it holds no widget, so it is
// tested alone.
#pragma once

#include "model/load_progress.h"
#include "model/session.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace quorv {

class BackgroundLoad : public QObject {
    Q_OBJECT
public:
    explicit BackgroundLoad(QObject* parent = nullptr);
    // Cancels a running load and waits for its thread; its listing is removed.
    ~BackgroundLoad() override;

    BackgroundLoad(const BackgroundLoad&) = delete;
    BackgroundLoad& operator=(const BackgroundLoad&) = delete;

    // Starts loading `path` (RunSession); false, and nothing starts, while a
    // load runs.
    bool Start(const std::string& path, const SessionRequest& request);

    // Asks the running load to stop: it finishes soon after as Cancelled,
    // having left no listing behind, whatever stage it had reached.
    void Cancel();

    // From Start until Finished is emitted.
    bool IsRunning() const { return m_running; }
    bool IsCancelled() const { return m_progress && m_progress->Cancelled(); }

    // The progress of the running (or last) load; null before the first.
    const LoadProgress* Progress() const { return m_progress.get(); }

    // Called on the loading thread as each stage starts, for tests that hold
    // a load at a stage. Applies to the loads started after it is set.
    void SetStageHook(std::function<void(LoadStage)> hook) { m_stageHook = std::move(hook); }

    // After Finished: the outcome, Cancelled when the load was cancelled.
    LoadOutcome TakeOutcome() { return std::move(m_outcome); }

signals:
    // The load has ended; emitted on the starting thread, once per Start.
    void Finished();

private:
    void OnThreadDone();
    void JoinAndDiscard();

    std::unique_ptr<LoadProgress> m_progress;
    std::function<void(LoadStage)> m_stageHook;
    LoadOutcome m_outcome;  // written by the thread, read once it is joined
    std::thread m_thread;
    bool m_running = false;
};

}  // namespace quorv
