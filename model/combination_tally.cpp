/*
 * Groups the distinct items by exactly which sets hold them. TallyCombinations indexes the cells
 * to give each key its mask, then walks the cells by set and row, so that each item is filed once,
 * at its first occurrence, under the combination of its mask. Only then are the combinations
 * sorted into plot order and the set totals summed from them by SetSizes. Item and Items depend on
 * the layout that walk writes: a recorded start, the text, one space.
 */
#include "model/combination_tally.h"

#include "model/item_index.h"
#include "model/set_names.h"

#include <absl/container/flat_hash_map.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

namespace quorv {

std::string_view Combination::Item(std::size_t i) const
{
    // The next item's start, or the text's end for the last item, lies just past this item's
    // space, hence end - 1. In "ab c " with starts 0 and 3, item 0 has 3 - 1 - 0 = 2 characters.
    // The starts are needed because a raw text may hold spaces itself. i must be below
    // itemStarts.size().
    const std::size_t end = i + 1 < itemStarts.size() ? itemStarts[i + 1] : text.size();
    return std::string_view(text).substr(itemStarts[i], end - 1 - itemStarts[i]);
}

std::vector<std::string> Combination::Items() const
{
    std::vector<std::string> items;
    items.reserve(itemStarts.size());
    for (std::size_t i = 0; i < itemStarts.size(); ++i)
        items.emplace_back(Item(i));
    return items;
}

bool PlotsBefore(const Combination& a, const Combination& b)
{
    if (a.count != b.count)
        return a.count > b.count;
    const int setsA = std::popcount(a.mask), setsB = std::popcount(b.mask);
    if (setsA != setsB)
        return setsA < setsB;
    // Equal set counts: the first set number in which they differ decides,
    // and it is the lowest bit set in one mask and not the other.
    const SetMask differ = a.mask ^ b.mask;
    return (a.mask & differ & (~differ + 1)) != 0;
}

std::vector<int> SetsOf(SetMask mask)
{
    std::vector<int> sets;
    // Each step clears the lowest bit set, so the numbers come out ascending: mask 1010 gives 2,
    // then 4.
    for (; mask != 0; mask &= mask - 1)
        sets.push_back(std::countr_zero(mask) + 1);
    return sets;
}

std::vector<int> SetSizes(const CombinationTally& tally)
{
    // A combination's count goes to every set in its mask: {1} with 4 items and {1, 2} with 3 give
    // sizes 7 and 3. Bits beyond the tally's sets are skipped, not written past the vector.
    std::vector<int> sizes(tally.sets.size(), 0);
    for (const Combination& c : tally.combinations)
        for (const int set : SetsOf(c.mask))
            if (static_cast<std::size_t>(set) <= sizes.size())
                sizes[static_cast<std::size_t>(set - 1)] += c.count;
    return sizes;
}

std::string CombinationName(const CombinationTally& tally, SetMask mask)
{
    std::vector<std::string> headers;
    for (const SetColumn& set : tally.sets)
        headers.push_back(set.header);
    return RegionSetNames(mask, headers);
}

CombinationTally TallyCombinations(const CellBlock& block, MatchSwitches switches, ReadProgress* progress,
                                   HeaderRow header)
{
    CombinationTally result;
    result.sets = ChooseSetColumns(block, kMaxCombinationSets, result.tooManySets);
    if (result.tooManySets) {
        result.setCount = kTooManyCombinationSets;
        result.sets.clear();
        return result;
    }
    result.setCount = static_cast<int>(result.sets.size());
    if (result.sets.empty())
        return result;

    const auto rows = static_cast<std::size_t>(block.rows);
    const std::size_t cellCount = TallyCellCount(block, result.sets.size(), progress);
    WideItemIndex index(cellCount, block.AllText());
    IndexSetCells(block, result.sets, switches, index, progress, header);

    // Mark each key's first cell with the key's entry; a walk over the marks
    // in cell order is then the tally order. The diagram's tally marks the
    // mask itself, which does not fit a byte here.
    constexpr std::uint32_t kNoKey = std::numeric_limits<std::uint32_t>::max();
    // Cells are laid out set by set, cell (s, r) at s * rows + r. A repeat of a key keeps kNoKey,
    // which is what makes the walk count each item once.
    std::vector<std::uint32_t> firstCellEntry(cellCount, kNoKey);
    for (std::uint32_t e = 0; e < index.size(); ++e)
        firstCellEntry[index[e].first] = e;

    // Only the combinations met are made: never one per possible mask.
    absl::flat_hash_map<SetMask, std::size_t> combinationOf;
    for (std::size_t s = 0; s < result.sets.size(); ++s) {
        const int column = result.sets[s].column;
        for (std::size_t r = 0; r < rows; ++r) {
            if (r % kTallyRowsPerCheck == 0)
                ThrowIfCancelled(progress);
            const std::uint32_t e = firstCellEntry[s * rows + r];
            if (e == kNoKey)
                continue;
            const SetMask mask = index[e].mask;
            // For a new mask the stored position is the current size, which the push_back then
            // fills; a known mask keeps its position. Positions are stored instead of pointers
            // because the vector may move its elements as it grows.
            const auto [it, added] = combinationOf.try_emplace(mask, result.combinations.size());
            if (added)
                result.combinations.push_back(Combination{mask, 0, {}, {}});
            Combination& c = result.combinations[it->second];
            const std::string_view raw = block.Text(block.TextIndex(static_cast<int>(r), column));
            ++c.count;
            c.itemStarts.push_back(c.text.size());
            c.text += raw;
            c.text += ' ';
        }
    }
    // Sorting moves the combinations, so the positions in combinationOf no longer hold after this.
    std::sort(result.combinations.begin(), result.combinations.end(), PlotsBefore);
    const std::vector<int> sizes = SetSizes(result);
    for (std::size_t s = 0; s < result.sets.size(); ++s)
        result.sets[s].total = sizes[s];
    ReportDone(progress, static_cast<std::int64_t>(cellCount));
    return result;
}

}  // namespace quorv
