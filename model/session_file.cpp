// Kept apart from the rest of the session so that programs that never read a
// file (tests, benchmarks) do not need the workbook readers.
#include "model/session.h"

#include <exception>
#include <new>

namespace quorv {

LoadOutcome RunSession(const std::string& path, const SessionRequest& request, LoadProgress* progress)
{
    if (path.empty())
        return LoadOutcome{};
    WorkbookReadResult read;
    try {
        if (progress)
            progress->EnterStage(LoadStage::Reading);
        read = ReadWorkbookFile(path, progress ? &progress->work : nullptr);
    } catch (const std::bad_alloc&) {
        return UnreadableOutcome(path, "not enough memory to read the workbook");
    } catch (const std::exception& e) {
        return UnreadableOutcome(path, e.what());
    }
    return RunSessionOn(path, std::move(read), request, progress);
}

}  // namespace quorv
