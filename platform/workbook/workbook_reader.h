// Reads the first sheet of a workbook (.xlsx, .xls, .ods, .csv/.tsv, told apart
// by content, not by extension) into a CellBlock. Used by the load and the
// command line. Nothing is changed anywhere when a file cannot be read.
#pragma once

#include "base/progress.h"
#include "platform/workbook/cell_block.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace quorv {

struct WorkbookReadResult {
    std::optional<CellBlock> block;  // set on success
    std::string error;               // on failure: what is wrong, e.g. "not a workbook"
    bool cancelled = false;          // the read was stopped through its ReadProgress (no block, no error)
};

// `progress`, when given, is updated as the read goes and can stop it.
WorkbookReadResult ReadWorkbookFile(const std::string& path, ReadProgress* progress = nullptr);
WorkbookReadResult ReadWorkbookBytes(std::span<const std::uint8_t> bytes, ReadProgress* progress = nullptr);

}  // namespace quorv
