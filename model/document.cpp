/*
 * Answers for a document from whichever tally it holds, combinations before regions where both
 * could answer; with neither, there are no sets and items count as known.
 */
#include "model/document.h"

namespace quorv {

const std::vector<SetColumn>& Document::Sets() const
{
    static const std::vector<SetColumn> kNone;
    if (combinations)
        return combinations->sets;
    return regions ? regions->sets : kNone;
}

bool Document::ItemsKnown() const
{
    if (combinations)
        return combinations->itemsKnown;
    return regions ? regions->itemsKnown : true;
}

int Document::RegionSetCount() const
{
    if (!regions || regions->tooManySets)
        return 0;
    return regions->setCount;
}

}  // namespace quorv
