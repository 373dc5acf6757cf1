// Where each item starts in the process-wide region texts, so that a region's
// items can be taken apart again (an item may hold spaces itself). Installed
// with the tally; the window's "Copy Items" reads it.
#pragma once

#include "model/set_model.h"

#include <array>
#include <string_view>
#include <vector>

namespace quorv {

// By storage position, like g_regionTexts: offsets of its items. InstallTally
// puts them in place with the texts.
extern std::array<std::vector<std::size_t>, kRegionSlots> g_regionItemStarts;

// The items of the region stored at a position, in tally order, without the
// space that follows each in the text. Empty for a position out of range.
std::vector<std::string_view> RegionItems(int position);

}  // namespace quorv
