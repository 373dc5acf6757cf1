// One load, the same for the window and the command line: read the workbook,
// tally its sets (by region, or by combination for the UpSet view), test the
// overlaps and fit the Euler view's shapes when asked, and write the listing
// workbook when asked. What it makes is a Document. The window runs it on a
// thread of its own (model/background_load.h) and acts on the outcome; the
// command line runs it inline and writes its files from the document.
#pragma once

#include "model/document.h"
#include "model/input_shape.h"
#include "model/load_progress.h"
#include "model/settings.h"
#include "model/shaped_input.h"
#include "platform/workbook/workbook_reader.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorv {

enum class LoadStatus {
    Loaded,       // document ready; setCount 0..6 (0..64 for the UpSet view);
                  // listing written, when asked, unless listingError says why not
    NoFile,       // empty path: nothing happened, nothing is to change
    Unreadable,   // file could not be read or tallied; message says which and why; no document
    TooManySets,  // more than six set columns; message "Too many sets!"; setCount 7; no document
                  // (for the UpSet view: more than 64, setCount kTooManyCombinationSets)
    Cancelled,    // stopped through its LoadProgress: no document, no listing left behind
};

struct LoadOutcome {
    LoadStatus status = LoadStatus::NoFile;
    int setCount = 0;      // Loaded and TooManySets only
    std::string message;   // Unreadable, TooManySets: the text to show
    std::string reason;    // Unreadable: why, as the message ends (for a translated frame)
    std::string unreadablePath;  // Unreadable: the file the message names (of several, the one that failed)
    // Loaded: what was read, for every view and output.
    std::shared_ptr<const Document> document;
    std::string listingPath;   // Loaded: the listing workbook to open, if it was written
    std::string listingError;  // Loaded: why no listing was written
    // Loaded: the listing was written, but a region has more items than a
    // column of its sheet holds; says which and how many are not in it.
    std::string listingWarning;
    // Loaded: the cells of the set columns skipped for holding an error value.
    std::int64_t skippedErrorCells = 0;
    // TooManySets: how many set columns the workbook has.
    int setColumns = 0;
    // Loaded: what was read when it is not a plain book of lists ("Read as
    // a membership matrix: 17 sets from columns C–S, 3,883 items", InputNoteText).
    InputNote inputNote;
};

// What the view to be shown needs of a load beyond the regions' tally; the
// view factory says it for each view (NeedsOf, render/view.h).
struct LoadNeeds {
    bool combinations = false;  // the tally by combination of up to 64 sets, in place of the regions'
    bool eulerFit = false;      // the Euler view's shapes fitted to the regions' counts
};

struct SessionRequest {
    // Read by the load: the matching switches, the names row and the Euler shape.
    Settings settings;
    // Several text lists read as one set each (the first is the path);
    // empty: the one file at the path.
    std::vector<std::string> files;
    // The shape the file holds its sets in; none: told from its content.
    std::optional<InputShape> inputShape;
    LoadNeeds needs;
    // Above 0: the overlap statistics against this background go into the
    // document and the listing (regions only; the UpSet view has none).
    long long background = 0;
    // The listing workbook, in a new private folder under listingBaseDir
    // (empty: the user's runtime or temp folder).
    bool writeListing = false;
    std::string listingBaseDir;
};

// The whole load of the file at `path` (format and shape told by content). Touches
// nothing process-wide, so it may run on any thread; `progress`, when given,
// follows each stage and can stop the load at any of them.
LoadOutcome RunSession(const std::string& path, const SessionRequest& request, LoadProgress* progress = nullptr);

// The same from a finished read of `path`: shapes and tallies it, frees the
// cell block, and goes on as RunSession.
LoadOutcome RunSessionOn(const std::string& path, WorkbookReadResult read, const SessionRequest& request,
                         LoadProgress* progress = nullptr);

// The same from a finished read and shaping (ReadShapedInput, ShapeRead).
LoadOutcome RunSessionOnShaped(const std::string& path, InputReadResult read, const SessionRequest& request,
                               LoadProgress* progress = nullptr);

// What a session asks of the readers and the shape detector.
InputRequest InputRequestOf(const std::string& path, const SessionRequest& request);

// The outcome of a file that cannot be loaded: names the file and the reason.
LoadOutcome UnreadableOutcome(const std::string& path, const std::string& reason);

}  // namespace quorv
