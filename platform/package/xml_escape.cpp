/*
 * Turns text into escaped XML bytes in a single pass, in one of three flavours chosen by
 * XmlEscape. Escape copies runs of plain bytes whole and stops at those marked in kSpecial, a
 * table built at compile time for each flavour; Utf8Sequence then checks bytes from 0x80 up, and a
 * switch replaces the rest. EscapeXml relies on the caller's buffer being large enough, while
 * AppendEscapedXml sizes its string itself.
 */
#include "platform/package/xml_escape.h"

#include <array>
#include <cstring>

namespace quorv::package {

namespace {

constexpr bool IsXmlControl(unsigned char c)
{
    // A carriage return counts as a control here although XML can carry it, so that it reaches the
    // switch's default branch and is escaped in each flavour.
    return c < 0x20 && c != '\t' && c != '\n';
}

// Bytes that the escape looks at; every other byte is copied as it is.
template <XmlEscape How>
constexpr std::array<bool, 256> kSpecial = [] {
    std::array<bool, 256> special{};
    for (int c = 0; c < 0x20; ++c)
        special[static_cast<std::size_t>(c)] = IsXmlControl(static_cast<unsigned char>(c));
    for (const char c : {'&', '<', '>'})
        special[static_cast<unsigned char>(c)] = true;
    if constexpr (How == XmlEscape::Attribute) {
        for (const char c : {'"', '\t', '\n'})
            special[static_cast<unsigned char>(c)] = true;
    }
    if constexpr (How == XmlEscape::CellText)
        special['_'] = true;
    for (int c = 0x80; c < 0x100; ++c)
        special[static_cast<std::size_t>(c)] = true;
    return special;
}();

// N counts the literal's ending null, so N - 1 bytes are copied and the output is not terminated.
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

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// _xHHHH_, the form spreadsheet writers give characters XML cannot carry.
char* CellEscape(char* out, std::uint32_t unit)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    out = Put(out, "_x");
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
    // Escapes count because they begin with an underscore: _x0041 followed by the byte 0x01 would
    // be written _x0041_x0001_, and a reader would take the first seven characters for an escape.
    return *p == '_' || IsXmlControl(*p) ||
           (end - p >= 3 && p[0] == 0xEF && p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF));
}

// Whether the text at `p` (an underscore) would read as an escape once
// written: _xHHHH followed by an underscore of its own or of an escape.
bool LooksEscaped(const unsigned char* p, const unsigned char* end)
{
    // The length test comes first so that p[6] can be read. For the text _x0041_ all tests hold
    // and the first underscore becomes _x005F_, giving _x005F_x0041_; left alone, a reader would
    // turn it into A. In _x0041 at the end of the text the underscore stays as it is.
    return end - p >= 7 && p[1] == 'x' && IsHex(p[2]) && IsHex(p[3]) && IsHex(p[4]) && IsHex(p[5]) &&
           WrittenWithUnderscore(p + 6, end);
}

bool InRange(unsigned char c, unsigned char low, unsigned char high)
{
    return c >= low && c <= high;
}

template <XmlEscape How>
char* Escape(std::string_view text, char* out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p < end) {
        const unsigned char* const run = p;
        while (p < end && !kSpecial<How>[*p])
            ++p;
        std::memcpy(out, run, static_cast<std::size_t>(p - run));
        out += p - run;
        if (p == end)
            break;
        if (*p >= 0x80) {
            std::uint32_t codePoint = 0;
            const std::size_t length = Utf8Sequence(p, end, codePoint);
            // Only one byte is passed over, so a character after a broken sequence survives: E2 82
            // 41 gives U+FFFD twice and then A.
            if (length == 0) {
                out = Put(out, kReplacement);  // in place of the stray byte
                ++p;
            } else if (codePoint == 0xFFFE || codePoint == 0xFFFF) {
                out = How == XmlEscape::CellText ? CellEscape(out, codePoint) : Put(out, kReplacement);
                p += length;
            } else {
                out = Put(out, std::string_view(reinterpret_cast<const char*>(p), length));
                p += length;
            }
            continue;
        }
        // The cases for quote, tab, line feed and underscore need no test of How, since kSpecial
        // stops at them only in the flavours that escape them.
        switch (*p) {
        case '&': out = Put(out, "&amp;"); break;
        case '<': out = Put(out, "&lt;"); break;
        case '>': out = Put(out, "&gt;"); break;
        case '"': out = Put(out, "&quot;"); break;
        case '\t': out = Put(out, "&#x9;"); break;
        case '\n': out = Put(out, "&#xA;"); break;
        case '_':
            if (LooksEscaped(p, end))
                out = CellEscape(out, '_');
            else
                *out++ = '_';
            break;
        default:  // a control character
            if (How == XmlEscape::CellText)
                out = CellEscape(out, *p);
            else if (*p == '\r')
                out = Put(out, "&#xD;");
            else
                out = Put(out, kReplacement);
            break;
        }
        ++p;
    }
    return out;
}

}  // namespace

std::size_t Utf8Sequence(const unsigned char* p, const unsigned char* end, std::uint32_t& codePoint)
{
    const unsigned char lead = p[0];
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;  // the allowed range of the second byte
    // The lead byte gives the length and the top bits, and each later byte adds six more: E2 82 AC
    // starts with 2, then 2 << 6 | 2 is 0x82, and 0x82 << 6 | 0x2C is 0x20AC. Leads 0x80 to 0xC1
    // and above 0xF4 begin no valid sequence.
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
    // The length is tested before p[1] is read, so a sequence cut off by the end of the text gives
    // 0. The code point means something only when the result is not 0.
    if (static_cast<std::size_t>(end - p) < length || !InRange(p[1], low, high))
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!InRange(p[i], 0x80, 0xBF))
            return 0;
        codePoint = codePoint << 6 | (p[i] & 0x3F);
    }
    return length;
}

char* EscapeXml(std::string_view text, char* out, XmlEscape how)
{
    switch (how) {
    case XmlEscape::Text: return Escape<XmlEscape::Text>(text, out);
    case XmlEscape::Attribute: return Escape<XmlEscape::Attribute>(text, out);
    case XmlEscape::CellText: return Escape<XmlEscape::CellText>(text, out);
    }
    return out;
}

void AppendEscapedXml(std::string& out, std::string_view text, XmlEscape how)
{
    // The string grows to the worst case, is written in place and is then cut to what was used:
    // ten bytes of text reserve 70. The text must not lie inside `out`, as the resize can move or
    // overwrite it.
    const std::size_t used = out.size();
    out.resize(used + kMaxEscapedPerByte * text.size());
    char* const end = EscapeXml(text, out.data() + used, how);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

}  // namespace quorv::package
