#include "model/region_items.h"

namespace quorv {

std::array<std::vector<std::size_t>, kRegionSlots> g_regionItemStarts{};

std::vector<std::string_view> RegionItems(int position)
{
    std::vector<std::string_view> items;
    if (position < 0 || position >= kRegionSlots)
        return items;
    const std::string_view text = g_regionTexts[static_cast<std::size_t>(position)];
    const std::vector<std::size_t>& starts = g_regionItemStarts[static_cast<std::size_t>(position)];
    items.reserve(starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        // Bounds of another load than the text's would be a fault; never read past the text.
        if (starts[i] >= end || end > text.size())
            break;
        items.push_back(text.substr(starts[i], end - 1 - starts[i]));
    }
    return items;
}

}  // namespace quorv
