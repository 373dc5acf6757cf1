// The handlers that read the two large parts of an .xlsx, the sheet and the
// shared strings, on the markup scanner: only the cell grammar (c, v, is, t,
// si, r, rPh; attributes r, t and s). Used by ReadXlsx, which falls back to the
// general reader on any refusal.
#pragma once

#include "platform/workbook/markup_scanner.h"
#include "platform/workbook/xlsx_styles.h"

#include <cstdint>

namespace quorv {

class MemberStream;
class SheetBuilder;

// The shared strings, kept by the builder as its texts in order.
void ScanSharedStrings(MemberStream& stream, SheetBuilder& sheet);
// The sheet's cells; a shared-string cell gets text number `index`, which
// must be below `sharedCount`; a number reads as its style's format says.
void ScanSheet(MemberStream& stream, std::uint32_t sharedCount, const xlsx::CellFormats& formats, SheetBuilder& sheet);

}  // namespace quorv
