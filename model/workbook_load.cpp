#include "model/workbook_load.h"

#include "model/listing_regions.h"
#include "model/set_model.h"
#include "platform/workbook/listing_writer.h"

#include <exception>
#include <new>

namespace quorv {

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

ListingSheet MakeListingSheet(const TallyResult& tally)
{
    ListingSheet sheet;
    sheet.regions = MakeRegionsSheet(tally);
    if (tally.slotCount < 2)
        return sheet;
    sheet.headerCount = tally.slotCount - 1;
    for (int p = 1; p < tally.slotCount; ++p)
        sheet.columns.push_back(tally.Items(p));
    return sheet;
}

LoadOutcome LoadFromReadResult(const std::string& path, const WorkbookReadResult& read, const LoadOptions& options)
{
    if (!read.block)
        return UnreadableOutcome(path, read.error);
    if (options.combinations)
        return LoadCombinationsFromBlock(*read.block, path, options);

    TallyResult tally;
    try {
        tally = TallySets(*read.block, options.switches);
    } catch (const std::bad_alloc&) {
        return UnreadableOutcome(path, "not enough memory to tally the workbook");
    } catch (const std::exception& e) {
        return UnreadableOutcome(path, e.what());
    }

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
    if (tally.slotCount > 0) {
        outcome.regionTips.resize(static_cast<std::size_t>(tally.slotCount));
        for (int mask = 1; mask < tally.slotCount; ++mask)
            outcome.regionTips[static_cast<std::size_t>(mask)] =
                tally.texts[static_cast<std::size_t>(RegionStoragePosition(tally.setCount, mask))];
    }

    // A listing that cannot be written costs the user the listing, not the diagram.
    if (options.writeListing) {
        try {
            ListingWriteResult listing = WriteListingWorkbook(MakeListingSheet(tally), options.listingBaseDir);
            outcome.listingPath = std::move(listing.path);
            outcome.listingError = std::move(listing.error);
        } catch (const std::exception& e) {
            outcome.listingError = e.what();
        }
    }

    InstallTally(tally);
    return outcome;
}

}  // namespace quorv
