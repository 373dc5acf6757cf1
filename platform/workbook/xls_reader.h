// Reader of legacy binary workbooks (.xls, BIFF5/BIFF8) through FreeXL: the
// first worksheet, text cells as text and every other value as not text.
// Used by ReadWorkbookFile/Bytes when the file is an OLE2 compound file.
#pragma once

#include "platform/workbook/cell_block.h"

#include <cstdint>
#include <span>
#include <string>

namespace quorv {

// FreeXL reads from a path only. Throws WorkbookError when it cannot.
CellBlock ReadXlsFile(const std::string& path, std::span<const std::uint8_t> bytes);

// The same for bytes in memory (copied to a private temporary file).
CellBlock ReadXlsBytes(std::span<const std::uint8_t> bytes);

// True when the bytes start with the compound-file signature.
bool IsCompoundFile(std::span<const std::uint8_t> bytes);

}  // namespace quorv
