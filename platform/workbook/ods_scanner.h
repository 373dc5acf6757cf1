// The fast path of the .ods reader: the first table of content.xml read by
// the markup scanner, to the very block the general reader makes (rows and
// cells with their repeat counts, paragraphs, spans, spaces, tabs and line
// breaks; annotations and drawings skipped). Used by ReadOds, which falls
// back to the general reader on any refusal.
#pragma once

#include "platform/workbook/markup_scanner.h"

namespace quorv {

class MemberStream;
class SheetBuilder;

// Throws ScanRefused for what it leaves to the general reader, and
// WorkbookError where the sheet passes a limit.
void ScanOdsContent(MemberStream& stream, SheetBuilder& sheet);

}  // namespace quorv
