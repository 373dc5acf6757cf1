/*
 * Carries a finished read through shaping, tallying, optional overlap statistics and Euler fit,
 * and an optional listing, and reports the result as one LoadOutcome. RunSessionOn shapes the raw
 * read and hands it to RunSessionOnShaped, which does the rest. The Document is filled step by
 * step through a mutable pointer and shared with the outcome as const. Later steps read what
 * earlier ones stored in it, so their order matters.
 */
#include "model/session.h"

#include "model/document_listing.h"
#include "model/euler_fit.h"
#include "model/listing_cut_warning.h"
#include "model/overlap_statistics.h"
#include "model/skipped_cells.h"
#include "platform/listing/listing_writer.h"

#include <exception>
#include <limits>
#include <memory>
#include <new>

namespace quorv {

namespace {

// Built from a fresh outcome, so whatever the load had made so far, the document included, is
// dropped with its locals.
LoadOutcome CancelledOutcome()
{
    LoadOutcome outcome;
    outcome.status = LoadStatus::Cancelled;
    return outcome;
}

// Without a progress object a load cannot be stopped from outside, so null counts as not
// cancelled.
bool Cancelled(const LoadProgress* progress)
{
    return progress && progress->Cancelled();
}

}  // namespace

LoadOutcome UnreadableOutcome(const std::string& path, const std::string& reason)
{
    LoadOutcome outcome;
    outcome.status = LoadStatus::Unreadable;
    // An empty reason still yields a full message: for a.csv it reads Cannot load "a.csv": unknown
    // error.
    outcome.reason = reason.empty() ? std::string("unknown error") : reason;
    outcome.message = "Cannot load \"" + path + "\": " + outcome.reason;
    outcome.unreadablePath = path;
    return outcome;
}

InputRequest InputRequestOf(const std::string& path, const SessionRequest& request)
{
    InputRequest input;
    // A non-empty file list replaces the path rather than adding to it, so the list must itself
    // include the path.
    input.paths = request.files.empty() ? std::vector<std::string>{path} : request.files;
    input.shape = request.inputShape;
    input.header = request.settings.namesRow ? HeaderRow::NamesSet : HeaderRow::IsItem;
    return input;
}

LoadOutcome RunSessionOn(const std::string& path, WorkbookReadResult read, const SessionRequest& request,
                         LoadProgress* progress)
{
    if (read.cancelled || Cancelled(progress))
        return CancelledOutcome();
    InputReadResult shaped;
    try {
        shaped = ShapeRead(std::move(read), InputRequestOf(path, request), request.settings.switches);
    } catch (const std::exception& e) {
        return UnreadableOutcome(path, e.what());
    }
    return RunSessionOnShaped(path, std::move(shaped), request, progress);
}

LoadOutcome RunSessionOnShaped(const std::string& path, InputReadResult read, const SessionRequest& request,
                               LoadProgress* progress)
{
    // Asked before looking at the input: a cancelled read that holds none would otherwise be
    // reported as unreadable.
    if (read.cancelled || Cancelled(progress))
        return CancelledOutcome();
    if (!read.input)
        return UnreadableOutcome(read.path.empty() ? path : read.path, read.error);
    // Refers into the read, so it is valid only until the block is released below.
    ShapedInput& input = *read.input;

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
        // Just one of the two tallies is filled; the other stays empty, so each later use has to
        // choose by the same flag.
        if (combinations)
            document->combinations = std::make_shared<const CombinationTally>(
                TallyShapedCombinations(input, request.settings.switches, work));
        else
            tally = TallyShapedInput(input, request.settings.switches, work);
    } catch (const ReadCancelled&) {
        return CancelledOutcome();
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, which would otherwise take it and show
        // the library's own text.
        return UnreadableOutcome(path, "not enough memory to tally the workbook");
    } catch (const std::exception& e) {
        return UnreadableOutcome(path, e.what());
    }
    LoadOutcome outcome;
    if (combinations ? document->combinations->tooManySets : tally.tooManySets) {
        outcome.status = LoadStatus::TooManySets;
        outcome.setCount = combinations ? kTooManyCombinationSets : kTooManySets;
        outcome.message = "Too many sets!";
        bool more = false;
        // Counts again without a limit to tell the user the real number: with nine set columns and
        // the regions' tally, setCount is 7 and setColumns 9.
        outcome.setColumns =
            static_cast<int>(ChooseSetColumns(input.block, std::numeric_limits<int>::max(), more).size());
        return outcome;
    }
    // Needs the cells and the chosen sets, so it must come before both the block's release and the
    // move of the tally.
    outcome.skippedErrorCells =
        ErrorCellsInSets(input.block, combinations ? document->combinations->sets : tally.sets);
    outcome.inputNote = std::move(input.note);
    // The block is the largest thing a load holds; nothing needs it any more.
    read.input.reset();

    outcome.status = LoadStatus::Loaded;
    outcome.setCount = combinations ? document->combinations->setCount : tally.setCount;
    document->setCount = outcome.setCount;

    if (!combinations) {
        // The tally is moved from here on; read the regions through this pointer instead.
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
        // Handed over last, since the move leaves the local pointer null and the steps above still
        // read through it.
        document->regions = std::move(regions);
    }
    outcome.document = document;

    // A listing that cannot be written costs the user the listing, not the diagram.
    if (request.writeListing) {
        if (progress)
            progress->EnterStage(LoadStage::WritingListing);
        try {
            // Reads the finished document, so tally, statistics and fit must already be in place.
            const std::unique_ptr<const ListingSource> source = ListingOf(*document, request.settings.upset);
            ListingWriteResult listing =
                WriteListingWorkbook(*source, request.listingBaseDir, progress ? &progress->work : nullptr);
            if (listing.cancelled)
                return CancelledOutcome();
            outcome.listingPath = std::move(listing.path);
            outcome.listingError = std::move(listing.error);
            outcome.listingWarning = ListingCutWarning(*source, listing.cut);
        } catch (const std::exception& e) {
            // The status stays Loaded and the document stays in the outcome; only the listing is
            // reported as failed.
            outcome.listingError = e.what();
        }
    }
    // Also catches a cancel that came during the statistics or the fit, which are given no
    // progress to check. By now the listing may be on disk, so it is removed to leave nothing
    // behind.
    if (Cancelled(progress)) {
        RemoveListingWorkbook(outcome.listingPath);
        return CancelledOutcome();
    }
    return outcome;
}

}  // namespace quorv
