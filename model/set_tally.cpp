#include "model/set_tally.h"

#include "model/item_index.h"
#include "model/set_totals.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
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
        const std::optional<std::string_view> cell = block.at(0, c);
        if (!cell || !IsSetHeader(*cell))
            continue;
        if (static_cast<int>(sets.size()) == maxSets) {
            tooMany = true;
            return sets;
        }
        sets.push_back(SetColumn{c, ColumnLetter(c), std::string(*cell)});
    }
    return sets;
}

namespace {

// Puts every non-blank key of the set columns into the index, with the mask
// of the sets holding it and its first cell in tally order (set, then row).
// Cells are numbered s * rows + r, which is that order. A text that many
// cells share (a shared string) has its key made and looked up once. One
// pass for every mask width.
template <class Index>
void IndexSetCellsOf(const CellBlock& block, const std::vector<SetColumn>& sets, MatchSwitches switches,
                     Index& index, ReadProgress* progress, HeaderRow header)
{
    const std::size_t firstRow = header == HeaderRow::NamesSet ? 1 : 0;
    using Mask = typename Index::Mask;
    const auto rows = static_cast<std::size_t>(block.rows);
    // Each key goes through three steps a few keys apart: it is made and
    // its table slot fetched; kAhead keys later its entry is fetched; kAhead
    // keys later again it is looked up. Otherwise the lookups mostly wait
    // on memory. Each key in flight has its own maker, so its view stays put.
    constexpr std::size_t kAhead = 8;
    constexpr std::size_t kInFlight = 2 * kAhead;
    constexpr std::uint32_t kUnknown = 0xFFFFFFFFu;
    constexpr std::uint32_t kBlank = 0xFFFFFFFEu;
    struct Pending {
        std::string_view key;
        std::uint64_t hash = 0;
        std::uint32_t raw = Index::kOwnKey;  // where the key lies in the block's text, when it is the raw text
        std::uint32_t cell = 0;
        std::uint32_t text = 0;
        Mask bit = 0;
        bool done = true;  // looked up already, or never used
    };
    // A key that is its raw text (upper case already, no blanks) need not be
    // copied: the index can refer to the block's text instead.
    const bool referToBlock = index.ReferTo(block.AllText());
    std::vector<std::uint32_t> entryOfText(block.SharedTexts(), kUnknown);
    const auto mark = [&index](std::uint32_t e, std::uint32_t cell, Mask bit) {
        typename Index::Entry& entry = index[e];
        entry.mask |= bit;
        if (cell < entry.first)
            entry.first = cell;
    };
    std::vector<ItemKeyMaker> makers;
    makers.reserve(kInFlight);
    for (std::size_t i = 0; i < kInFlight; ++i)
        makers.emplace_back(switches);
    std::array<Pending, kInFlight> ring{};
    std::size_t made = 0;  // keys made so far; key k lives in ring[k % kInFlight]
    const auto intern = [&](Pending& p) {
        if (p.done)
            return;
        p.done = true;
        const std::uint32_t e = index.Intern(p.key, p.hash, p.cell, p.raw);
        mark(e, p.cell, p.bit);
        if (p.text < entryOfText.size())
            entryOfText[p.text] = e;
    };
    for (std::size_t s = 0; s < sets.size(); ++s) {
        const int column = sets[s].column;
        const auto bit = static_cast<Mask>(Mask{1} << s);
        const std::size_t stored = std::min(rows, block.StoredRows(column));
        for (std::size_t r = firstRow; r < stored; ++r) {
            if (r % kTallyRowsPerCheck == 0) {
                ReportDone(progress, static_cast<std::int64_t>(s * rows + r));
                ThrowIfCancelled(progress);
            }
            const std::uint32_t text = block.TextIndex(static_cast<int>(r), column);
            if (text == CellBlock::kNoText)
                continue;
            const auto cell = static_cast<std::uint32_t>(s * rows + r);
            if (text < entryOfText.size() && entryOfText[text] != kUnknown) {
                if (entryOfText[text] != kBlank)
                    mark(entryOfText[text], cell, bit);
                continue;
            }
            // The slot holds the oldest key in flight: look it up before its
            // maker is reused.
            Pending& slot = ring[made % kInFlight];
            intern(slot);
            const Pending& middle = ring[(made + kAhead) % kInFlight];
            if (!middle.done)
                index.PrefetchEntry(middle.hash);
            const std::string_view raw = block.Text(text);
            const std::string_view key = makers[made % kInFlight](raw);
            if (key.empty()) {
                if (text < entryOfText.size())
                    entryOfText[text] = kBlank;
                continue;
            }
            const std::uint64_t hash = index.Hash(key);
            index.PrefetchSlot(hash);
            const std::uint32_t at = referToBlock && key == raw
                                         ? static_cast<std::uint32_t>(raw.data() - block.AllText().data())
                                         : Index::kOwnKey;
            slot = Pending{key, hash, at, cell, text, bit, false};
            ++made;
        }
    }
    for (std::size_t i = 0; i < kInFlight; ++i)
        intern(ring[(made + i) % kInFlight]);
}

}  // namespace

void IndexSetCells(const CellBlock& block, const std::vector<SetColumn>& sets, MatchSwitches switches,
                   ItemIndex& index, ReadProgress* progress, HeaderRow header)
{
    IndexSetCellsOf(block, sets, switches, index, progress, header);
}

void IndexSetCells(const CellBlock& block, const std::vector<SetColumn>& sets, MatchSwitches switches,
                   WideItemIndex& index, ReadProgress* progress, HeaderRow header)
{
    IndexSetCellsOf(block, sets, switches, index, progress, header);
}

std::size_t TallyCellCount(const CellBlock& block, std::size_t setCount, ReadProgress* progress)
{
    const std::size_t cellCount = static_cast<std::size_t>(block.rows) * setCount;
    if (cellCount >= UINT32_MAX)
        throw std::length_error("too many cells to tally");
    if (progress)
        progress->total.store(static_cast<std::int64_t>(cellCount), std::memory_order_relaxed);
    return cellCount;
}

int ListedRegionSlots(const TallyResult& tally)
{
    if (tally.tooManySets)
        return 0;
    return tally.setCount == 1 ? 2 : tally.slotCount;
}

int ListedRegionPosition(const TallyResult& tally, int mask)
{
    if (mask < 1 || mask >= ListedRegionSlots(tally))
        return -1;
    return tally.setCount == 1 ? 1 : RegionStoragePosition(tally.setCount, mask);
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

TallyResult TallySets(const CellBlock& block, MatchSwitches switches, ReadProgress* progress, HeaderRow header)
{
    TallyResult result;
    result.sets = ChooseSetColumns(block, kMaxSets, result.tooManySets);
    if (result.tooManySets) {
        result.setCount = kTooManySets;
        return result;
    }
    result.setCount = static_cast<int>(result.sets.size());
    result.slotCount = RegionSlotCount(result.setCount);
    if (result.setCount == 0)
        return result;

    const auto rows = static_cast<std::size_t>(block.rows);
    const std::size_t cellCount = TallyCellCount(block, result.sets.size(), progress);

    // Mark each key's first cell with the key's mask; a walk over the marks
    // in cell order is then the tally order, and needs no lookups. The index
    // goes before the texts are made, which keeps the peak of memory down.
    std::vector<std::uint8_t> firstCellMask(cellCount, 0);
    {
        ItemIndex index(cellCount, block.AllText());
        IndexSetCells(block, result.sets, switches, index, progress, header);
        for (std::uint32_t e = 0; e < index.size(); ++e)
            firstCellMask[index[e].first] = index[e].mask;
    }

    // Tally each key at its first cell, with that cell's raw text: counted
    // first, so that each region's text is made at its final size.
    // One set's one region is kept at position 1, as with more sets.
    static constexpr std::array<std::int32_t, 2> kLoneSet = {0, 1};
    const std::span<const std::int32_t> table =
        result.setCount == 1 ? std::span<const std::int32_t>(kLoneSet)
                             : g_regionStorageIndex[static_cast<std::size_t>(result.setCount)];
    const auto forEachItem = [&](const auto& take) {
        for (std::size_t s = 0; s < result.sets.size(); ++s) {
            const int column = result.sets[s].column;
            for (std::size_t r = 0; r < rows; ++r) {
                if (r % kTallyRowsPerCheck == 0)
                    ThrowIfCancelled(progress);
                const std::uint8_t mask = firstCellMask[s * rows + r];
                if (mask != 0)
                    take(static_cast<std::size_t>(table[mask]),
                         block.Text(block.TextIndex(static_cast<int>(r), column)));
            }
        }
    };
    std::array<std::size_t, kRegionSlots> bytes{};
    forEachItem([&](std::size_t p, std::string_view raw) {
        ++result.counts[p];
        bytes[p] += raw.size() + 1;
    });
    for (std::size_t p = 0; p < kRegionSlots; ++p) {
        result.texts[p].reserve(bytes[p]);
        result.itemStarts[p].reserve(static_cast<std::size_t>(result.counts[p]));
    }
    forEachItem([&](std::size_t p, std::string_view raw) {
        result.itemStarts[p].push_back(result.texts[p].size());
        result.texts[p] += raw;
        result.texts[p] += ' ';
    });
    SumSetTotals(result);
    ReportDone(progress, static_cast<std::int64_t>(cellCount));
    return result;
}

std::vector<int> CountsByMask(const TallyResult& tally)
{
    const int n = tally.tooManySets ? 0 : tally.setCount;
    std::vector<int> counts(std::size_t{1} << n, 0);
    if (n == 1 && !tally.sets.empty())
        counts[1] = tally.sets[0].total;  // one set tallies no regions
    for (int mask = 1; n >= 2 && mask < (1 << n); ++mask)
        counts[static_cast<std::size_t>(mask)] = tally.counts[static_cast<std::size_t>(RegionStoragePosition(n, mask))];
    return counts;
}

}  // namespace quorv
