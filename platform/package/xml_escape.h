// The one escaper of the package writers: any text a part carries, element
// text or attribute value, and the spreadsheet cell text with its _xHHHH_
// escapes. Used by the XML writer (xml_writer.h) and by the listing's cells,
// which escape straight into the piece on its way to the compressor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorv::package {

enum class XmlEscape {
    // Element text: & < > as entities, a carriage return as &#xD; so that it
    // survives line-end normalisation.
    Text,
    // An attribute value in double quotes: as Text, and the quote, tab and
    // line feed as character references, which a reader would otherwise
    // turn into blanks.
    Attribute,
    // A spreadsheet cell's text: & < > as entities; characters XML 1.0
    // cannot carry (controls other than tab and line feed, U+FFFE, U+FFFF)
    // as _xHHHH_; a literal "_xHHHH_" with its underscore as _x005F_, so that
    // readers give it back unchanged.
    CellText,
};

// The most bytes one byte of text can become (a control character as
// _x001F_), whichever the escape.
inline constexpr std::size_t kMaxEscapedPerByte = 7;

// Writes `text` escaped for `how` and returns the end. Bytes that are not
// UTF-8 become U+FFFD; so do the characters XML 1.0 cannot carry, where the
// escape has no form for them (Text, Attribute). `out` has room for
// kMaxEscapedPerByte per byte of `text`.
char* EscapeXml(std::string_view text, char* out, XmlEscape how);

// The same, appended to a string.
void AppendEscapedXml(std::string& out, std::string_view text, XmlEscape how);

// The length of the well-formed UTF-8 sequence at `p` (a byte >= 0x80) and
// its code point, or 0 when the bytes are not UTF-8.
std::size_t Utf8Sequence(const unsigned char* p, const unsigned char* end, std::uint32_t& codePoint);

}  // namespace quorv::package
