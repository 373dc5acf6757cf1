/*
 * Writes worksheet cells into a caller's buffer or onto the end of a string. TextCell does the
 * work for text: it cuts with FittingLength, then puts markup and escaped text at a moving write
 * pointer without checking bounds, so the buffer must be sized by MaxTextCellBytes. AppendTextCell
 * does that sizing for strings; number cells and references are built without escaping.
 */
#include "platform/listing/cell_xml.h"

#include "platform/package/xml_escape.h"

#include <charconv>
#include <cstring>

namespace quorv::cell_xml {

namespace {

char* Put(char* out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

}  // namespace

std::size_t FittingLength(std::string_view text)
{
    if (text.size() <= kMaxCellChars)
        return text.size();  // never more characters than bytes
    const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = begin + text.size();
    const unsigned char* p = begin;
    for (std::size_t chars = 0; p < end && chars < kMaxCellChars; ++chars) {
        std::uint32_t codePoint = 0;
        const std::size_t length = *p < 0x80 ? 1 : package::Utf8Sequence(p, end, codePoint);
        p += length > 0 ? length : 1;
    }
    return static_cast<std::size_t>(p - begin);
}

std::size_t ColumnName(int column, char* out)
{
    char reversed[3];
    std::size_t length = 0;
    // Letters have no zero digit, hence the n - 1. Column 27 starts as n = 28 and gives B, then n
    // = 1 gives A, which reversed reads AB.
    for (int n = column + 1; n > 0 && length < 3; n = (n - 1) / 26)
        reversed[length++] = static_cast<char>('A' + (n - 1) % 26);
    for (std::size_t i = 0; i < length; ++i)
        out[i] = reversed[length - 1 - i];
    return length;
}

char* TextCell(std::string_view ref, std::string_view text, char* out)
{
    // Cut first, as the cut may leave a blank at the end that NeedsPreserve has to see.
    text = text.substr(0, FittingLength(text));
    out = Put(out, "<c r=\"");
    out = Put(out, ref);
    if (text.empty())
        return Put(out, "\" s=\"1\"/>");  // as an empty string has always been written
    if (NeedsPreserve(text))
        out = Put(out, "\" s=\"1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">");
    else
        out = Put(out, "\" s=\"1\" t=\"inlineStr\"><is><t>");
    out = package::EscapeXml(text, out, package::XmlEscape::CellText);
    return Put(out, "</t></is></c>");
}

void AppendTextCell(std::string& out, std::string_view ref, std::string_view text)
{
    const std::size_t used = out.size();
    // Grown to the worst case, written in place, then shrunk to the bytes used.
    out.resize(used + MaxTextCellBytes(text));
    char* const end = TextCell(ref, text, out.data() + used);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

void AppendNumberCell(std::string& out, std::string_view ref, std::int64_t value)
{
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion always fits.
    char digits[24];
    const auto converted = std::to_chars(std::begin(digits), std::end(digits), value);
    out += "<c r=\"";
    out += ref;
    out += "\"><v>";
    out.append(digits, converted.ptr);
    out += "</v></c>";
}

std::string CellRef(std::int64_t row, int column)
{
    char letters[3];
    std::string ref(letters, ColumnName(column, letters));
    ref += std::to_string(row + 1);
    return ref;
}

}  // namespace quorv::cell_xml
