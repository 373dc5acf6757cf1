#include "model/set_tally.h"

#include <absl/container/flat_hash_map.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace quorv {

namespace {

// Keeps key bytes at fixed addresses for the lifetime of one tally, so the
// index can hold string_views while it grows. Few allocations: keys are
// packed into large blocks.
class KeyArena {
public:
    std::string_view Store(std::string_view key)
    {
        if (key.size() > kBlockSize) {
            m_blocks.push_back(std::make_unique<char[]>(key.size()));
            std::memcpy(m_blocks.back().get(), key.data(), key.size());
            return {m_blocks.back().get(), key.size()};
        }
        if (!m_top || m_used + key.size() > kBlockSize) {
            m_blocks.push_back(std::make_unique<char[]>(kBlockSize));
            m_top = m_blocks.back().get();
            m_used = 0;
        }
        char* at = m_top + m_used;
        std::memcpy(at, key.data(), key.size());
        m_used += key.size();
        return {at, key.size()};
    }

private:
    static constexpr std::size_t kBlockSize = 1 << 16;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_top = nullptr;
    std::size_t m_used = 0;
};

struct ItemEntry {
    int mask = 0;          // every set whose column holds the key
    bool tallied = false;
};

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

    // First pass: every key's mask over all sets. Each cell remembers its
    // key's entry (0 for a blank cell, else entry index + 1).
    KeyArena arena;
    std::vector<ItemEntry> entries;
    absl::flat_hash_map<std::string_view, std::uint32_t> index;
    index.reserve(cellCount / 2 + 1);
    std::vector<std::uint32_t> cellEntries(cellCount, 0);
    ItemKeyMaker makeKey(switches);
    for (std::size_t s = 0; s < result.sets.size(); ++s) {
        const int column = result.sets[s].column;
        const int bit = 1 << s;
        for (std::size_t r = 0; r < rows; ++r) {
            const auto& cell = block.at(static_cast<int>(r), column);
            if (!cell)
                continue;
            const std::string_view key = makeKey(*cell);
            if (key.empty())
                continue;
            auto it = index.find(key);
            if (it == index.end()) {
                it = index.emplace(arena.Store(key), static_cast<std::uint32_t>(entries.size())).first;
                entries.emplace_back();
            }
            entries[it->second].mask |= bit;
            cellEntries[s * rows + r] = it->second + 1;
        }
    }

    // Second pass: tally each key at its first occurrence, in set then row
    // order, with the raw text of that occurrence.
    const auto& table = g_regionStorageIndex[static_cast<std::size_t>(result.setCount)];
    for (std::size_t s = 0; s < result.sets.size(); ++s) {
        const int column = result.sets[s].column;
        for (std::size_t r = 0; r < rows; ++r) {
            const std::uint32_t e = cellEntries[s * rows + r];
            if (e == 0 || entries[e - 1].tallied)
                continue;
            ItemEntry& entry = entries[e - 1];
            entry.tallied = true;
            const auto p = static_cast<std::size_t>(table[static_cast<std::size_t>(entry.mask)]);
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
