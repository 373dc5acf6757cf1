#include "model/workbook_load.h"

#include "model/set_model.h"
#include "model/tally_listing.h"

#include <exception>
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
    outcome.message = "Cannot load \"" + path + "\": " + (reason.empty() ? std::string("unknown error") : reason);
    return outcome;
}

MatchSwitches CurrentMatchSwitches()
{
    return MatchSwitches{g_bUpperCaseItems, g_bStripBlanks};
}

LoadOutcome PrepareLoad(const std::string& path, WorkbookReadResult read, const LoadOptions& options,
                        LoadProgress* progress)
{
    if (read.cancelled || Cancelled(progress))
        return CancelledOutcome();
    if (!read.block)
        return UnreadableOutcome(path, read.error);

    TallyResult tally;
    try {
        if (progress)
            progress->EnterStage(LoadStage::Tallying);
        tally = TallySets(*read.block, options.switches, progress ? &progress->work : nullptr);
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
    if (tally.tooManySets) {
        outcome.status = LoadStatus::TooManySets;
        outcome.setCount = kTooManySets;
        outcome.message = "Too many sets!";
        return outcome;
    }

    outcome.status = LoadStatus::Loaded;
    outcome.setCount = tally.setCount;
    outcome.tipSlotCount = tally.slotCount;

    // A listing that cannot be written costs the user the listing, not the diagram.
    if (options.writeListing) {
        if (progress)
            progress->EnterStage(LoadStage::WritingListing);
        try {
            ListingWriteResult listing = WriteListingWorkbook(TallyListing(tally), options.listingBaseDir,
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
    outcome.tally = std::move(tally);
    if (progress)
        progress->EnterStage(LoadStage::Finished);
    return outcome;
}

void InstallLoad(LoadOutcome& outcome)
{
    if (outcome.status == LoadStatus::Loaded)
        InstallTally(std::move(outcome.tally));
}

LoadOutcome LoadFromReadResult(const std::string& path, WorkbookReadResult read, const LoadOptions& options)
{
    LoadOutcome outcome = PrepareLoad(path, std::move(read), options);
    InstallLoad(outcome);
    return outcome;
}

}  // namespace quorv
