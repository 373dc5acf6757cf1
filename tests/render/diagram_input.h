// What the diagram tests draw from: a tally of n sets made by hand, every
// region empty until a test fills it, and the settings of a display mode.
#pragma once

#include "model/set_model.h"
#include "model/set_tally.h"
#include "model/settings.h"
#include "platform/metafile/metafile.h"
#include "render/diagram/diagram_recorder.h"

#include <string>

namespace quorv::test {

// n sets with empty headers; more than six is a tally of too many sets,
// none or fewer a tally of no set.
inline TallyResult TallyOfSets(int setCount)
{
    TallyResult tally;
    tally.setCount = setCount;
    tally.tooManySets = setCount > kMaxSets;
    tally.slotCount = RegionSlotCount(setCount);
    for (int j = 0; j < setCount && j < kMaxSets; ++j)
        tally.sets.push_back(SetColumn{j, ColumnLetter(j), std::string(), 0});
    return tally;
}

inline Settings LookOf(int displayMode, bool showSetNames = false, bool fitLabels = false)
{
    Settings settings;
    settings.displayMode = displayMode;
    settings.showSetNames = showSetNames;
    settings.fitLabels = fitLabels;
    return settings;
}

// The diagram of n empty sets.
inline Metafile RecordEmptyDiagram(int setCount, int displayMode, bool showSetNames = false, bool fitLabels = false)
{
    return RecordDiagramMetafile(TallyOfSets(setCount), LookOf(displayMode, showSetNames, fitLabels));
}

}  // namespace quorv::test
