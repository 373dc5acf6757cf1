// The line under the picture after a load: what was read when the file was
// not a plain book of lists, and how many error cells were skipped, in the
// window's language and digit grouping. The command line says the same in
// English (InputNoteText, SkippedErrorCellsNote).
#pragma once

#include "model/input_note.h"

#include <QString>

namespace quorv::ui {

// "Read as a membership matrix: 17 sets from columns C–S, 3,883 items";
// empty for none.
QString InputNoteLine(const InputNote& note);

// "Skipped 2 cells holding an error value (such as #N/A or #REF!)."; empty
// for none.
QString SkippedCellsLine(long long count);

// Both, one to a line; empty when there is nothing to say.
QString LoadNoteText(const InputNote& note, long long skippedErrorCells);

}  // namespace quorv::ui
