// Turns a cell block into sets and region tallies: which columns are sets,
// and for each distinct item the region (mask of the sets holding it) it is
// tallied in. A pure function; a load keeps its result in its Document.
// Used by the load and the benchmarks.
#pragma once

#include "base/progress.h"
#include "model/item_key.h"
#include "model/set_model.h"
#include "platform/workbook/cell_block.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorv {

template <class MaskT>
class BasicItemIndex;
using ItemIndex = BasicItemIndex<std::uint8_t>;
using WideItemIndex = BasicItemIndex<std::uint64_t>;

// Set count reported when the first row names more than six sets.
constexpr int kTooManySets = 7;

struct SetColumn {
    int column = 0;      // 0-based column in the block
    std::string letter;  // "A", "B", ... "AA"
    std::string header;  // raw text of its first-row cell
    int total = 0;       // distinct items in the set, whichever regions hold them
};

// Row 0 of a set column: an item of its set like any cell below (the
// default), or only the set's name, as in the tables other tools read.
enum class HeaderRow { IsItem, NamesSet };

struct TallyResult {
    bool tooManySets = false;         // a seventh set column was found; nothing else is filled
    // False when only the counts are known (a table of combination counts):
    // the texts and item bounds are then empty, and whoever lists items says so.
    bool itemsKnown = true;
    int setCount = 0;                 // 0..6, or kTooManySets
    int slotCount = 0;                // RegionSlotCount(setCount); 0 when too many
    std::vector<SetColumn> sets;      // the set columns, left to right
    // By storage position (RegionStoragePosition): g_regionCounts and
    // g_regionTexts as the diagram reads them. Only 0 .. slotCount - 1 are
    // meaningful; but one set's one region (mask 1) is at position 1, for
    // the listing and the JSON, though the diagram has no region to store.
    std::array<int, kRegionSlots> counts{};
    // Raw texts of first occurrence in tally order, each followed by one space.
    std::array<std::string, kRegionSlots> texts{};
    // Where each item starts in texts[p]; items may hold spaces themselves.
    std::array<std::vector<std::size_t>, kRegionSlots> itemStarts{};

    // Item i of position p, without its trailing space.
    std::string_view Item(int position, std::size_t i) const;
    std::vector<std::string> Items(int position) const;
};

// The regions the listing and the JSON give, mask 0 included: the
// diagram's slots from two sets on, and from one set its one region.
int ListedRegionSlots(const TallyResult& tally);
// Where a listed region is stored: RegionStoragePosition, or position 1 for
// one set's region. -1 for a mask outside 1 .. ListedRegionSlots - 1.
int ListedRegionPosition(const TallyResult& tally, int mask);

// Column letters as a spreadsheet shows them: 0 -> "A", 25 -> "Z", 26 -> "AA".
std::string ColumnLetter(int column);

// The set columns of row 0, left to right: each column whose first cell is a
// set header (IsSetHeader). Stops with tooMany set when a column beyond
// maxSets qualifies; the columns found so far are returned.
std::vector<SetColumn> ChooseSetColumns(const CellBlock& block, int maxSets, bool& tooMany);

// Rows a tally pass walks between two looks at its progress (a look costs
// two relaxed atomics), so a cancel stops it within a fraction of a second.
inline constexpr std::size_t kTallyRowsPerCheck = 4096;

// The cells a tally's key pass walks (block.rows for each set), told to the
// progress as its total. Throws std::length_error when the index could not
// number them all.
std::size_t TallyCellCount(const CellBlock& block, std::size_t setCount, ReadProgress* progress);

// The key pass of the tallies: every non-blank key of the set columns into
// the index, with the mask of the sets holding it (bit s for sets[s]) and its
// first cell in tally order, numbered s * block.rows + r. The index must
// have room for the key's mask (8 sets for ItemIndex, 64 for WideItemIndex).
// `progress`, when given, counts the cells passed (r * sets) and can stop
// the pass (ReadCancelled). With HeaderRow::NamesSet row 0 is passed over.
void IndexSetCells(const CellBlock& block, const std::vector<SetColumn>& sets, MatchSwitches switches,
                   ItemIndex& index, ReadProgress* progress = nullptr, HeaderRow header = HeaderRow::IsItem);
void IndexSetCells(const CellBlock& block, const std::vector<SetColumn>& sets, MatchSwitches switches,
                   WideItemIndex& index, ReadProgress* progress = nullptr, HeaderRow header = HeaderRow::IsItem);

// Each region's count by mask (index 0 unused, 2^n entries for the n sets):
// the items in exactly the sets of the mask. One set is one region of its
// total; no set or too many give {0}.
std::vector<int> CountsByMask(const TallyResult& tally);

// Chooses the set columns from row 0 and tallies every distinct item of them.
// Every row of the block is read, the header row included (its cell is an
// item of its set) unless `header` says it only names the set. Items are
// tallied in order of first occurrence (by set, then row), each keeping the
// raw text of that occurrence. `progress`, when given, counts the cells
// indexed and can stop the tally (ReadCancelled).
TallyResult TallySets(const CellBlock& block, MatchSwitches switches, ReadProgress* progress = nullptr,
                      HeaderRow header = HeaderRow::IsItem);

}  // namespace quorv
