#include "model/session.h"

#include "model/document_listing.h"
#include "model/euler_fit.h"
#include "model/overlap_statistics.h"
#include "platform/listing/listing_writer.h"

#include <exception>
#include <memory>
#include <new>

namespace quorv {

namespace {

LoadOutcome CancelledOutcome()
{
    LoadOutcome outcome;
    outcome.status = LoadStatus::Cancelled;
    return outcome;
}

bool Cancelled(const LoadProgress* progress)
{
    return progress && progress->Cancelled();
}

}  // namespace

LoadOutcome UnreadableOutcome(const std::string& path, const std::string& reason)
{
    LoadOutcome outcome;
    outcome.status = LoadStatus::Unreadable;
    outcome.reason = reason.empty() ? std::string("unknown error") : reason;
    outcome.message = "Cannot load \"" + path + "\": " + outcome.reason;
    return outcome;
}

LoadOutcome RunSessionOn(const std::string& path, WorkbookReadResult read, const SessionRequest& request,
                         LoadProgress* progress)
{
    if (read.cancelled || Cancelled(progress))
        return CancelledOutcome();
    if (!read.block)
        return UnreadableOutcome(path, read.error);

    // The diagram's tally, or with the UpSet view the combinations'; each
    // through the same stages, cancel checks and messages.
    const bool combinations = request.needs.combinations;
    auto document = std::make_shared<Document>();
    document->source = path;
    document->switches = request.settings.switches;
    TallyResult tally;
    try {
        if (progress)
            progress->EnterStage(LoadStage::Tallying);
        ReadProgress* work = progress ? &progress->work : nullptr;
        if (combinations)
            document->combinations =
                std::make_shared<const CombinationTally>(TallyCombinations(*read.block, request.settings.switches, work));
        else
            tally = TallySets(*read.block, request.settings.switches, work);
    } catch (const ReadCancelled&) {
        return CancelledOutcome();
    } catch (const std::bad_alloc&) {
        return UnreadableOutcome(path, "not enough memory to tally the workbook");
    } catch (const std::exception& e) {
        return UnreadableOutcome(path, e.what());
    }
    // The block is the largest thing a load holds; nothing needs it any more.
    read.block.reset();

    LoadOutcome outcome;
    if (combinations ? document->combinations->tooManySets : tally.tooManySets) {
        outcome.status = LoadStatus::TooManySets;
        outcome.setCount = combinations ? kTooManyCombinationSets : kTooManySets;
        outcome.message = "Too many sets!";
        return outcome;
    }
    outcome.status = LoadStatus::Loaded;
    outcome.setCount = combinations ? document->combinations->setCount : tally.setCount;
    document->setCount = outcome.setCount;

    if (!combinations) {
        auto regions = std::make_shared<const TallyResult>(std::move(tally));
        // Tested only when asked for; a set larger than the background is
        // named in the statistics and its combinations left out.
        if (request.background > 0)
            document->statistics = ComputeOverlapStatistics(request.background, *regions);
        if (request.needs.eulerFit) {
            try {
                document->euler = FitTallyEuler(*regions, request.settings.eulerShape);
                document->eulerShape = request.settings.eulerShape;
            } catch (const std::bad_alloc&) {
                return UnreadableOutcome(path, "not enough memory to fit the picture");
            }
        }
        document->regions = std::move(regions);
    }
    outcome.document = document;

    // A listing that cannot be written costs the user the listing, not the diagram.
    if (request.writeListing) {
        if (progress)
            progress->EnterStage(LoadStage::WritingListing);
        try {
            ListingWriteResult listing = WriteListingWorkbook(*ListingOf(*document, request.settings.upset), request.listingBaseDir,
                                                              progress ? &progress->work : nullptr);
            if (listing.cancelled)
                return CancelledOutcome();
            outcome.listingPath = std::move(listing.path);
            outcome.listingError = std::move(listing.error);
        } catch (const std::exception& e) {
            outcome.listingError = e.what();
        }
    }
    if (Cancelled(progress)) {
        RemoveListingWorkbook(outcome.listingPath);
        return CancelledOutcome();
    }
    return outcome;
}

}  // namespace quorv
