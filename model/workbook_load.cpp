/*
 * Turns a finished read into a load outcome: the diagram's tally or the combinations, and the
 * listing workbook if one is asked for. PrepareLoad does this work and installs nothing;
 * InstallLoad then moves a diagram's tally into the model. LoadFromReadResult runs the two in that
 * order. A cancel is looked for at the start and again at the end, and the tallying and the
 * writing can stop in between.
 */
#include "model/workbook_load.h"

#include "model/combination_listing.h"
#include "model/fitted_listing.h"
#include "model/listing_cut_warning.h"
#include "model/overlap_statistics.h"
#include "model/set_model.h"
#include "model/skipped_cells.h"
#include "model/tally_listing.h"

#include <exception>
#include <memory>
#include <new>

namespace quorv {

namespace {

// Starts from a new outcome, so nothing half made reaches the caller.
LoadOutcome CancelledOutcome()
{
    LoadOutcome outcome;
    outcome.status = LoadStatus::Cancelled;
    return outcome;
}

// Without a progress there is nothing to cancel through.
bool Cancelled(const LoadProgress* progress)
{
    return progress && progress->Cancelled();
}

}  // namespace

// The bare reason is kept beside the full message; an empty one becomes "unknown error" so that
// the message does not end at its colon.
LoadOutcome UnreadableOutcome(const std::string& path, const std::string& reason)
{
    LoadOutcome outcome;
    outcome.status = LoadStatus::Unreadable;
    outcome.reason = reason.empty() ? std::string("unknown error") : reason;
    outcome.message = "Cannot load \"" + path + "\": " + outcome.reason;
    return outcome;
}

MatchSwitches CurrentMatchSwitches()
{
    return MatchSwitches{g_bUpperCaseItems, g_bStripBlanks};
}

LoadOutcome PrepareLoad(const std::string& path, WorkbookReadResult read, const LoadOptions& options,
                        LoadProgress* progress)
{
    // Asked before the block is looked at, or a cancelled read that brought no block would be
    // reported as unreadable.
    if (read.cancelled || Cancelled(progress))
        return CancelledOutcome();
    if (!read.block)
        return UnreadableOutcome(path, read.error);

    // The diagram's tally, or with the UpSet view the combinations'; each
    // through the same stages, cancel checks and messages.
    TallyResult tally;
    // Stays null for the diagram, and from here on that tells which of the two tallies was made.
    std::shared_ptr<CombinationTally> combinations;
    try {
        if (progress)
            progress->EnterStage(LoadStage::Tallying);
        ReadProgress* work = progress ? &progress->work : nullptr;
        if (options.combinations)
            combinations = std::make_shared<CombinationTally>(TallyCombinations(*read.block, options.switches, work));
        else
            tally = TallySets(*read.block, options.switches, work);
    } catch (const ReadCancelled&) {
        return CancelledOutcome();
    } catch (const std::bad_alloc&) {
        // bad_alloc is a std::exception as well, so it has to be caught ahead of the general
        // handler to get this wording.
        return UnreadableOutcome(path, "not enough memory to tally the workbook");
    } catch (const std::exception& e) {
        return UnreadableOutcome(path, e.what());
    }
    // Needs the cells, so it has to come before the block is let go.
    const std::int64_t skippedErrorCells =
        ErrorCellsInSets(*read.block, combinations ? combinations->sets : tally.sets);
    // The block is the largest thing a load holds; nothing needs it any more.
    read.block.reset();

    LoadOutcome outcome;
    if (combinations ? combinations->tooManySets : tally.tooManySets) {
        outcome.status = LoadStatus::TooManySets;
        // The limit's constant is reported here, not the tally's own count, and no tally goes
        // along.
        outcome.setCount = combinations ? kTooManyCombinationSets : kTooManySets;
        outcome.message = "Too many sets!";
        return outcome;
    }

    outcome.status = LoadStatus::Loaded;
    outcome.setCount = combinations ? combinations->setCount : tally.setCount;
    outcome.skippedErrorCells = skippedErrorCells;
    // With combinations the tally is still the empty one it began as, and its slotCount is what
    // goes in.
    outcome.tipSlotCount = tally.slotCount;
    std::vector<double> shares;
    if (options.fittedShares && !combinations) {
        try {
            shares = options.fittedShares(tally);
        } catch (const std::bad_alloc&) {
            return UnreadableOutcome(path, "not enough memory to fit the picture");
        }
    }

    // A listing that cannot be written costs the user the listing, not the diagram.
    if (options.writeListing) {
        if (progress)
            progress->EnterStage(LoadStage::WritingListing);
        try {
            // A TallyListing keeps a reference to the tally, so the source must be gone before the
            // tally is moved out below; its scope ends with this try. Combinations come first,
            // then fitted shares, then the plain tally, and a background above 0 adds the
            // statistics to the last two.
            std::unique_ptr<const ListingSource> source;
            if (combinations)
                source = std::make_unique<CombinationListing>(*combinations);
            else if (options.fittedShares && options.background > 0)
                source = std::make_unique<FittedListing>(tally, shares,
                                                         ComputeOverlapStatistics(options.background, tally));
            else if (options.fittedShares)
                source = std::make_unique<FittedListing>(tally, shares);
            else if (options.background > 0)
                source = std::make_unique<TallyListing>(tally, ComputeOverlapStatistics(options.background, tally));
            else
                source = std::make_unique<TallyListing>(tally);
            ListingWriteResult listing =
                WriteListingWorkbook(*source, options.listingBaseDir, progress ? &progress->work : nullptr);
            if (listing.cancelled)
                return CancelledOutcome();
            outcome.listingPath = std::move(listing.path);
            // A failed write is noted here while the status stays Loaded.
            outcome.listingError = std::move(listing.error);
            outcome.listingWarning = ListingCutWarning(*source, listing.cut);
        } catch (const std::exception& e) {
            outcome.listingError = e.what();
        }
    }
    if (Cancelled(progress)) {
        // A cancel can arrive after the listing was written; its file is removed so that a
        // cancelled load leaves none behind.
        RemoveListingWorkbook(outcome.listingPath);
        return CancelledOutcome();
    }
    outcome.tally = std::move(tally);
    outcome.combinations = std::move(combinations);
    if (progress)
        progress->EnterStage(LoadStage::Finished);
    return outcome;
}

// Moves the tally out of the outcome, so callers must not read it there afterwards. An outcome
// that is not Loaded leaves the model alone.
void InstallLoad(LoadOutcome& outcome)
{
    // The UpSet view's combinations are the window's to take; the diagram's
    // model stays as it was.
    if (outcome.status == LoadStatus::Loaded && !outcome.combinations)
        InstallTally(std::move(outcome.tally));
}

// Hands no progress over. For a loaded diagram the outcome returned still has its status and
// listing path, but its tally has gone to the model.
LoadOutcome LoadFromReadResult(const std::string& path, WorkbookReadResult read, const LoadOptions& options)
{
    LoadOutcome outcome = PrepareLoad(path, std::move(read), options);
    InstallLoad(outcome);
    return outcome;
}

}  // namespace quorv
