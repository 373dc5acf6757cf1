// Runs a piece of work in a child process and brings back its result as
// bytes. Used for parsers in third-party libraries (FreeXL) that are not safe
// on hostile input: a crash or hang there ends the child, never the program.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace quorv {

struct IsolatedResult {
    bool ok = false;
    std::string output;  // what `work` returned, when ok
    std::string error;   // otherwise: the WorkbookError `work` threw, or what became of the child
    bool childFailed = false;  // the child crashed, hung or sent too much
};

// `work` runs in a forked child: it may allocate and throw WorkbookError, but
// must not touch threads, windows or shared state. Output longer than
// `maxOutput`, or a child still running after `timeoutSeconds`, fails.
IsolatedResult RunIsolated(const std::function<std::string()>& work, std::size_t maxOutput, int timeoutSeconds);

}  // namespace quorv
