/*
 * Reads a two-column table of set combinations, such as "A&B", with their item counts, and turns
 * it into the tallies the views draw from. FindCombinationCounts walks the cells once and either
 * fills a layout or stops at the first problem with a reason in whyNot. TallyCounts and
 * CombineCounts work from that layout alone. A set's index, given in order of first appearance, is
 * also its bit in each mask and its place in the totals. Both tallies clear itemsKnown, as the
 * table holds counts and no items.
 */
#include "model/combination_counts.h"

#include "model/set_model.h"
#include "model/set_names.h"
#include "model/set_totals.h"

#include <absl/container/flat_hash_map.h>

#include <algorithm>
#include <bit>
#include <climits>

namespace quorv {

namespace {

// A whole number of items, 0 to INT_MAX; nothing for anything else.
std::optional<int> CountOf(std::string_view raw)
{
    const std::string_view text = TrimBlanks(raw);
    // INT_MAX, 2147483647, has ten digits, so longer text is refused before it could overflow the
    // long long. Leading zeros count too: eleven characters are refused even when their value is
    // small.
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

// Keeps the order of counts.sets, so that set j still matches bit j of the masks. The totals are
// left for the callers to fill.
std::vector<SetColumn> SetsOfCounts(const CombinationCounts& counts)
{
    std::vector<SetColumn> sets;
    for (std::size_t j = 0; j < counts.sets.size(); ++j)
        sets.push_back(SetColumn{static_cast<int>(j), ColumnLetter(static_cast<int>(j)), counts.sets[j], 0});
    return sets;
}

}  // namespace

ShapeFit<CombinationCounts> FindCombinationCounts(const CellBlock& block, MatchSwitches switches, ShapeSearch search)
{
    const bool detect = search == ShapeSearch::Detect;
    ShapeFit<CombinationCounts> fit;
    const std::vector<int> used =
        TwoColumnsOfText(block, search, "counts", "the combination, then its count", fit.whyNot);
    // The two entries of `used` are read only once this check has passed.
    if (!fit.whyNot.empty())
        return fit;
    CombinationCounts counts;
    counts.combinationColumn = used[0];
    counts.countColumn = used[1];
    const std::span<const std::uint32_t> names = block.Column(counts.combinationColumn);
    const std::span<const std::uint32_t> numbers = block.Column(counts.countColumn);
    ItemKeyMaker makeKey(switches);
    absl::flat_hash_map<std::string, int> setOfKey;
    absl::flat_hash_map<SetMask, std::size_t> indexOfMask;
    std::vector<long long> totals;
    bool intersection = false;
    // The columns may end at different rows. Going to the end of the longer one lets a lone name
    // or count at the bottom be reported instead of dropped. Row 0 is the header.
    const std::size_t end = std::max(names.size(), numbers.size());
    for (std::size_t r = 1; r < end; ++r) {
        const std::uint32_t name = r < names.size() ? names[r] : CellBlock::kNoText;
        const std::uint32_t number = r < numbers.size() ? numbers[r] : CellBlock::kNoText;
        if (name == CellBlock::kNoText && number == CellBlock::kNoText)
            continue;
        if (name == CellBlock::kNoText) {
            fit.whyNot = RowName(r) + " has a count but no combination";
            return fit;
        }
        if (number == CellBlock::kNoText) {
            fit.whyNot = RowName(r) + " has a combination but no count";
            return fit;
        }
        const std::optional<int> count = CountOf(block.Text(number));
        if (!count) {
            fit.whyNot = "\"" + std::string(TrimBlanks(block.Text(number))) + "\" on " + RowName(r) +
                         " is not a whole number of items";
            return fit;
        }
        const std::string_view combination = block.Text(name);
        SetMask mask = 0;
        // The bound is <= so that the empty part after a closing "&" is looked at as well: in
        // "A&", start reaches 2, the length, and the blank name is refused. In "A&B" it goes 0, 2,
        // 4 and stops.
        for (std::size_t start = 0; start <= combination.size();) {
            const std::size_t amp = std::min(combination.find('&', start), combination.size());
            const std::string_view part = TrimBlanks(combination.substr(start, amp - start));
            const std::string key(makeKey(part));
            if (key.empty()) {
                fit.whyNot = RowName(r) + " has a blank set name in \"" + std::string(combination) + "\"";
                return fit;
            }
            // Sets are matched by key, but a set is shown in the spelling of its first occurrence.
            const auto [it, added] = setOfKey.try_emplace(key, static_cast<int>(counts.sets.size()));
            if (added) {
                if (counts.sets.size() == kMaxCombinationSets) {
                    // Too many to draw in any view: nothing more is needed.
                    counts.tooManySets = true;
                    // The layout goes out as a fit, with no reason given; both tallies look at the
                    // flag before they use the sets. The combinations read so far would be a
                    // partial table, so they go.
                    counts.combinations.clear();
                    fit.layout = std::move(counts);
                    return fit;
                }
                counts.sets.emplace_back(part);
                totals.push_back(0);
            }
            mask |= SetMask{1} << it->second;
            start = amp + 1;
        }
        // Bits are counted, not names: "A&A" sets a single bit and is no intersection.
        intersection |= std::popcount(mask) >= 2;
        // "A&B" and "B&A" are one combination (an engine may join a group's
        // names in any order): their counts add up.
        const auto [at, first] = indexOfMask.try_emplace(mask, counts.combinations.size());
        if (first)
            counts.combinations.emplace_back(mask, 0);
        // Added as long long, so that the limit is tested before the sum is narrowed:
        // 2,000,000,000 and 200,000,000 for the same mask are refused instead of wrapping.
        const long long combined = static_cast<long long>(counts.combinations[at->second].second) + *count;
        if (combined > INT_MAX) {
            fit.whyNot = "the combination on " + RowName(r) + " holds more than " + GroupedCount(INT_MAX) + " items";
            return fit;
        }
        counts.combinations[at->second].second = static_cast<int>(combined);
        counts.items += *count;
        // Each round clears the lowest set bit: mask 101 in binary adds the count to set 0, then
        // to set 2.
        for (SetMask m = mask; m != 0; m &= m - 1)
            totals[static_cast<std::size_t>(std::countr_zero(m))] += *count;
    }
    if (counts.combinations.empty()) {
        fit.whyNot = "no row below the header holds a combination";
        return fit;
    }
    // Tested only when the shape is being detected, since a plain list of names and numbers looks
    // the same without an "&". A search that is not detecting accepts single sets alone.
    if (detect && !intersection) {
        fit.whyNot = "no combination joins two sets with \"&\"";
        return fit;
    }
    // A set can pass the limit though each of its combinations keeps it: 2,000,000,000 in "A" and
    // 1,000,000,000 in "A&B" make 3,000,000,000 for A.
    for (std::size_t j = 0; j < totals.size(); ++j)
        if (totals[j] > INT_MAX) {
            fit.whyNot = "set \"" + counts.sets[j] + "\" holds more than " + GroupedCount(INT_MAX) + " items";
            return fit;
        }
    fit.layout = std::move(counts);
    return fit;
}

TallyResult TallyCounts(const CombinationCounts& counts)
{
    TallyResult result;
    result.itemsKnown = false;
    if (counts.tooManySets || counts.sets.size() > static_cast<std::size_t>(kMaxSets)) {
        result.tooManySets = true;
        result.setCount = kTooManySets;
        return result;
    }
    result.sets = SetsOfCounts(counts);
    result.setCount = static_cast<int>(result.sets.size());
    result.slotCount = RegionSlotCount(result.setCount);
    // With one set, the total is filled here directly and no region counts are written.
    if (result.setCount == 1) {
        for (const auto& [mask, count] : counts.combinations)
            result.sets[0].total += count;
        return result;
    }
    if (result.slotCount == 0)
        return result;
    // The masks number the sets by bit, while result.counts has its own storage order, so each
    // mask is translated first. The totals are summed afterwards, from the filled counts.
    for (const auto& [mask, count] : counts.combinations)
        result.counts[static_cast<std::size_t>(RegionStoragePosition(result.setCount, static_cast<int>(mask)))] +=
            count;
    SumSetTotals(result);
    return result;
}

CombinationTally CombineCounts(const CombinationCounts& counts)
{
    CombinationTally result;
    result.itemsKnown = false;
    if (counts.tooManySets) {
        result.tooManySets = true;
        result.setCount = kTooManyCombinationSets;
        return result;
    }
    result.sets = SetsOfCounts(counts);
    result.setCount = static_cast<int>(result.sets.size());
    // A combination listed with a count of 0 is left out, but its sets stay in result.sets.
    for (const auto& [mask, count] : counts.combinations)
        if (count > 0)
            result.combinations.push_back(Combination{mask, count, {}, {}});
    std::sort(result.combinations.begin(), result.combinations.end(), PlotsBefore);
    const std::vector<int> sizes = SetSizes(result);
    for (std::size_t s = 0; s < result.sets.size(); ++s)
        result.sets[s].total = sizes[s];
    return result;
}

}  // namespace quorv
