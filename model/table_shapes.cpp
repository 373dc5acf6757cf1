/*
 * Tells a membership matrix or a table of item-set pairs by its cells, and rebuilds either as one
 * column per set. FindMatrix and FindPairs collect the memberships into a layout while they check,
 * and hand it over only if nothing spoke against the shape; otherwise whyNot says what did. The
 * converter of the same shape then uses up that layout together with the block it was found in: a
 * layout holds row numbers or text numbers, which mean nothing for another block. Nothing is kept
 * between calls.
 */
#include "model/table_shapes.h"

#include "model/set_tally.h"

#include <absl/container/flat_hash_map.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace quorv {

namespace {

// The kinds of membership marks; a set column keeps to one.
enum MarkKind : std::uint8_t { kNoMark = 0, kOneZero = 1, kTrueFalse = 2, kYesNo = 4, kCross = 8 };

// What one cell says as a mark. With kNoMark the cell is something else, such as a name, and
// member stays false.
struct Mark {
    std::uint8_t kind = kNoMark;
    bool member = false;
};

// Blanks around the text and ASCII case do not count: " Yes " is a kYesNo mark that makes a
// member.
Mark MarkOf(std::string_view raw)
{
    // Any other single character, a lone blank included, would be no mark in the longer way below
    // either, so both ways agree.
    if (raw.size() == 1) {  // nearly every mark of a large table
        switch (raw[0]) {
        case '1': return {kOneZero, true};
        case '0': return {kOneZero, false};
        case 'x':
        case 'X': return {kCross, true};
        default: return {};
        }
    }
    const std::string_view text = TrimBlanks(raw);
    // Five is the length of "false", the longest mark; the limit also keeps the loop below inside
    // lower.
    if (text.empty() || text.size() > 5)
        return {};
    char lower[5];
    for (std::size_t i = 0; i < text.size(); ++i)
        lower[i] = static_cast<char>(text[i] >= 'A' && text[i] <= 'Z' ? text[i] + ('a' - 'A') : text[i]);
    const std::string_view word(lower, text.size());
    if (word == "1" || word == "0")
        return {kOneZero, word == "1"};
    if (word == "true" || word == "false")
        return {kTrueFalse, word == "true"};
    if (word == "yes" || word == "no")
        return {kYesNo, word == "yes"};
    if (word == "x")
        return {kCross, true};
    return {};
}

// A number as a spreadsheet or a program writes one: 12, -3.5, 1e6.
bool IsNumber(std::string_view raw)
{
    // Digits before and after the point are counted together, so "5." and ".5" are numbers while
    // "." and "-" are not.
    const std::string_view text = TrimBlanks(raw);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    const auto skipDigits = [&] {
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++digits;
        }
    };
    skipDigits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        skipDigits();
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        // An exponent needs a digit of its own: "1e+6" passes, "1e" does not.
        const std::size_t before = digits;
        skipDigits();
        if (digits == before)
            return false;
    }
    // Text left over makes it no number: "12a" stops at the a, "1,000" at the comma.
    return i == text.size();
}

// One past the last stored row of the longest column, as columns may end at different rows; 0
// without columns.
std::size_t RowsEnd(const CellBlock& block)
{
    std::size_t end = 0;
    for (std::size_t c = 0; c < block.StoredColumns(); ++c)
        end = std::max(end, block.StoredRows(static_cast<int>(c)));
    return end;
}

bool HasHeader(const CellBlock& block, int col)
{
    const std::optional<std::string_view> header = block.at(0, col);
    return header && IsSetHeader(*header);
}

std::string ColumnName(int col)
{
    return "column " + ColumnLetter(col);
}

}  // namespace

std::string RowName(std::size_t row)
{
    return "row " + std::to_string(row + 1);
}

std::string_view TrimBlanks(std::string_view text)
{
    // Text of blanks alone ends here, so the search from the back below is sure to find a
    // character. The result is a view into the caller's text and lives no longer than it.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The columns come back even when they do not fit, so callers must look at whyNot before they take
// the first two. It is written only on a misfit and has to come in empty. Forced accepts further
// columns, which the callers then ignore.
std::vector<int> TwoColumnsOfText(const CellBlock& block, ShapeSearch search, const char* shape, const char* roles,
                                  std::string& whyNot)
{
    std::vector<int> used;
    for (int c = 0; c < static_cast<int>(block.StoredColumns()); ++c) {
        const std::span<const std::uint32_t> cells = block.Column(c);
        // Row 0 counts too: a column with nothing but a header is a column that holds text.
        if (std::any_of(cells.begin(), cells.end(), [](std::uint32_t t) { return t != CellBlock::kNoText; }))
            used.push_back(c);
    }
    if (used.size() < 2 || (search == ShapeSearch::Detect && used.size() > 2))
        whyNot = std::to_string(used.size()) + (used.size() == 1 ? " column holds" : " columns hold") + " text (" +
                 shape + " have two: " + roles + ")";
    return used;
}

// Expects the columns in ascending order, each once; a run ends where the next number is not one
// higher.
std::string ColumnRuns(const std::vector<int>& columns)
{
    std::string runs;
    for (std::size_t i = 0; i < columns.size();) {
        std::size_t j = i;
        while (j + 1 < columns.size() && columns[j + 1] == columns[j] + 1)
            ++j;
        runs += (runs.empty() ? "" : ", ") + ColumnLetter(columns[i]);
        // A dash needs three columns or more: {2, 3} gives "C, D", while {2, 3, 4} has j two past
        // i and gives "C–E".
        if (j > i)
            runs += (j > i + 1 ? "\u2013" : ", ") + ColumnLetter(columns[j]);
        i = j + 1;
    }
    return runs;
}

// Sorts the columns with a header into mark columns, the item column and the rest, refuses a table
// that lacks either of the first two, then goes down the rows. Forced only counts the items there:
// a row with marks but no item passes, and MatrixToColumns leaves it out.
ShapeFit<MatrixLayout> FindMatrix(const CellBlock& block, ShapeSearch search)
{
    const bool detect = search == ShapeSearch::Detect;
    ShapeFit<MatrixLayout> fit;
    MatrixLayout layout;
    // Both are indexed by the block's column number, not by the place in layout.setColumns.
    std::vector<std::uint8_t> kindOf(block.StoredColumns(), kNoMark);
    std::vector<bool> gapIn(block.StoredColumns(), false);
    int itemColumn = -1;
    // Lists fill their column from the top; the crosses of a matrix leave gaps.
    bool crossesWithGaps = false;
    // One pass over each column: its marks are told, and the rows they make
    // members of are noted, until a cell is no mark.
    std::vector<std::uint32_t> rows;
    for (int c = 0; c < static_cast<int>(block.StoredColumns()); ++c) {
        // A column without a header can be neither the item column nor a set.
        if (!HasHeader(block, c))
            continue;
        std::uint8_t kinds = kNoMark;
        bool marksOnly = true;
        bool gap = false;
        const std::span<const std::uint32_t> cells = block.Column(c);
        rows.clear();
        std::uint32_t lastText = CellBlock::kNoText;  // marks are short texts a reader keeps once
        Mark mark;
        for (std::size_t r = 1; r < cells.size() && marksOnly; ++r) {
            if (cells[r] == CellBlock::kNoText) {
                gap = true;  // a cell below holds text: columns are stored to their last one
                continue;
            }
            // Down a run of the same text number the last mark still holds. Blank cells never get
            // here, so the starting kNoText makes the first text be told.
            if (cells[r] != lastText) {
                lastText = cells[r];
                mark = MarkOf(block.Text(lastText));
            }
            marksOnly = mark.kind != kNoMark;
            kinds |= mark.kind;
            if (mark.member)
                rows.push_back(static_cast<std::uint32_t>(r));
        }
        // Without this, an empty column with a header to the left of the items would be taken for
        // the item column.
        if (marksOnly && kinds == kNoMark)
            continue;  // nothing below the header
        // The kinds are single bits, so one bit set means one kind throughout. A column with both
        // 1 and yes gives 1 | 4 = 5, two bits, and is no set column.
        if (marksOnly && std::popcount(kinds) == 1) {
            kindOf[static_cast<std::size_t>(c)] = kinds;
            gapIn[static_cast<std::size_t>(c)] = gap;
            layout.setColumns.push_back(c);
            // Kept in step with setColumns: entry s of both is the same set. The rows are copied,
            // as the buffer serves the next column too.
            layout.memberRows.push_back(rows);
            crossesWithGaps |= kinds == kCross && gap;
        } else if (itemColumn < 0) {
            itemColumn = c;
        }
    }
    if (layout.setColumns.empty()) {
        fit.whyNot = "no column holds only membership marks below its header (1/0, TRUE/FALSE, yes/no, or x and blank)";
        return fit;
    }
    if (itemColumn < 0) {
        fit.whyNot = "no column holds the items: every column with a header holds membership marks";
        return fit;
    }
    if (detect && layout.setColumns.size() < 2) {
        fit.whyNot = "only " + ColumnName(layout.setColumns[0]) + " holds membership marks (a matrix has two or more)";
        return fit;
    }
    // One x column with a blank above its last x is enough to pass, and so is one column of
    // another kind.
    if (detect && !crossesWithGaps &&
        std::all_of(layout.setColumns.begin(), layout.setColumns.end(),
                    [&](int c) { return kindOf[static_cast<std::size_t>(c)] == kCross; })) {
        fit.whyNot = "its columns of x marks fill their rows from the top, as lists do";
        return fit;
    }
    layout.itemColumn = itemColumn;
    const std::span<const std::uint32_t> items = block.Column(itemColumn);
    const auto hasGap = [](std::span<const std::uint32_t> cells) {
        // Starts below the header; the min keeps the start from running past the end of an empty
        // column.
        return std::find(cells.begin() + std::min<std::size_t>(cells.size(), 1), cells.end(), CellBlock::kNoText) !=
               cells.end();
    };
    // A table whose item column and mark columns (but for x) run unbroken to
    // the same row marks every row: the common case, checked column by column.
    const bool rectangle = !hasGap(items) && std::all_of(layout.setColumns.begin(), layout.setColumns.end(), [&](int c) {
        // With items stored to 10 rows, a 1/0 column must be stored to 10 as well: at 9 the last
        // row has no mark, at 11 a mark has no item, and the rows are then checked one by one. An
        // x column may end sooner, since its blanks mean no member.
        const std::size_t marks = block.StoredRows(c);
        return kindOf[static_cast<std::size_t>(c)] == kCross ? marks <= items.size()
                                                              : marks == items.size() && !gapIn[static_cast<std::size_t>(c)];
    });
    const std::size_t end = RowsEnd(block);
    for (std::size_t r = 1; r < end; ++r) {
        const bool hasItem = r < items.size() && items[r] != CellBlock::kNoText;
        layout.items += hasItem;
        // Items are counted for every row in both searches; the checks below are needed only for a
        // detected table that is no unbroken rectangle.
        if (!detect || rectangle)
            continue;
        bool anyMark = false;
        int unmarked = -1;
        for (const int c : layout.setColumns) {
            // Any text here is a mark, since these columns were found to hold nothing else below
            // the header.
            const bool marked = block.TextIndex(static_cast<int>(r), c) != CellBlock::kNoText;
            anyMark |= marked;
            if (!marked && kindOf[static_cast<std::size_t>(c)] != kCross && unmarked < 0)
                unmarked = c;
        }
        if (!hasItem && !anyMark)
            continue;  // a blank line
        if (!hasItem) {
            fit.whyNot = RowName(r) + " has marks but no item in " + ColumnName(itemColumn);
            return fit;
        }
        // Lists of 1s and 0s end where they end; a matrix marks every row.
        if (unmarked >= 0) {
            fit.whyNot = ColumnName(unmarked) + " has no mark on " + RowName(r) + " (a matrix marks every row)";
            return fit;
        }
    }
    if (layout.items == 0) {
        fit.whyNot = "no row below the header holds an item";
        return fit;
    }
    fit.layout = std::move(layout);
    return fit;
}

// Builds each set's column while it checks, so a fit needs no second reading. Half a pair refuses
// the table in both searches; Detect adds the limits on the names and how often they repeat.
ShapeFit<PairsLayout> FindPairs(const CellBlock& block, MatchSwitches switches, ShapeSearch search)
{
    const bool detect = search == ShapeSearch::Detect;
    ShapeFit<PairsLayout> fit;
    const std::vector<int> used = TwoColumnsOfText(block, search, "pairs", "the item, then its set's name", fit.whyNot);
    if (!fit.whyNot.empty())
        return fit;
    PairsLayout layout;
    // An empty whyNot vouches for two columns at least.
    layout.itemColumn = used[0];
    layout.setColumn = used[1];
    constexpr std::size_t kMaxDetectedSets = 64;

    // Set names are matched as items are; they are short and repeat on
    // every row, so most rows find their set by its text's number (readers
    // keep such texts once), and that among the last few met.
    ItemKeyMaker makeKey(switches);
    // Both maps lead to a place in columns. This one goes by match key, so spellings that match
    // share a set; the other goes by text number and saves making the key again.
    absl::flat_hash_map<std::string, std::size_t> setOfKey;
    absl::flat_hash_map<std::uint32_t, std::size_t> setOfText;
    struct RecentSet {
        std::uint32_t text = CellBlock::kNoText;
        std::size_t set = 0;
    };
    // A text has one slot, its number modulo 64. Texts 5 and 69 both use slot 5 and push each
    // other out, which costs a lookup in setOfText but never gives a wrong set, as the slot's text
    // is compared first.
    std::array<RecentSet, 64> recentSets{};
    // Each set's column as it is built: its name's text, then its items.
    std::vector<std::vector<std::uint32_t>>& columns = layout.columns;
    const std::span<const std::uint32_t> items = block.Column(layout.itemColumn);
    const std::span<const std::uint32_t> sets = block.Column(layout.setColumn);
    // Either column may be the longer one; past its end a column reads as blank.
    const std::size_t end = std::max(items.size(), sets.size());
    for (std::size_t r = 1; r < end; ++r) {
        const std::uint32_t item = r < items.size() ? items[r] : CellBlock::kNoText;
        const std::uint32_t set = r < sets.size() ? sets[r] : CellBlock::kNoText;
        if (item == CellBlock::kNoText && set == CellBlock::kNoText)
            continue;
        if (set == CellBlock::kNoText || !IsSetHeader(block.Text(set))) {
            fit.whyNot = RowName(r) + " has an item but no set name";
            return fit;
        }
        if (item == CellBlock::kNoText) {
            fit.whyNot = RowName(r) + " has a set name but no item";
            return fit;
        }
        RecentSet& recent = recentSets[set % recentSets.size()];
        if (recent.text != set) {
            auto known = setOfText.find(set);
            if (known == setOfText.end()) {
                // columns.size() is the place the new set is about to get, which holds only
                // because a set added here is either appended below or ends the search. A known
                // key keeps its old place.
                const auto [it, added] = setOfKey.try_emplace(std::string(makeKey(block.Text(set))), columns.size());
                if (added) {
                    if (detect && IsNumber(block.Text(set))) {
                        fit.whyNot = ColumnName(layout.setColumn) + " holds numbers, not set names (\"" +
                                     std::string(TrimBlanks(block.Text(set))) + "\" on " + RowName(r) + ")";
                        return fit;
                    }
                    // Checked before the new column is added, so 64 names pass and the 65th ends
                    // the reading.
                    if (detect && columns.size() == kMaxDetectedSets) {
                        fit.whyNot = ColumnName(layout.setColumn) + " names more than " +
                                     std::to_string(kMaxDetectedSets) + " sets";
                        return fit;
                    }
                    // The first spelling met becomes the set's name in row 0.
                    columns.push_back({set});
                }
                // A second spelling of a known name is tied to the same set here, so its later
                // rows need no key.
                known = setOfText.emplace(set, it->second).first;
            }
            recent = RecentSet{set, known->second};
        }
        // An item paired twice with a set is put in twice; repeats are not dropped here.
        columns[recent.set].push_back(item);
        ++layout.pairs;
    }
    // Detect wants two rows per name on average: 10 names in 20 rows pass, in 19 they do not, as
    // 20 > 19. A forced table may name a single set.
    const std::size_t names = columns.size();
    if (layout.pairs == 0)
        fit.whyNot = "no row below the header holds a pair";
    else if (detect && names < 2)
        fit.whyNot = ColumnName(layout.setColumn) + " names only one set";
    // A list of words repeats few of them; the set names of pairs come back
    // on row after row.
    else if (detect && names * 2 > layout.pairs)
        fit.whyNot = ColumnName(layout.setColumn) + " names " + std::to_string(names) + " sets in " +
                     std::to_string(layout.pairs) + " rows: a list rather than the sets of pairs";
    if (fit.whyNot.empty())
        fit.layout = std::move(layout);
    return fit;
}

// The layout must be one FindMatrix returned for this block, with a set column at least. Set
// columns 2 and 4 give five columns, of which 0, 1 and 3 stay empty, so the items and attributes
// drop out while the sets keep their letters.
CellBlock MatrixToColumns(CellBlock block, MatrixLayout layout)
{
    std::vector<std::vector<std::uint32_t>> columns(
        static_cast<std::size_t>(*std::max_element(layout.setColumns.begin(), layout.setColumns.end()) + 1));
    const std::span<const std::uint32_t> items = block.Column(layout.itemColumn);
    for (std::size_t s = 0; s < layout.setColumns.size(); ++s) {
        const auto c = static_cast<std::size_t>(layout.setColumns[s]);
        // The member rows become the items in them, in place; a row without
        // an item (the matrix was asked for) holds none.
        std::vector<std::uint32_t>& members = layout.memberRows[s];
        // Writing never overtakes reading, as kept grows by one at most per row read. Member rows
        // {1, 3, 4} with no item on row 3 leave two items.
        std::size_t kept = 0;
        for (const std::uint32_t r : members)
            if (r < items.size() && items[r] != CellBlock::kNoText)
                members[kept++] = items[r];
        members.resize(kept);
        // The set's name goes in front only now, after the rows have been turned into items;
        // FindMatrix made sure row 0 holds one.
        members.insert(members.begin(), block.Column(static_cast<int>(c))[0]);
        columns[c] = std::move(members);
    }
    // The new columns hold text numbers of this block, so they go back into it rather than into a
    // new one.
    return std::move(block).WithColumns(std::move(columns));
}

// FindPairs has already built the columns, names first, so they are only handed over.
CellBlock PairsToColumns(CellBlock block, PairsLayout layout)
{
    return std::move(block).WithColumns(std::move(layout.columns));
}

}  // namespace quorv
