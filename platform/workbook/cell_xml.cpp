/*
 * Writes spreadsheet cells as XML, either into a caller's buffer or onto the end of a string.
 * TextCell cuts the text with FittingLength and passes it to EscapeText, and both walk UTF-8
 * through Utf8Sequence, so they agree on what one character is. The pointer functions return the
 * new end of the output and check no bounds: the caller provides the room, as AppendTextCell does.
 * Number cells skip escaping, since their digits come from std::to_chars.
 */
#include "platform/workbook/cell_xml.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace quorv::cell_xml {

namespace {

// Bytes that EscapeText looks at; every other byte is copied as it is.
constexpr std::array<bool, 256> kSpecial = [] {
    // Tab and line feed are copied as they are; a carriage return is marked and so gets escaped.
    std::array<bool, 256> special{};
    for (int c = 0; c < 0x20; ++c)
        special[static_cast<std::size_t>(c)] = c != '\t' && c != '\n';
    for (const char c : {'&', '<', '>', '_'})
        special[static_cast<unsigned char>(c)] = true;
    // Every byte of a multi-byte character is marked, so that the sequence is checked before it is
    // copied.
    for (int c = 0x80; c < 0x100; ++c)
        special[static_cast<std::size_t>(c)] = true;
    return special;
}();

// N counts the literal's closing null, which is not copied.
template <std::size_t N>
char* Put(char* out, const char (&literal)[N])
{
    std::memcpy(out, literal, N - 1);
    return out + N - 1;
}

char* Put(char* out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// _xHHHH_, the form spreadsheet writers give characters XML cannot carry.
char* Escape(char* out, std::uint32_t unit)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    out = Put(out, "_x");
    // Four digits, highest first: 0x0D becomes _x000D_.
    for (int shift = 12; shift >= 0; shift -= 4)
        *out++ = kHex[(unit >> shift) & 0xF];
    *out++ = '_';
    return out;
}

bool IsHex(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether what is written for the text at `p` starts with an underscore:
// an underscore, or a character written as an escape.
bool WrittenWithUnderscore(const unsigned char* p, const unsigned char* end)
{
    // EF BF BE and EF BF BF are U+FFFE and U+FFFF, which EscapeText writes as escapes. Keep this
    // test in step with the cases there, or LooksEscaped misses an underscore that appears only in
    // the output.
    return *p == '_' || (*p < 0x20 && *p != '\t' && *p != '\n') ||
           (end - p >= 3 && p[0] == 0xEF && p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF));
}

// Whether the text at `p` (an underscore) would read as an escape once
// written: _xHHHH followed by an underscore of its own or of an escape.
bool LooksEscaped(const unsigned char* p, const unsigned char* end)
{
    // The length test comes first, as it covers the reads up to p[6].
    return end - p >= 7 && p[1] == 'x' && IsHex(p[2]) && IsHex(p[3]) && IsHex(p[4]) && IsHex(p[5]) &&
           WrittenWithUnderscore(p + 6, end);
}

bool InRange(unsigned char c, unsigned char low, unsigned char high)
{
    return c >= low && c <= high;
}

// The length of the well-formed UTF-8 sequence at `p` (a byte >= 0x80) and
// its code point, or 0 when the bytes are not UTF-8.
std::size_t Utf8Sequence(const unsigned char* p, const unsigned char* end, std::uint32_t& codePoint)
{
    const unsigned char lead = p[0];
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;  // the allowed range of the second byte
    // Leads C0 and C1 could only begin overlong forms, so the range starts at C2.
    if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        length = 3;
        codePoint = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (InRange(lead, 0xF0, 0xF4)) {
        length = 4;
        codePoint = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    // The length is tested before p[1] is read, so a sequence cut off by the end of the text
    // yields 0.
    if (static_cast<std::size_t>(end - p) < length || !InRange(p[1], low, high))
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!InRange(p[i], 0x80, 0xBF))
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC. The code
        // point counts only when the returned length is not 0.
        codePoint = codePoint << 6 | (p[i] & 0x3F);
    }
    return length;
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
        const std::size_t length = *p < 0x80 ? 1 : Utf8Sequence(p, end, codePoint);
        // A stray byte counts as one character, because EscapeText writes one U+FFFD for it.
        p += length > 0 ? length : 1;
    }
    return static_cast<std::size_t>(p - begin);
}

// Letters for a zero-based column, without a closing null; `out` needs room for three. There is no
// zero digit, hence the n - 1: column 25 gives Z, 26 gives AA, 701 gives ZZ and 702 gives AAA. The
// digits come out last first and are then turned round.
std::size_t ColumnName(int column, char* out)
{
    char reversed[3];
    std::size_t length = 0;
    for (int n = column + 1; n > 0 && length < 3; n = (n - 1) / 26)
        reversed[length++] = static_cast<char>('A' + (n - 1) % 26);
    for (std::size_t i = 0; i < length; ++i)
        out[i] = reversed[length - 1 - i];
    return length;
}

// Copies runs of plain bytes in one go and handles each marked byte or sequence singly. The output
// can reach seven bytes for one input byte, as when a control character becomes _xHHHH_, so `out`
// must have room for that.
char* EscapeText(std::string_view text, char* out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p < end) {
        const unsigned char* const run = p;
        while (p < end && !kSpecial[*p])
            ++p;
        std::memcpy(out, run, static_cast<std::size_t>(p - run));
        out += p - run;
        if (p == end)
            break;
        if (*p >= 0x80) {
            std::uint32_t codePoint = 0;
            const std::size_t length = Utf8Sequence(p, end, codePoint);
            if (length == 0) {
                out = Put(out, "\xEF\xBF\xBD");  // U+FFFD in place of the stray byte
                // Only one byte is skipped, so a valid character right after it is still kept.
                ++p;
            } else if (codePoint == 0xFFFE || codePoint == 0xFFFF) {
                out = Escape(out, codePoint);
                p += length;
            } else {
                out = Put(out, std::string_view(reinterpret_cast<const char*>(p), length));
                p += length;
            }
            continue;
        }
        switch (*p) {
        case '&': out = Put(out, "&amp;"); break;
        case '<': out = Put(out, "&lt;"); break;
        case '>': out = Put(out, "&gt;"); break;
        case '_':
            // Only the underscore is escaped: the literal text _x0041_ is written as
            // _x005F_x0041_, which reads back as _x0041_ and not as A.
            if (LooksEscaped(p, end))
                out = Escape(out, '_');
            else
                *out++ = '_';
            break;
        default: out = Escape(out, *p); break;  // a control character
        }
        ++p;
    }
    return out;
}

char* TextCell(std::string_view ref, std::string_view text, char* out)
{
    // Cut before escaping: the limit counts the characters of the text, not the longer escaped
    // form.
    text = text.substr(0, FittingLength(text));
    out = Put(out, "<c r=\"");
    out = Put(out, ref);
    if (text.empty())
        return Put(out, "\" s=\"1\"/>");  // as an empty string has always been written
    if (NeedsPreserve(text))
        out = Put(out, "\" s=\"1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">");
    else
        out = Put(out, "\" s=\"1\" t=\"inlineStr\"><is><t>");
    out = EscapeText(text, out);
    return Put(out, "</t></is></c>");
}

void AppendTextCell(std::string& out, std::string_view ref, std::string_view text)
{
    const std::size_t used = out.size();
    // Grown to the upper bound first, then trimmed to what was written. The resize may move the
    // buffer, so data() is taken after it, and neither `ref` nor `text` may point into `out`.
    out.resize(used + MaxTextCellBytes(text));
    char* const end = TextCell(ref, text, out.data() + used);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

namespace {

void AppendValueCell(std::string& out, std::string_view ref, std::string_view digits)
{
    out += "<c r=\"";
    out += ref;
    out += "\"><v>";
    out += digits;
    out += "</v></c>";
}

}  // namespace

void AppendNumberCell(std::string& out, std::string_view ref, std::int64_t value)
{
    // The longest value, the lowest int64, takes 20 characters, so the conversion cannot run out
    // of room.
    char digits[24];
    const auto converted = std::to_chars(std::begin(digits), std::end(digits), value);
    AppendValueCell(out, ref, std::string_view(digits, static_cast<std::size_t>(converted.ptr - digits)));
}

void AppendFractionCell(std::string& out, std::string_view ref, double value)
{
    // Infinity and NaN have no number form in a cell, so nothing is appended and the cell stays
    // absent.
    if (!std::isfinite(value))
        return;
    char digits[32];
    // Gives the shortest digits that read back as the same double, with a point as decimal sign
    // whatever the locale.
    const auto converted = std::to_chars(std::begin(digits), std::end(digits), value);
    AppendValueCell(out, ref, std::string_view(digits, static_cast<std::size_t>(converted.ptr - digits)));
}

std::string CellRef(std::int64_t row, int column)
{
    char letters[3];
    std::string ref(letters, ColumnName(column, letters));
    // Rows are zero-based here and one-based in the reference: row 0, column 27 is AB1.
    ref += std::to_string(row + 1);
    return ref;
}

}  // namespace quorv::cell_xml
