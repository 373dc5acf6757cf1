// Reader of binary workbooks (.xls, BIFF8, Excel 97 and later): the first
// sheet, text cells (shared strings, inline strings, text results of
// formulas) as text, and numbers, dates, times and truth values (cached
// formula results too) as the text they read as (value_text.h). Used by
// ReadWorkbookFile/Bytes when the file is an OLE2 compound file.
#pragma once

#include "platform/workbook/cell_block.h"

#include <cstdint>
#include <span>

namespace quorv {

// The compound file's Workbook stream. Throws WorkbookError when it cannot.
CellBlock ReadXls(std::span<const std::uint8_t> bytes);

// The records of a Workbook stream already taken out of its container; the
// tests and the fuzz target reach the record layer through it.
CellBlock ReadXlsWorkbookStream(std::span<const std::uint8_t> stream);

// True when the bytes start with the compound-file signature.
bool IsCompoundFile(std::span<const std::uint8_t> bytes);

// True when the bytes start with the record that opens a workbook stream, as
// the bare BIFF2-4 files saved before the compound file do. Such bytes go to
// ReadXlsWorkbookStream, which names their format.
bool IsBareWorkbookStream(std::span<const std::uint8_t> bytes);

}  // namespace quorv
