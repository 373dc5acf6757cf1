#include "model/set_tally.h"

#include "model/item_index.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace quorv {

namespace {

std::vector<SetColumn> ChooseSetColumns(const CellBlock& block, bool& tooMany)
{
    std::vector<SetColumn> sets;
    tooMany = false;
    if (block.rows < 1)
        return sets;
    for (int c = 0; c < block.cols; ++c) {
        const auto& cell = block.at(0, c);
        if (!cell || !IsSetHeader(*cell))
            continue;
        if (static_cast<int>(sets.size()) == kMaxSets) {
            tooMany = true;
            return sets;
        }
        sets.push_back(SetColumn{c, ColumnLetter(c), *cell});
    }
    return sets;
}

}  // namespace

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
    result.sets = ChooseSetColumns(block, result.tooManySets);
    if (result.tooManySets) {
        result.setCount = kTooManySets;
        return result;
    }
    result.setCount = static_cast<int>(result.sets.size());
    result.slotCount = RegionSlotCount(result.setCount);
    // One set has no regions to store, and none has nothing to tally.
    if (result.slotCount == 0)
        return result;

    const auto rows = static_cast<std::size_t>(block.rows);
    const std::size_t cellCount = rows * result.sets.size();
    if (cellCount >= UINT32_MAX)
        throw std::length_error("too many cells to tally");

    // First pass, row by row as the block lies in memory: every key's mask
    // over all sets and its first cell in tally order (set, then row). Cells
    // are numbered s * rows + r, which is that order; each remembers its
    // key's entry (0 for a blank cell, else entry number + 1).
    const std::size_t setCount = result.sets.size();
    ItemIndex index(cellCount);
    std::vector<std::uint32_t> cellEntries(cellCount, 0);
    ItemKeyMaker makeKey(switches);
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t s = 0; s < setCount; ++s) {
            const auto& cell = block.at(static_cast<int>(r), result.sets[s].column);
            if (!cell)
                continue;
            const std::string_view key = makeKey(*cell);
            if (key.empty())
                continue;
            const auto cellNumber = static_cast<std::uint32_t>(s * rows + r);
            const std::uint32_t e = index.Intern(key, cellNumber);
            ItemIndex::Entry& entry = index[e];
            entry.mask |= static_cast<std::uint8_t>(1u << s);
            if (cellNumber < entry.first)
                entry.first = cellNumber;
            cellEntries[cellNumber] = e + 1;
        }
    }

    // Second pass, in tally order: each key is tallied at its first cell,
    // with the raw text of that cell.
    const auto& table = g_regionStorageIndex[static_cast<std::size_t>(result.setCount)];
    for (std::size_t s = 0; s < setCount; ++s) {
        const int column = result.sets[s].column;
        for (std::size_t r = 0; r < rows; ++r) {
            const std::size_t cellNumber = s * rows + r;
            const std::uint32_t e = cellEntries[cellNumber];
            if (e == 0 || index[e - 1].first != cellNumber)
                continue;
            const auto p = static_cast<std::size_t>(table[index[e - 1].mask]);
            const std::string& raw = *block.at(static_cast<int>(r), column);
            ++result.counts[p];
            result.itemStarts[p].push_back(result.texts[p].size());
            result.texts[p] += raw;
            result.texts[p] += ' ';
        }
    }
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
}

}  // namespace quorv
