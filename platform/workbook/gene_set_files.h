// Gene set files as enrichment tools write them: .gmt, one set per line (its
// name, a description, then its items, tab-separated), and .gmx, one set per
// column (its name in row 1, a description in row 2, its items below). Both
// are read into the columns shape: row 0 names each set, its items follow,
// the descriptions are left out. Neither has quoting. Used by the workbook
// reader, which picks them by extension or by content.
#pragma once

#include "platform/workbook/cell_block.h"
#include "base/progress.h"

#include <cstdint>
#include <string_view>

namespace quorv {

// The content alone says GMT or GMX when every description is "na" or a
// link that names its set, as MSigDB writes them: a table of lists never
// has that, so these never take one for gene sets. A file named .gmt or
// .gmx needs no such sign.
bool LooksLikeGmt(std::string_view text);
bool LooksLikeGmx(std::string_view text);

// Both throw WorkbookError saying what does not fit (a line without a tab,
// a set without a name). `progress` counts towards `progressBytes`.
CellBlock ReadGmt(std::string_view text, ReadProgress* progress = nullptr, std::int64_t progressBytes = 0);
CellBlock ReadGmx(std::string_view text, ReadProgress* progress = nullptr, std::int64_t progressBytes = 0);

}  // namespace quorv
