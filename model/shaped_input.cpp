/*
 * Turns the result of a workbook read into one shaped input, either a block of set columns or a
 * table of combination counts, with a note on how it was understood. ShapeRead passes on a
 * cancelled or failed read, takes gene sets and text lists as the read laid them out, and sends a
 * plain table to the shape asked for or, with none asked for, to detection. The block is moved
 * from step to step, so whatever is needed from it must be taken before it is handed on. The two
 * tally functions then choose their path by whether counts are present.
 */
#include "model/shaped_input.h"

#include "model/table_shapes.h"

namespace quorv {

namespace {

// Counts the columns whose row 0 cell passes IsSetHeader; a column without such a cell adds
// nothing.
int NamedSets(const CellBlock& block)
{
    int sets = 0;
    for (int c = 0; c < static_cast<int>(block.StoredColumns()); ++c) {
        const std::optional<std::string_view> header = block.at(0, c);
        sets += header && IsSetHeader(*header);
    }
    return sets;
}

InputReadResult Failed(const InputRequest& request, std::string error)
{
    InputReadResult result;
    result.error = std::move(error);
    // The first path asked for stands in for the failing one; ShapeRead replaces it when the read
    // says which file failed.
    result.path = request.paths.empty() ? std::string() : request.paths.front();
    return result;
}

InputReadResult Shaped(ShapedInput input)
{
    InputReadResult result;
    result.input = std::move(input);
    return result;
}

// Row 0 is marked as naming the sets only, so TallySets starts at row 1 and no set name is counted
// as an item.
ShapedInput NamedColumns(InputShape shape, CellBlock block, InputNote note)
{
    ShapedInput input;
    input.shape = shape;
    input.block = std::move(block);
    input.header = HeaderRow::NamesSet;
    input.note = std::move(note);
    return input;
}

// The note is filled before the layout is moved into MatrixToColumns; read afterwards, its column
// list could be empty.
ShapedInput AsMatrix(CellBlock block, MatrixLayout layout)
{
    InputNote note;
    note.kind = InputNoteKind::Matrix;
    note.sets = static_cast<long long>(layout.setColumns.size());
    note.setColumns = ColumnRuns(layout.setColumns);
    note.items = static_cast<long long>(layout.items);
    return NamedColumns(InputShape::Matrix, MatrixToColumns(std::move(block), std::move(layout)), std::move(note));
}

ShapedInput AsPairs(CellBlock block, PairsLayout layout)
{
    InputNote note;
    note.kind = InputNoteKind::Pairs;
    note.sets = static_cast<long long>(layout.columns.size());
    note.setColumns = ColumnLetter(layout.setColumn);
    note.itemColumn = ColumnLetter(layout.itemColumn);
    note.pairs = static_cast<long long>(layout.pairs);
    return NamedColumns(InputShape::Pairs, PairsToColumns(std::move(block), std::move(layout)), std::move(note));
}

// Leaves the block unfilled, as the tallies work from the counts alone. The counts are moved in
// last because the note reads their sizes first.
ShapedInput AsCounts(CombinationCounts counts)
{
    ShapedInput input;
    input.shape = InputShape::Counts;
    input.header = HeaderRow::NamesSet;
    if (counts.tooManySets) {
        input.note.kind = InputNoteKind::TooManyCounts;
        // The limit, not the number of sets found in the table.
        input.note.sets = kMaxCombinationSets;
    } else {
        input.note.kind = InputNoteKind::Counts;
        input.note.sets = static_cast<long long>(counts.sets.size());
        input.note.combinations = static_cast<long long>(counts.combinations.size());
        input.note.items = counts.items;
    }
    input.counts = std::move(counts);
    return input;
}

// A table whose shape was asked for.
InputReadResult ShapeAsAsked(CellBlock block, const InputRequest& request, InputShape shape, MatchSwitches switches)
{
    switch (shape) {
    case InputShape::Columns: {
        ShapedInput input;
        input.block = std::move(block);
        // The caller's choice about row 0 takes effect only for plain columns; the other shapes
        // set NamesSet themselves.
        input.header = request.header;
        return Shaped(std::move(input));
    }
    case InputShape::Matrix: {
        // A forced search that finds no layout ends in an error carrying its reason, where
        // detection would go on to the next shape. The block is moved only once a layout is found.
        ShapeFit<MatrixLayout> fit = FindMatrix(block, ShapeSearch::Forced);
        if (!fit.layout)
            return Failed(request, "it is not a membership matrix: " + fit.whyNot);
        return Shaped(AsMatrix(std::move(block), std::move(*fit.layout)));
    }
    case InputShape::Pairs: {
        ShapeFit<PairsLayout> fit = FindPairs(block, switches, ShapeSearch::Forced);
        if (!fit.layout)
            return Failed(request, "it is not a table of item\u2013set pairs: " + fit.whyNot);
        return Shaped(AsPairs(std::move(block), std::move(*fit.layout)));
    }
    case InputShape::Counts: {
        ShapeFit<CombinationCounts> fit = FindCombinationCounts(block, switches, ShapeSearch::Forced);
        if (!fit.layout)
            return Failed(request, "it is not a table of combination counts: " + fit.whyNot);
        return Shaped(AsCounts(std::move(*fit.layout)));
    }
    case InputShape::Gmt:
    case InputShape::Lists:
        break;
    }
    // Gene sets and text lists are told apart by the read, not in a table.
    return Failed(request, "it was read as a table, not as " + std::string(InputShapeName(shape)));
}

// A table whose shape is to be told: the shapes no book of lists looks
// like, else columns.
InputReadResult ShapeAsFound(CellBlock block, const InputRequest& request, MatchSwitches switches)
{
    // The first shape that fits wins, so the order matters: a table that would pass both as counts
    // and as pairs is taken as counts. Each search only looks at the block, which leaves it whole
    // for the next one and for the fallback to columns.
    ShapeFit<CombinationCounts> counts = FindCombinationCounts(block, switches, ShapeSearch::Detect);
    if (counts.layout)
        return Shaped(AsCounts(std::move(*counts.layout)));
    ShapeFit<MatrixLayout> matrix = FindMatrix(block, ShapeSearch::Detect);
    if (matrix.layout)
        return Shaped(AsMatrix(std::move(block), std::move(*matrix.layout)));
    ShapeFit<PairsLayout> pairs = FindPairs(block, switches, ShapeSearch::Detect);
    if (pairs.layout)
        return Shaped(AsPairs(std::move(block), std::move(*pairs.layout)));
    return ShapeAsAsked(std::move(block), request, InputShape::Columns, switches);
}

}  // namespace

TextReading TextReadingFor(const std::optional<InputShape>& shape)
{
    if (!shape)
        return TextReading::Detect;
    return *shape == InputShape::Gmt ? TextReading::GeneSets : TextReading::Table;
}

InputReadResult ShapeRead(WorkbookReadResult read, const InputRequest& request, MatchSwitches switches)
{
    // Tested before the block, so that a cancelled read that has none is not reported as a
    // failure.
    if (read.cancelled) {
        InputReadResult result;
        result.cancelled = true;
        return result;
    }
    if (!read.block) {
        InputReadResult result = Failed(request, read.error);
        if (!read.failedPath.empty())
            result.path = read.failedPath;
        return result;
    }
    // A reference into the read result: moving from it empties the block held there, so each path
    // below may hand it on only once.
    CellBlock& block = *read.block;
    // A note of gene sets or text lists: how many sets the read named.
    const auto named = [&block](InputNoteKind kind) {
        InputNote note;
        note.kind = kind;
        note.sets = NamedSets(block);
        return note;
    };
    try {
        switch (read.layout) {
        case ReadLayout::TextLists: {
            // Made in a statement of its own, because the order in which arguments are evaluated
            // is not fixed: inside the call, the block could be moved away before its sets are
            // counted.
            InputNote note = named(InputNoteKind::Lists);
            return Shaped(NamedColumns(InputShape::Lists, std::move(block), std::move(note)));
        }
        case ReadLayout::Gmt: {
            InputNote note = named(InputNoteKind::Gmt);
            return Shaped(NamedColumns(InputShape::Gmt, std::move(block), std::move(note)));
        }
        case ReadLayout::Gmx: {
            InputNote note = named(InputNoteKind::Gmx);
            // Shares the Gmt shape; only the note's kind keeps the two layouts apart.
            return Shaped(NamedColumns(InputShape::Gmt, std::move(block), std::move(note)));
        }
        case ReadLayout::Table:
            break;
        }
        // Reached only for a plain table, so a shape asked for does not override gene sets or text
        // lists the read has already recognised.
        if (request.shape)
            return ShapeAsAsked(std::move(block), request, *request.shape, switches);
        return ShapeAsFound(std::move(block), request, switches);
    } catch (const std::bad_alloc&) {
        return Failed(request, "not enough memory to read the workbook");
    }
}

TallyResult TallyShapedInput(const ShapedInput& input, MatchSwitches switches, ReadProgress* progress)
{
    // With counts present the block, switches and progress go unused; the switches were already
    // given to FindCombinationCounts when the table was shaped.
    if (input.counts)
        return TallyCounts(*input.counts);
    return TallySets(input.block, switches, progress, input.header);
}

CombinationTally TallyShapedCombinations(const ShapedInput& input, MatchSwitches switches, ReadProgress* progress)
{
    // The same choice as in TallyShapedInput; keep the two in step, or the views would tally one
    // input differently.
    if (input.counts)
        return CombineCounts(*input.counts);
    return TallyCombinations(input.block, switches, progress, input.header);
}

}  // namespace quorv
