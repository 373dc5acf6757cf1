// The body of the load command without any window: read a workbook, tally it,
// write the listing workbook and install the new model. The main window calls
// LoadWorkbookFile and acts on the outcome (message boxes, set count, tool
// tips, opening the listing).
#pragma once

#include "model/combination_tally.h"
#include "model/item_key.h"
#include "model/set_tally.h"
#include "platform/workbook/listing_writer.h"
#include "platform/workbook/workbook_reader.h"

#include <memory>
#include <string>
#include <vector>

namespace quorv {

enum class LoadStatus {
    Loaded,       // model installed; setCount 0..6; listing written unless listingError says why not
    NoFile,       // empty path: nothing happened, nothing is to change
    Unreadable,   // file could not be read or tallied; message says which and why; nothing changed
    TooManySets,  // more than six set columns; message "Too many sets!"; setCount 7; model unchanged
                  // (with LoadOptions::combinations: more than 64, setCount kTooManyCombinationSets)
};

struct LoadOutcome {
    LoadStatus status = LoadStatus::NoFile;
    int setCount = 0;      // for the window's set count: Loaded and TooManySets only
    std::string message;   // Unreadable, TooManySets: the text to show
    int tipSlotCount = 0;  // Loaded: 2^n for 2..6 sets, else 0
    // Loaded: tool-tip text by region mask, index 0 unused; size tipSlotCount.
    std::vector<std::string> regionTips;
    std::string listingPath;   // Loaded: the listing workbook to open, if it was written
    std::string listingError;  // Loaded: why no listing was written
    // Loaded with LoadOptions::combinations: the tally the plot and its tool
    // tips are made from (then no region tips, and the model is not touched).
    std::shared_ptr<const CombinationTally> combinations;
};

struct LoadOptions {
    MatchSwitches switches;
    bool writeListing = true;
    std::string listingBaseDir;  // empty: the user's runtime or temp directory
    bool combinations = false;   // the UpSet view's tally (TallyCombinations) instead of the regions'
};

// The switches as the window's menu has set them.
MatchSwitches CurrentMatchSwitches();

// Reads the file (format told by content) and goes on as LoadFromReadResult.
LoadOutcome LoadWorkbookFile(const std::string& path, const LoadOptions& options);

// Goes on from a finished read of `path`. The process-wide model is touched
// only when the whole load succeeded, and then only for positions 0 .. 2^n - 1.
LoadOutcome LoadFromReadResult(const std::string& path, const WorkbookReadResult& read, const LoadOptions& options);

// The outcome of a file that cannot be loaded: names the file and the reason.
LoadOutcome UnreadableOutcome(const std::string& path, const std::string& reason);

// Builds the listing's sheet: header 1 .. slotCount - 1, each column its
// region's items (column = storage position); and its "Regions" sheet.
ListingSheet MakeListingSheet(const TallyResult& tally);

// The UpSet view's listing: one column per non-empty combination in plot
// order, headed by its sets' names (CombinationName), its items below; the
// "Regions" sheet lists the combinations by column, then the sets.
ListingSheet MakeCombinationListingSheet(const CombinationTally& tally);

// LoadFromReadResult with LoadOptions::combinations: tallies the block with
// TallyCombinations and writes the combinations' listing.
LoadOutcome LoadCombinationsFromBlock(const CellBlock& block, const std::string& path, const LoadOptions& options);

}  // namespace quorv
