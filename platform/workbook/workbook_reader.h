// Reads the first sheet of a workbook (.xlsx, .xls, .ods, .csv/.tsv, told apart
// by content, not by extension) into a CellBlock, or gene set files (.gmt,
// .gmx) and plain text lists into the columns shape. Used by the load and the
// command line. Nothing is changed anywhere when a file cannot be read.
#pragma once

#include "base/progress.h"
#include "platform/workbook/cell_block.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quorv {

// How a text file is read.
enum class TextReading {
    Detect,    // gene sets when named .gmt or .gmx or when their content says so, else a table
    Table,     // delimited text, whatever it looks like
    GeneSets,  // GMX when named so or when its content says so, else GMT
};

// What a read gave: a sheet or table whose sets are still to be found (in
// columns, or in another layout), or sets already in columns with their
// names in row 0 and their items below.
enum class ReadLayout { Table, Gmt, Gmx, TextLists };

struct WorkbookReadResult {
    std::optional<CellBlock> block;  // set on success
    std::string error;               // on failure: what is wrong, e.g. "not a workbook"
    bool cancelled = false;          // the read was stopped through its ReadProgress (no block, no error)
    ReadLayout layout = ReadLayout::Table;
    std::string failedPath{};  // ReadTextListFiles: the list that could not be read
};

// `progress`, when given, is updated as the read goes and can stop it. A
// text file is read whatever its size (memory bounds it); the other formats
// keep limits that make hostile files cheap to refuse (read_limits.h).
WorkbookReadResult ReadWorkbookFile(const std::string& path, ReadProgress* progress = nullptr,
                                    TextReading text = TextReading::Detect);
// Without a file name, gene sets are known by content alone.
WorkbookReadResult ReadWorkbookBytes(std::span<const std::uint8_t> bytes, ReadProgress* progress = nullptr,
                                     TextReading text = TextReading::Detect);

// Text lists, one set per file (text_lists.h), in the order given.
WorkbookReadResult ReadTextListFiles(const std::vector<std::string>& paths, ReadProgress* progress = nullptr);

}  // namespace quorv
