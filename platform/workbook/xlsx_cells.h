// The pieces of the .xlsx cell grammar that both sheet readers share (the
// scanner and the general XML reader it falls back to): the _xHHHH_ escapes,
// cell references, shared-string indexes, cell types and what a cell that
// holds a value reads as.
#pragma once

#include "platform/workbook/xlsx_styles.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorv {
class SheetBuilder;
}

namespace quorv::xlsx {

// Office Open XML writes characters XML cannot hold as _xHHHH_ (and a
// literal "_x" as _x005F_x).
std::string DecodeEscapes(std::string text);

enum class RefStatus { Ok, Bad, BeyondGrid };
// "B12" -> 0-based row and column, within A1:XFD1048576.
RefStatus ParseCellReference(std::string_view ref, std::int64_t& row, std::int64_t& col);

// A non-negative decimal number (blanks and tabs around it allowed), or -1.
std::int64_t ParseIndex(std::string_view text);

// The t attribute: "s" a shared string, "inlineStr" an inline one, "str" a
// formula's text result; none or "n" a number (a date or time too, by its
// style), "b" a truth value, "e" an error value, "d" an ISO 8601 date;
// Unknown for any other.
enum class CellType { Number, SharedString, InlineString, FormulaString, Boolean, Error, Date, Unknown };
CellType TypeOf(std::optional<std::string_view> t);

// Adds a cell of a type that holds its value, given its <v> text and its
// style (the s attribute; absent: -1): the text the value reads as, an
// error value, or, for a value that cannot be read, a cell that is not text.
void AddValueCell(SheetBuilder& sheet, std::int64_t row, std::int64_t col, CellType type, std::string_view value,
                  std::int64_t style, const CellFormats& formats);

}  // namespace quorv::xlsx
