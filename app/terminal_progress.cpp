/*
 * Shows the state of running work from a background thread, which waits out the delay and then
 * redraws at each interval until it is stopped. Stage and counts are atomics that the thread reads
 * while the work goes on. Output, m_shown and m_stopped are shared between threads under m_mutex,
 * and the methods ending in Locked expect the caller to hold it.
 */
#include "app/terminal_progress.h"

#include <algorithm>
#include <ostream>
#include <unistd.h>

namespace quorv {

bool StandardErrorIsTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

std::string ProgressLineText(LoadStage stage, std::int64_t done, std::int64_t total)
{
    const char* what = "working";
    switch (stage) {
    case LoadStage::Starting:
    case LoadStage::Reading: what = "reading the workbook"; break;
    case LoadStage::Tallying: what = "sorting the items into regions"; break;
    case LoadStage::WritingListing: what = "writing the listing"; break;
    case LoadStage::WritingFiles: what = "writing the files"; break;
    case LoadStage::Finished: what = "finishing"; break;
    }
    std::string line = std::string("quorv: ") + what;
    // Clamping keeps the figure within 0 to 100 even when done runs past total; 421 of 1000 gives
    // 42, rounded down. An unknown total of 0 shows no percentage.
    if (total > 0)
        line += " " + std::to_string(std::clamp<std::int64_t>(done, 0, total) * 100 / total) + " %";
    return line;
}

TerminalProgress::TerminalProgress(std::ostream& err, const LoadProgress& progress, const ProgressLineOptions& options)
    : m_err(err), m_progress(progress), m_options(options), m_start(std::chrono::steady_clock::now())
{
    // The thread starts in the body, when the members declared after m_thread are initialised too.
    // Without a terminal, m_stopped keeps Refresh from drawing as well.
    if (m_options.terminal)
        m_thread = std::thread([this] { Run(); });
    else
        m_stopped = true;
}

TerminalProgress::~TerminalProgress()
{
    Stop();
}

bool TerminalProgress::DueLocked() const
{
    return !m_stopped && std::chrono::steady_clock::now() - m_start >= m_options.delay;
}

void TerminalProgress::Run()
{
    std::unique_lock lock(m_mutex);
    // True means Stop came before the delay was over, so short work draws nothing.
    if (m_wake.wait_until(lock, m_start + m_options.delay, [this] { return m_stopped; }))
        return;
    // Waiting releases the mutex, which lets Message, Refresh and Stop in between two redraws.
    do
        DrawLocked();
    while (!m_wake.wait_for(lock, m_options.interval, [this] { return m_stopped; }));
}

void TerminalProgress::Refresh()
{
    std::lock_guard lock(m_mutex);
    if (DueLocked())
        DrawLocked();
}

// Carriage return and blanks only: no terminal control sequences, so even a
// dumb terminal shows it right. Blanks cover what is left of a longer line.
void TerminalProgress::DrawLocked()
{
    const std::string line = ProgressLineText(m_progress.stage.load(std::memory_order_acquire),
                                              m_progress.work.done.load(std::memory_order_relaxed),
                                              m_progress.work.total.load(std::memory_order_relaxed));
    m_err << '\r' << line;
    if (m_shown > line.size())
        m_err << std::string(m_shown - line.size(), ' ');
    m_err.flush();
    // The widest length is kept until the line is cleared: after 40 characters, a line of 30 gets
    // 10 blanks, and ClearLocked still wipes 40.
    m_shown = std::max(m_shown, line.size());
}

void TerminalProgress::ClearLocked()
{
    if (m_shown == 0)
        return;
    m_err << '\r' << std::string(m_shown, ' ') << '\r';
    m_err.flush();
    m_shown = 0;
}

void TerminalProgress::Message(const std::string& text)
{
    std::lock_guard lock(m_mutex);
    ClearLocked();
    m_err << text << '\n';
    m_err.flush();
}

void TerminalProgress::Stop()
{
    {
        // A repeated call, such as the destructor's after an explicit Stop, ends here.
        std::lock_guard lock(m_mutex);
        if (m_stopped && !m_thread.joinable())
            return;
        m_stopped = true;
        ClearLocked();
    }
    // The mutex is free by now, because Run must take it again to leave its wait; joining while
    // holding it would deadlock.
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

}  // namespace quorv
