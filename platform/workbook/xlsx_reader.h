// Reader of Office Open XML workbooks (.xlsx, .xlsm): the first sheet in the
// workbook's own order, with shared strings, inline strings and string
// formula results as text, and numbers, dates, times and truth values as
// the text they read as (value_text.h). Used by ReadWorkbookBytes once the
// zip says .xlsx.
#pragma once

#include "base/progress.h"
#include "platform/workbook/cell_block.h"
#include "platform/workbook/value_text.h"

#include <string>

namespace quorv {

class ZipArchive;

// True when the archive holds an Office Open XML package.
bool LooksLikeXlsx(const ZipArchive& zip);

// Throws WorkbookError when the package or its sheet cannot be read.
// The shared strings and the sheet are read as they are inflated; `progress`
// follows them and can stop the read.
CellBlock ReadXlsx(const ZipArchive& zip, ReadProgress* progress = nullptr);

// Where the first sheet, the shared strings and the styles lie in a package,
// and its date system.
struct XlsxSheetParts {
    std::string sheet;
    std::string sharedStrings;  // empty when there are none
    std::string styles;         // empty when there are none
    DateSystem dates = DateSystem::From1900;
};

// ReadXlsx reads the sheet and shared strings with a scanner made for them
// and, when the scanner refuses (ScanRefused) or fails, again with the general
// XML reader. Each on its own, for the tests that hold one against the other;
// given the parts, without looking them up in the package (which then needs
// no other part).
CellBlock ReadXlsxScanned(const ZipArchive& zip, ReadProgress* progress = nullptr);
CellBlock ReadXlsxReference(const ZipArchive& zip, ReadProgress* progress = nullptr);
CellBlock ReadXlsxScanned(const ZipArchive& zip, const XlsxSheetParts& parts);
CellBlock ReadXlsxReference(const ZipArchive& zip, const XlsxSheetParts& parts);

}  // namespace quorv
