// Reader of Office Open XML workbooks (.xlsx, .xlsm): the first sheet in the
// workbook's own order, with shared strings, inline strings and string
// formula results as text. Used by ReadWorkbookBytes once the zip says .xlsx.
#pragma once

#include "platform/workbook/cell_block.h"

namespace quorv {

class ZipArchive;

// True when the archive holds an Office Open XML package.
bool LooksLikeXlsx(const ZipArchive& zip);

// Throws WorkbookError when the package or its sheet cannot be read.
CellBlock ReadXlsx(const ZipArchive& zip);

}  // namespace quorv
