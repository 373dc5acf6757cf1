// The load with the UpSet view on: the combination tally instead of the
// regions', its listing, and the same outcomes and messages as the diagram's
// load. The process-wide model of the diagram is left as it was.
#include "model/workbook_load.h"

#include <exception>
#include <new>

namespace quorv {

ListingSheet MakeCombinationListingSheet(const CombinationTally& tally)
{
    ListingSheet sheet;
    for (const Combination& c : tally.combinations) {
        const std::string name = CombinationName(tally, c.mask);
        sheet.headers.push_back(name);
        sheet.columns.push_back(c.Items());
        // The "Regions" sheet numbers each combination by its column.
        sheet.regions.regions.push_back({static_cast<int>(sheet.columns.size()), name, c.count});
    }
    for (std::size_t s = 0; s < tally.sets.size(); ++s)
        sheet.regions.sets.push_back({static_cast<int>(s) + 1, tally.sets[s].header, tally.sets[s].total});
    return sheet;
}

LoadOutcome LoadCombinationsFromBlock(const CellBlock& block, const std::string& path, const LoadOptions& options)
{
    auto tally = std::make_shared<CombinationTally>();
    try {
        *tally = TallyCombinations(block, options.switches);
    } catch (const std::bad_alloc&) {
        return UnreadableOutcome(path, "not enough memory to tally the workbook");
    } catch (const std::exception& e) {
        return UnreadableOutcome(path, e.what());
    }

    LoadOutcome outcome;
    if (tally->tooManySets) {
        outcome.status = LoadStatus::TooManySets;
        outcome.setCount = kTooManyCombinationSets;
        outcome.message = "Too many sets!";
        return outcome;
    }
    outcome.status = LoadStatus::Loaded;
    outcome.setCount = tally->setCount;
    if (options.writeListing) {
        try {
            ListingWriteResult listing = WriteListingWorkbook(MakeCombinationListingSheet(*tally), options.listingBaseDir);
            outcome.listingPath = std::move(listing.path);
            outcome.listingError = std::move(listing.error);
        } catch (const std::exception& e) {
            outcome.listingError = e.what();
        }
    }
    outcome.combinations = std::move(tally);
    return outcome;
}

}  // namespace quorv
