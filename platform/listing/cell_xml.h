// The XML of worksheet cells as the listing workbook writes them: text cells
// as inline strings in the text style, cut to what a cell holds, number
// cells and cell references; the text goes through the package's cell-text
// escape. Used by the listing writer (the first sheet, streamed) and the
// "Regions" sheet.
#pragma once

#include "platform/package/xml_escape.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorv::cell_xml {

// What a cell can hold: at most 32,767 characters; a longer text is cut.
inline constexpr std::size_t kMaxCellChars = 32767;

// The most bytes one text byte can become (a control character as _x001F_).
inline constexpr std::size_t kMaxEscapedPerByte = package::kMaxEscapedPerByte;
// The most bytes of markup around one cell's text, the reference included.
inline constexpr std::size_t kMaxCellMarkup = 96;

// How many bytes of the text fit in a cell: kMaxCellChars characters, never
// cut inside one. A byte that is not UTF-8 counts as the character that
// replaces it.
std::size_t FittingLength(std::string_view text);

// "A" for column 0, "XFD" for 16383. Writes up to 3 letters; returns how many.
std::size_t ColumnName(int column, char* out);

// Whether a reader keeps the text's outer blanks only with xml:space="preserve".
inline bool NeedsPreserve(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    return !text.empty() && (blank(text.front()) || blank(text.back()));
}

// A text cell at `ref` in style 1, the listing's "@" (text) format, holding
// what fits of `text` (escaped as cell text); an empty text leaves the cell
// blank but still in that style. `out` has room for MaxTextCellBytes(text).
char* TextCell(std::string_view ref, std::string_view text, char* out);

inline std::size_t MaxTextCellBytes(std::string_view text)
{
    const std::size_t fitting = text.size() < 4 * kMaxCellChars ? text.size() : 4 * kMaxCellChars;
    return kMaxCellMarkup + kMaxEscapedPerByte * fitting;
}

// The same, appended to a string.
void AppendTextCell(std::string& out, std::string_view ref, std::string_view text);
void AppendNumberCell(std::string& out, std::string_view ref, std::int64_t value);

// "B12" for row 11, column 1 (both from 0).
std::string CellRef(std::int64_t row, int column);

}  // namespace quorv::cell_xml
