// The pieces of the .xlsx cell grammar that both sheet readers share (the
// scanner and the general XML reader it falls back to): the _xHHHH_ escapes,
// cell references, shared-string indexes and cell types.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorv::xlsx {

// Office Open XML writes characters XML cannot hold as _xHHHH_ (and a
// literal "_x" as _x005F_x).
std::string DecodeEscapes(std::string text);

enum class RefStatus { Ok, Bad, BeyondGrid };
// "B12" -> 0-based row and column, within A1:XFD1048576.
RefStatus ParseCellReference(std::string_view ref, std::int64_t& row, std::int64_t& col);

// A non-negative decimal number (blanks and tabs around it allowed), or -1.
std::int64_t ParseIndex(std::string_view text);

enum class CellType { Number, SharedString, InlineString, FormulaString };
// Numbers, dates, booleans and errors all read as Number: not text.
CellType TypeOf(std::optional<std::string_view> t);

}  // namespace quorv::xlsx
