// Reader of delimited text (.csv, .tsv): the delimiter is found from the first
// line (tab, comma or semicolon), fields are quoted as in RFC 4180, and every
// non-empty field is text. Used by ReadWorkbookBytes for anything not binary.
// A text file has no sheet's row limit: its length is bounded by memory.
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

// How the fields of a line are told apart.
struct TextDialect {
    char delimiter = 0;  // 0: the one DetectDelimiter finds
    bool quotes = true;  // RFC 4180 quoting; formats without it (gene sets) keep quotes as text
};

// The widest line a text file may have, in fields: a sheet's columns.
inline constexpr std::int64_t kMaxTextFields = 16384;

// A quote that is never closed is refused rather than taking the rest of the
// file as one field, which would quietly yield a wrong set.
// `progress` follows the bytes read and can stop the read.
CellBlock ReadCsv(std::span<const std::uint8_t> bytes, ReadProgress* progress = nullptr, TextDialect dialect = {});

// The same from text already decoded to UTF-8; progress counts towards
// `progressBytes` (the file's size) as the text is read.
CellBlock ReadDelimitedText(std::string_view text, TextDialect dialect, ReadProgress* progress = nullptr,
                            std::int64_t progressBytes = 0);

}  // namespace quorv
