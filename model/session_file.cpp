// Kept apart from the rest of the session so that programs that never read a
// file (tests, benchmarks) do not need the workbook readers.
#include "model/session.h"


namespace quorv {

LoadOutcome RunSession(const std::string& path, const SessionRequest& request, LoadProgress* progress)
{
    if (path.empty() && request.files.empty())
        return LoadOutcome{};
    if (progress)
        progress->EnterStage(LoadStage::Reading);
    // The reader's own failures, memory included, come back as its error.
    InputReadResult read = ReadShapedInput(InputRequestOf(path, request), request.settings.switches,
                                           progress ? &progress->work : nullptr);
    return RunSessionOnShaped(path, std::move(read), request, progress);
}

}  // namespace quorv
