// Reads the first sheet of a workbook (.xlsx, .xls, .ods, .csv/.tsv, told apart
// by content, not by extension) into a CellBlock. Used by the load and the
// command line. Nothing is changed anywhere when a file cannot be read.
#pragma once

#include "platform/workbook/cell_block.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace quorv {

struct WorkbookReadResult {
    std::optional<CellBlock> block;  // set on success
    std::string error;               // on failure: what is wrong, e.g. "not a workbook"
};

WorkbookReadResult ReadWorkbookFile(const std::string& path);
WorkbookReadResult ReadWorkbookBytes(std::span<const std::uint8_t> bytes);

}  // namespace quorv
