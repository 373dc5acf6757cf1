// What one load produced: the sets and the tally of their items, shared by
// pointer and never changed afterwards. The main window keeps the document of
// its last load and draws every picture, tool tip and copy from it; the
// command line makes one per run. Nothing here is process-wide, so two
// documents can live side by side and be read from any thread.
#pragma once

#include "model/combination_tally.h"
#include "model/euler_fit.h"
#include "model/item_key.h"
#include "model/overlap_statistics.h"
#include "model/set_tally.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorv {

struct Document {
    std::string source;      // the workbook read, as its path was given
    MatchSwitches switches;  // the matching switches the tally was made with

    // 0 (no set column), 1 to 6, or kTooManySets after "Too many sets!" (the
    // diagram then draws six outlines and no labels); with `combinations`,
    // 0 to 64.
    int setCount = 0;

    // The regions of up to six sets by storage position: their counts, item
    // texts and item bounds, with the sets' headers and totals. Null when
    // the load tallied combinations instead. A document of too many sets may
    // keep the regions of the load before it, whose tips the window keeps.
    std::shared_ptr<const TallyResult> regions;

    // The UpSet view's tally of up to 64 sets, when the load made it.
    std::shared_ptr<const CombinationTally> combinations;

    // The overlap statistics of the regions, when a background was given.
    std::optional<OverlapStatistics> statistics;

    // The Euler view's shapes fitted to the regions' counts, when the load
    // was for that view.
    std::optional<EulerFit> euler;
    EulerShape eulerShape = EulerShape::Ellipse;

    // The set columns with their headers and totals, from whichever tally
    // there is (after "Too many sets!", those of the regions kept).
    const std::vector<SetColumn>& Sets() const;
    // Sets with a region tally of their own: 1 to 6, else 0.
    int RegionSetCount() const;
    // False when the file gave only the counts of its combinations.
    bool ItemsKnown() const;
};

}  // namespace quorv
