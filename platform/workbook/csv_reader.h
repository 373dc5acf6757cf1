// Reader of delimited text (.csv, .tsv): the delimiter is found from the first
// line (tab, comma or semicolon), fields are quoted as in RFC 4180, and every
// non-empty field is text. Used by ReadWorkbookBytes for anything not binary.
#pragma once

#include "base/progress.h"
#include "platform/workbook/cell_block.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace quorv {

// The delimiter the first line suggests: the most frequent of tab, comma and
// semicolon outside quotes (ties in that order); comma when there is none.
char DetectDelimiter(std::string_view text);

// A quote that is never closed is refused rather than taking the rest of the
// file as one field, which would quietly yield a wrong set.
// `progress` follows the bytes read and can stop the read.
CellBlock ReadCsv(std::span<const std::uint8_t> bytes, ReadProgress* progress = nullptr);

}  // namespace quorv
