// The load's first steps for every shape a file may hold its sets in: read
// the file (or several text lists), tell its shape from its content unless
// one is asked for, and bring it into the columns shape the tallies read, or
// into combination counts. Says in one line what was read when it is not a
// plain book of lists. The session (session.h) reads every load through it.
#pragma once

#include "model/combination_counts.h"
#include "model/combination_tally.h"
#include "model/input_note.h"
#include "model/input_shape.h"
#include "model/item_key.h"
#include "model/set_tally.h"
#include "platform/workbook/cell_block.h"
#include "base/progress.h"
#include "platform/workbook/workbook_reader.h"

#include <optional>
#include <string>
#include <vector>

namespace quorv {

struct InputRequest {
    std::vector<std::string> paths;        // one file, or several text lists (one set each)
    std::optional<InputShape> shape;       // none: told from the content
    HeaderRow header = HeaderRow::IsItem;  // the columns shape's row 1 (the names row); the other shapes name their sets apart
};

struct ShapedInput {
    InputShape shape = InputShape::Columns;
    // Every shape but counts: the sets in columns, row 0 naming them.
    CellBlock block;
    HeaderRow header = HeaderRow::IsItem;  // NamesSet for every shape but plain columns, where the request says
    std::optional<CombinationCounts> counts;  // the counts shape
    // What was read ("Read as a membership matrix: 17 sets from columns
    // C–S, 3,883 items", InputNoteText); none for the columns shape.
    InputNote note;
};

struct InputReadResult {
    std::optional<ShapedInput> input;  // on success
    std::string error;                 // why not: the reader's reason, or why the file fits no asked shape
    std::string path;                  // the file the error is about
    bool cancelled = false;            // stopped through the progress: no input, no error
};

// Reads and shapes. Several paths, or the lists shape, read text lists;
// the gmt shape reads gene set files; any other shape reads a table. A
// forced shape that does not fit is an error naming what was tried and why
// it failed; a detected shape is taken only where no book of lists could
// look the same (table_shapes.h), else the file is read as columns.
InputReadResult ReadShapedInput(const InputRequest& request, MatchSwitches switches, ReadProgress* progress = nullptr);

// The same from a read already made of request.paths.
InputReadResult ShapeRead(WorkbookReadResult read, const InputRequest& request, MatchSwitches switches);

// How ReadShapedInput reads the file for a request's shape.
TextReading TextReadingFor(const std::optional<InputShape>& shape);

// The tallies of a shaped input: of its cells (TallySets, TallyCombinations)
// or of its counts (TallyCounts, CombineCounts, whose items are not known).
TallyResult TallyShapedInput(const ShapedInput& input, MatchSwitches switches, ReadProgress* progress = nullptr);
CombinationTally TallyShapedCombinations(const ShapedInput& input, MatchSwitches switches,
                                         ReadProgress* progress = nullptr);

}  // namespace quorv
