// Text decoding for the readers: the bytes of a delimited text file into
// UTF-8 for the CSV reader (UTF-8 with or without BOM, UTF-16 with BOM, and
// anything that is not valid UTF-8 read as Windows-1252, the code page older
// spreadsheet programs save), and the 8-bit texts of .xls workbooks.
#pragma once

#include "base/utf8.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct UConverter;

namespace quorv {

std::string DecodeTextFile(std::span<const std::uint8_t> bytes);

// A text file's text as UTF-8: the bytes themselves when they are UTF-8
// already (the usual case, no copy; a byte-order mark left out), else
// decoded into `storage` as DecodeTextFile does.
std::string_view TextOfFile(std::span<const std::uint8_t> bytes, std::string& storage);

// The same, except that bytes that are not UTF-16 are given as they stand
// (a UTF-8 mark left out), unchecked: for a reader that checks the text as
// it goes, and decodes the file after all when IsValidUtf8 fails on a part.
std::string_view TextOfFileUnchecked(std::span<const std::uint8_t> bytes, std::string& storage, bool& checked);

// Text files never hold NUL bytes unless they are UTF-16, which starts with a
// byte-order mark; anything else binary is some other kind of file. Looks at
// the first 64 KiB.
bool LooksBinary(std::span<const std::uint8_t> bytes);

// Appends UTF-16 code units as UTF-8; a lone surrogate becomes U+FFFD.
void AppendUtf16AsUtf8(std::string& out, std::u16string_view units);

// The 8-bit characters of a workbook that names its Windows code page (an
// .xls CODEPAGE record). 1200 means UTF-16, whose 8-bit form holds the first
// 256 characters (Latin-1); so do code pages ICU does not know.
class CodePageDecoder {
public:
    explicit CodePageDecoder(int codePage = kUtf16);
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;
    CodePageDecoder(CodePageDecoder&&) noexcept = default;
    CodePageDecoder& operator=(CodePageDecoder&&) noexcept = default;

    void Append(std::u16string& out, std::span<const std::uint8_t> bytes);

    static constexpr int kUtf16 = 1200;

private:
    struct Closer {
        void operator()(UConverter* converter) const;
    };
    std::unique_ptr<UConverter, Closer> converter_;  // null: Latin-1
};

}  // namespace quorv
