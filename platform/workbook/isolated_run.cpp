/*
 * Forks a child that runs the work and sends one message through a pipe, while the parent collects
 * it until end of file, the deadline or the size limit. The message's first byte separates a
 * returned value from a thrown error. The parent reaps the child before it settles the result,
 * because the exit status tells whether the whole message was written.
 */
#include "platform/workbook/isolated_run.h"

#include "platform/workbook/read_error.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorv {

namespace {

// The first byte of the child's output says how `work` ended.
constexpr char kReturned = 'R';
constexpr char kThrew = 'T';

bool WriteAll(int fd, const char* data, std::size_t size)
{
    // One write may take only part of the data, so the loop goes on from where it stopped.
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

[[noreturn]] void RunChild(int fd, const std::function<std::string()>& work)
{
    std::string message;
    try {
        message = kReturned + work();
    } catch (const WorkbookError& error) {
        message = kThrew + std::string(error.what());
    } catch (...) {
        message = kThrew + std::string("the workbook cannot be read");
    }
    // _exit: the parent's exit handlers and buffers are not the child's to run.
    ::_exit(WriteAll(fd, message.data(), message.size()) ? 0 : 1);
}

}  // namespace

IsolatedResult RunIsolated(const std::function<std::string()>& work, std::size_t maxOutput, int timeoutSeconds)
{
    IsolatedResult result;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        result.childFailed = true;
        result.error = "cannot start the reader";
        return result;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        result.childFailed = true;
        result.error = "cannot start the reader";
        return result;
    }
    if (child == 0) {
        ::close(fds[0]);
        RunChild(fds[1], work);
    }
    ::close(fds[1]);

    // Only the child still holds the write end here; a copy left open in the parent would keep
    // read from ever seeing end of file.
    std::string received;
    bool tooLong = false;
    bool timedOut = false;
    // One deadline covers the whole run, so a child that trickles out bytes cannot extend it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    char buffer[1 << 16];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd poller{fds[0], POLLIN, 0};
        const int ready = ::poll(&poller, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            timedOut = true;
            break;
        }
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        // The extra byte is the tag: with maxOutput 10, 11 received bytes still pass.
        if (received.size() + static_cast<std::size_t>(got) > maxOutput + 1) {
            tooLong = true;
            break;
        }
        received.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fds[0]);
    // Killing comes before waitpid, which would otherwise block for as long as a hung child runs.
    if (timedOut || tooLong)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }

    // Failure is assumed until ruled out. The parent's own reasons come first, since a child it
    // killed also fails the exit check.
    result.childFailed = true;
    if (timedOut)
        result.error = "reading it took too long";
    else if (tooLong)
        result.error = "it holds too much data";
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || received.empty())
        result.error = "its reader failed on it";
    else
        result.childFailed = false;
    if (result.childFailed)
        return result;
    // The child did its job here, so childFailed stays false although ok does too.
    if (received[0] == kThrew)
        result.error = received.substr(1);
    else {
        result.ok = true;
        result.output = received.substr(1);
    }
    return result;
}

}  // namespace quorv
