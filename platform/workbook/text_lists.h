// Plain text lists read together: each file one set, one item per line,
// named by the file's name without its folder and extension. Read into the
// columns shape: row 0 names each set (column j is file j), its items
// follow. Used by ReadTextListFiles (workbook_reader.h).
#pragma once

#include "platform/workbook/cell_block.h"
#include "base/progress.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quorv {

struct TextList {
    std::string name;                   // the set's name
    std::span<const std::uint8_t> bytes;  // the file's bytes, in any encoding the CSV reader takes
};

// Every line that is not blank is an item, as it stands; a list that is not
// text (it holds NUL bytes and no UTF-16 mark) throws WorkbookError naming
// it. `progress` counts the bytes of all the lists.
CellBlock ReadTextLists(std::span<const TextList> lists, ReadProgress* progress = nullptr);

// "data/genes.up.txt" -> "genes.up": the file's name without its folder and
// its last extension (a name that would be left blank stays whole).
std::string ListName(std::string_view path);

}  // namespace quorv
