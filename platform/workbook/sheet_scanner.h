// A scanner made for the two large parts of an .xlsx, the sheet and the
// shared strings: it knows the markup they use (elements, attributes,
// namespace prefixes, entity and character references, CDATA) and checks
// every byte as strictly as the general XML reader does, but reads only the
// cell grammar (c, v, is, t, si, r, rPh; attributes r and t). Used by
// ReadXlsx, which falls back to the general reader on any refusal.
#pragma once

#include <cstdint>
#include <string>

namespace quorv {

class MemberStream;
class SheetBuilder;

// Thrown by the scanner for what it does not read: either markup it was not
// made for (a comment, a processing instruction, a document type, names
// beyond ASCII, ...), which the general reader may well accept, or markup
// that is not well-formed, which the general reader refuses too. Not a
// WorkbookError: it never reaches the user.
struct ScanRefused {
    std::string why;
    bool malformed = false;  // false: not understood
};

// The shared strings, kept by the builder as its texts in order.
void ScanSharedStrings(MemberStream& stream, SheetBuilder& sheet);
// The sheet's cells; a shared-string cell gets text number `index`, which
// must be below `sharedCount`.
void ScanSheet(MemberStream& stream, std::uint32_t sharedCount, SheetBuilder& sheet);

}  // namespace quorv
