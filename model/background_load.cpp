#include "model/background_load.h"

#include "platform/listing/listing_writer.h"

#include <exception>

namespace quorv {

BackgroundLoad::BackgroundLoad(QObject* parent) : QObject(parent) {}

BackgroundLoad::~BackgroundLoad()
{
    if (m_thread.joinable()) {
        Cancel();
        JoinAndDiscard();
    }
}

bool BackgroundLoad::Start(const std::string& path, const SessionRequest& request)
{
    if (m_running)
        return false;
    m_running = true;
    m_outcome = LoadOutcome{};
    m_progress = std::make_unique<LoadProgress>();
    m_progress->onStage = m_stageHook;
    m_thread = std::thread([this, path, request, progress = m_progress.get()] {
        LoadOutcome outcome;
        try {
            outcome = RunSession(path, request, progress);
            // What is left is to hand the outcome over; a cancel still may come.
            if (outcome.status == LoadStatus::Loaded)
                progress->EnterStage(LoadStage::Finished);
        } catch (...) {
            // Nothing may leave a thread; RunSession catches all it knows.
            outcome = UnreadableOutcome(path, "the workbook cannot be read");
        }
        m_outcome = std::move(outcome);
        // Dropped unread if this object is gone by then.
        QMetaObject::invokeMethod(this, &BackgroundLoad::OnThreadDone, Qt::QueuedConnection);
    });
    return true;
}

void BackgroundLoad::Cancel()
{
    if (m_running && m_progress)
        m_progress->Cancel();
}

void BackgroundLoad::JoinAndDiscard()
{
    m_thread.join();
    if (m_progress->Cancelled()) {
        // The user asked for nothing to change: a load that got as far as
        // its listing takes it away again.
        RemoveListingWorkbook(m_outcome.listingPath);
        m_outcome = LoadOutcome{};
        m_outcome.status = LoadStatus::Cancelled;
    }
}

void BackgroundLoad::OnThreadDone()
{
    JoinAndDiscard();
    m_running = false;
    emit Finished();
}

}  // namespace quorv
