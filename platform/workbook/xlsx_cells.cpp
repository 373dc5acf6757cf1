#include "platform/workbook/xlsx_cells.h"

#include "platform/workbook/read_limits.h"
#include "platform/workbook/sheet_builder.h"
#include "platform/workbook/text_decoding.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace quorv::xlsx {

std::string DecodeEscapes(std::string text)
{
    std::size_t i = text.find("_x");
    if (i == std::string::npos)
        return text;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Decoded in place: an escape (seven bytes a unit) is longer than the
    // UTF-8 it stands for (at most three a unit), so what is written never
    // overtakes what is still to be read.
    std::size_t written = i;
    std::u16string units;
    std::string utf8;
    auto flush = [&] {
        if (units.empty())
            return;
        utf8.clear();
        AppendUtf16AsUtf8(utf8, units);
        units.clear();
        std::memcpy(text.data() + written, utf8.data(), utf8.size());
        written += utf8.size();
    };
    while (i < text.size()) {
        if (i + 7 <= text.size() && text[i] == '_' && text[i + 1] == 'x' && text[i + 6] == '_' &&
            hex(text[i + 2]) >= 0 && hex(text[i + 3]) >= 0 && hex(text[i + 4]) >= 0 && hex(text[i + 5]) >= 0) {
            units.push_back(static_cast<char16_t>(hex(text[i + 2]) << 12 | hex(text[i + 3]) << 8 |
                                                  hex(text[i + 4]) << 4 | hex(text[i + 5])));
            i += 7;
            continue;
        }
        flush();
        // Up to where the next escape may start, in one piece.
        const std::size_t next = std::min(text.find('_', i + 1), text.size());
        std::memmove(text.data() + written, text.data() + i, next - i);
        written += next - i;
        i = next;
    }
    flush();
    text.resize(written);
    return text;
}

RefStatus ParseCellReference(std::string_view ref, std::int64_t& row, std::int64_t& col)
{
    std::size_t i = 0;
    std::int64_t c = 0;
    std::int64_t r = 0;
    bool tooFar = false;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') {
        c = std::min<std::int64_t>(c * 26 + (ref[i] - 'A' + 1), limits::kMaxColumns + 1);
        tooFar |= c > limits::kMaxColumns;
        ++i;
    }
    const std::size_t letters = i;
    while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9') {
        r = std::min<std::int64_t>(r * 10 + (ref[i] - '0'), limits::kMaxRows + 1);
        tooFar |= r > limits::kMaxRows;
        ++i;
    }
    if (letters == 0 || i == letters || i != ref.size() || r == 0)
        return RefStatus::Bad;
    if (tooFar)
        return RefStatus::BeyondGrid;
    row = r - 1;
    col = c - 1;
    return RefStatus::Ok;
}

std::int64_t ParseIndex(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    std::int64_t value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : -1;
}

CellType TypeOf(std::optional<std::string_view> t)
{
    if (!t)
        return CellType::Number;
    if (t == "s")
        return CellType::SharedString;
    if (t == "inlineStr")
        return CellType::InlineString;
    if (t == "str")
        return CellType::FormulaString;
    if (t == "n")
        return CellType::Number;
    if (t == "b")
        return CellType::Boolean;
    if (t == "e")
        return CellType::Error;
    if (t == "d")
        return CellType::Date;
    return CellType::Unknown;
}

void AddValueCell(SheetBuilder& sheet, std::int64_t row, std::int64_t col, CellType type, std::string_view value,
                  std::int64_t style, const CellFormats& formats)
{
    std::optional<ValueText> text;
    switch (type) {
    case CellType::Number: {
        const FormatKind kind = formats.KindOf(style);
        if (kind == FormatKind::Number && ReadsAsWritten(value)) {
            sheet.AddText(row, col, value);
            return;
        }
        if (const std::optional<double> number = ParseNumber(value))
            text = FormattedText(*number, kind, formats.dates);
        break;
    }
    case CellType::Boolean:
        if (value == "1" || value == "true" || value == "0" || value == "false") {
            sheet.AddText(row, col, value == "1" || value == "true" ? kTrueText : kFalseText);
            return;
        }
        break;
    case CellType::Error:
        sheet.AddError(row, col);
        return;
    case CellType::Date:
        text = IsoDateText(value);
        break;
    default:
        break;
    }
    if (text)
        sheet.AddText(row, col, text->view());
    else
        sheet.AddValue(row, col);
}

}  // namespace quorv::xlsx
