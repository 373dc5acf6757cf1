// The body of the load command without any window: read a workbook, tally it,
// write the listing workbook and install the new model. The main window loads
// in the background (model/background_load.h) and acts on the outcome
// (message boxes, set count, tool tips, opening the listing).
#pragma once

#include "model/combination_tally.h"
#include "model/item_key.h"
#include "model/load_progress.h"
#include "model/set_tally.h"
#include "platform/listing/listing_writer.h"
#include "platform/workbook/workbook_reader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quorv {

enum class LoadStatus {
    Loaded,       // model ready (installed by InstallLoad); setCount 0..6 (0..64 with LoadOptions::combinations);
                  // listing written unless listingError says why not
    NoFile,       // empty path: nothing happened, nothing is to change
    Unreadable,   // file could not be read or tallied; message says which and why; nothing changed
    TooManySets,  // more than six set columns; message "Too many sets!"; setCount 7; model unchanged
                  // (with LoadOptions::combinations: more than 64, setCount kTooManyCombinationSets)
    Cancelled,    // stopped through its LoadProgress: nothing changed, no listing left behind
};

struct LoadOutcome {
    LoadStatus status = LoadStatus::NoFile;
    int setCount = 0;      // for the window's set count: Loaded and TooManySets only
    std::string message;   // Unreadable, TooManySets: the text to show
    std::string reason;    // Unreadable: why, as the message ends (for a translated frame)
    int tipSlotCount = 0;  // Loaded: 2^n for 2..6 sets, else 0
    // Loaded: the new model until InstallLoad moves its texts into the
    // process-wide model; the tool tips are then taken from there.
    TallyResult tally;
    std::string listingPath;   // Loaded: the listing workbook to open, if it was written
    std::string listingError;  // Loaded: why no listing was written
    // Loaded: the listing was written, but a region has more items than a
    // column of its sheet holds; says which and how many are not in it.
    std::string listingWarning;
    // Loaded with LoadOptions::combinations: the tally the plot and its tool
    // tips are made from, for the window to take over on its own thread (then
    // `tally` is empty and InstallLoad leaves the model untouched).
    std::shared_ptr<const CombinationTally> combinations;
    // Loaded: the cells of the set columns skipped for holding an error value.
    std::int64_t skippedErrorCells = 0;
};

struct LoadOptions {
    MatchSwitches switches;
    bool writeListing = true;
    std::string listingBaseDir;  // empty: the user's runtime or temp directory
    bool combinations = false;   // the UpSet view's tally (TallyCombinations) instead of the regions'
    // A view that sizes its regions by their counts (the Euler view): called
    // on the load's thread with the new tally, it gives each region's share
    // of its picture's area by mask, and the listing's "Regions" sheet shows them.
    std::function<std::vector<double>(const TallyResult&)> fittedShares;
    long long background = 0;    // above 0, the listing of the regions gains its "Statistics" sheet
};

// The switches as the window's menu has set them.
MatchSwitches CurrentMatchSwitches();

// Reads the file (format told by content) and goes on as PrepareLoad. Touches
// nothing process-wide, so it may run on any thread; `progress`, when given,
// follows each stage and can stop the load at any of them.
LoadOutcome PrepareWorkbookLoad(const std::string& path, const LoadOptions& options, LoadProgress* progress = nullptr);

// Goes on from a finished read of `path`: tallies, frees the cell block, and
// writes the listing. Touches nothing process-wide.
LoadOutcome PrepareLoad(const std::string& path, WorkbookReadResult read, const LoadOptions& options,
                        LoadProgress* progress = nullptr);

// Moves a Loaded outcome's model into the process-wide model, positions
// 0 .. 2^n - 1 only; does nothing for any other outcome. UI thread only.
void InstallLoad(LoadOutcome& outcome);

// PrepareWorkbookLoad and PrepareLoad followed by InstallLoad: the whole load
// at once, on the UI thread.
LoadOutcome LoadWorkbookFile(const std::string& path, const LoadOptions& options);
LoadOutcome LoadFromReadResult(const std::string& path, WorkbookReadResult read, const LoadOptions& options);

// The outcome of a file that cannot be loaded: names the file and the reason.
LoadOutcome UnreadableOutcome(const std::string& path, const std::string& reason);

}  // namespace quorv
