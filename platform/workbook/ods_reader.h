// Reader of OpenDocument spreadsheets (.ods): the first table of content.xml,
// repeated rows and columns expanded only as far as the last used cell.
// Used by ReadWorkbookBytes once the zip's mimetype says .ods.
#pragma once

#include "base/progress.h"
#include "platform/workbook/cell_block.h"

namespace quorv {

class ZipArchive;

// True when the archive's mimetype member names an OpenDocument spreadsheet.
bool LooksLikeOds(const ZipArchive& zip);

// Throws WorkbookError when content.xml cannot be read. content.xml is read
// as it is inflated; `progress` follows it and can stop the read.
CellBlock ReadOds(const ZipArchive& zip, ReadProgress* progress = nullptr);

// The two ways ReadOds reads content.xml, for the tests that hold them side
// by side: the general XML reader, and the scanner, which throws ScanRefused
// for what it leaves to the reader.
CellBlock ReadOdsReference(const ZipArchive& zip, ReadProgress* progress = nullptr);
CellBlock ReadOdsScanned(const ZipArchive& zip, ReadProgress* progress = nullptr);

}  // namespace quorv
