#include "model/set_tally.h"

#include "model/item_index.h"
#include "model/region_items.h"
#include "model/set_names.h"
#include "model/set_totals.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace quorv {

std::vector<SetColumn> ChooseSetColumns(const CellBlock& block, int maxSets, bool& tooMany)
{
    std::vector<SetColumn> sets;
    tooMany = false;
    if (block.rows < 1)
        return sets;
    for (int c = 0; c < block.cols; ++c) {
        const auto& cell = block.at(0, c);
        if (!cell || !IsSetHeader(*cell))
            continue;
        if (static_cast<int>(sets.size()) == maxSets) {
            tooMany = true;
            return sets;
        }
        sets.push_back(SetColumn{c, ColumnLetter(c), *cell});
    }
    return sets;
}

namespace {

// Puts every non-blank key of the set columns into the index, with the mask
// of the sets holding it and its first cell in tally order (set, then row).
// Cells are numbered s * rows + r, which is that order. Walks the block row
// by row, as it lies in memory. One pass for every mask width.
template <class Index>
void IndexSetCellsOf(const CellBlock& block, const std::vector<SetColumn>& sets, MatchSwitches switches,
                     Index& index)
{
    using Mask = typename Index::Mask;
    const auto rows = static_cast<std::size_t>(block.rows);
    // Keys are made a few cells ahead of their lookup, and the index is told
    // to fetch each key's place meanwhile: otherwise the lookups mostly wait
    // on memory. Each key in flight has its own maker, so its view stays put.
    constexpr std::size_t kAhead = 4;
    struct Pending {
        std::string_view key;
        std::uint32_t cell = 0;
        Mask bit = 0;
        bool done = true;  // looked up already, or never used
    };
    std::vector<ItemKeyMaker> makers;
    makers.reserve(kAhead);
    for (std::size_t i = 0; i < kAhead; ++i)
        makers.emplace_back(switches);
    std::array<Pending, kAhead> ring{};
    std::size_t made = 0;  // non-blank keys so far; key k lives in ring[k % kAhead]
    const auto intern = [&index](Pending& p) {
        if (p.done)
            return;
        p.done = true;
        typename Index::Entry& entry = index[index.Intern(p.key, p.cell)];
        entry.mask |= p.bit;
        if (p.cell < entry.first)
            entry.first = p.cell;
    };
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t s = 0; s < sets.size(); ++s) {
            const auto& cell = block.at(static_cast<int>(r), sets[s].column);
            if (!cell)
                continue;
            // The slot holds the oldest key in flight: look it up before its
            // maker is reused.
            Pending& slot = ring[made % kAhead];
            intern(slot);
            const std::string_view key = makers[made % kAhead](*cell);
            if (key.empty())
                continue;
            index.Prefetch(key);
            slot = Pending{key, static_cast<std::uint32_t>(s * rows + r), static_cast<Mask>(Mask{1} << s), false};
            ++made;
        }
    }
    for (Pending& p : ring)
        intern(p);
}

}  // namespace

void IndexSetCells(const CellBlock& block, const std::vector<SetColumn>& sets, MatchSwitches switches,
                   ItemIndex& index)
{
    IndexSetCellsOf(block, sets, switches, index);
}

void IndexSetCells(const CellBlock& block, const std::vector<SetColumn>& sets, MatchSwitches switches,
                   WideItemIndex& index)
{
    IndexSetCellsOf(block, sets, switches, index);
}

std::string ColumnLetter(int column)
{
    std::string letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

std::string_view TallyResult::Item(int position, std::size_t i) const
{
    const auto p = static_cast<std::size_t>(position);
    const auto& starts = itemStarts[p];
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : texts[p].size();
    return std::string_view(texts[p]).substr(starts[i], end - 1 - starts[i]);
}

std::vector<std::string> TallyResult::Items(int position) const
{
    std::vector<std::string> items;
    const std::size_t count = itemStarts[static_cast<std::size_t>(position)].size();
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        items.emplace_back(Item(position, i));
    return items;
}

TallyResult TallySets(const CellBlock& block, MatchSwitches switches)
{
    TallyResult result;
    result.sets = ChooseSetColumns(block, kMaxSets, result.tooManySets);
    if (result.tooManySets) {
        result.setCount = kTooManySets;
        return result;
    }
    result.setCount = static_cast<int>(result.sets.size());
    result.slotCount = RegionSlotCount(result.setCount);
    // One set has no regions to store, and none has nothing to tally.
    if (result.slotCount == 0) {
        // A lone set's total still counts its distinct items: index them.
        if (result.setCount == 1) {
            ItemIndex lone(static_cast<std::size_t>(block.rows));
            IndexSetCells(block, result.sets, switches, lone);
            result.sets[0].total = static_cast<int>(lone.size());
        }
        return result;
    }

    const auto rows = static_cast<std::size_t>(block.rows);
    const std::size_t cellCount = rows * result.sets.size();
    if (cellCount >= UINT32_MAX)
        throw std::length_error("too many cells to tally");

    ItemIndex index(cellCount);
    IndexSetCells(block, result.sets, switches, index);

    // Mark each key's first cell with the key's mask; a walk over the marks
    // in cell order is then the tally order, and needs no lookups.
    std::vector<std::uint8_t> firstCellMask(cellCount, 0);
    for (std::uint32_t e = 0; e < index.size(); ++e)
        firstCellMask[index[e].first] = index[e].mask;

    // Tally each key at its first cell, with that cell's raw text.
    const auto& table = g_regionStorageIndex[static_cast<std::size_t>(result.setCount)];
    for (std::size_t s = 0; s < result.sets.size(); ++s) {
        const int column = result.sets[s].column;
        for (std::size_t r = 0; r < rows; ++r) {
            const std::uint8_t mask = firstCellMask[s * rows + r];
            if (mask == 0)
                continue;
            const auto p = static_cast<std::size_t>(table[mask]);
            const std::string& raw = *block.at(static_cast<int>(r), column);
            ++result.counts[p];
            result.itemStarts[p].push_back(result.texts[p].size());
            result.texts[p] += raw;
            result.texts[p] += ' ';
        }
    }
    SumSetTotals(result);
    return result;
}

void InstallTally(const TallyResult& result)
{
    if (result.tooManySets)
        return;
    for (int p = 0; p < result.slotCount; ++p) {
        g_regionCounts[static_cast<std::size_t>(p)] = result.counts[static_cast<std::size_t>(p)];
        g_regionTexts[static_cast<std::size_t>(p)] = result.texts[static_cast<std::size_t>(p)];
    }
    InstallRegionItems(result);
    InstallSetNames(result);
}

}  // namespace quorv
