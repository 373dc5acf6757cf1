// The command line's progress line: on standard error, only when that is a
// terminal and the work has lasted over a second; redrawn in place a few
// times a second and cleared at the end, so scripts and pipes see nothing of
// it. RunHeadless writes every message through it.
#pragma once

#include "model/load_progress.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <iosfwd>
#include <mutex>
#include <string>
#include <thread>

namespace quorv {

struct ProgressLineOptions {
    bool terminal = false;                       // standard error is a terminal
    std::chrono::milliseconds delay{1000};       // work shorter than this shows no line
    std::chrono::milliseconds interval{250};     // between two redraws
};

// True when standard error is a terminal.
bool StandardErrorIsTerminal();

// The line for a stage: "quorv: reading the workbook 42 %".
std::string ProgressLineText(LoadStage stage, std::int64_t done, std::int64_t total);

class TerminalProgress {
public:
    TerminalProgress(std::ostream& err, const LoadProgress& progress, const ProgressLineOptions& options);
    ~TerminalProgress();

    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // Draws the line at once if it is due, as after a new stage.
    void Refresh();
    // A message on a line of its own; the progress line makes room for it.
    void Message(const std::string& text);
    // Clears the line for good; later messages go out plainly.
    void Stop();

private:
    void Run();
    bool DueLocked() const;
    void DrawLocked();
    void ClearLocked();

    std::ostream& m_err;
    const LoadProgress& m_progress;
    const ProgressLineOptions m_options;
    const std::chrono::steady_clock::time_point m_start;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    bool m_stopped = false;
    std::size_t m_shown = 0;  // length of the line on screen, 0 when none
};

}  // namespace quorv
