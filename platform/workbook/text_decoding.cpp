/*
 * Turns a text file's bytes into UTF-8, and the 8-bit texts of a workbook into UTF-16. For a file,
 * a byte-order mark decides first, then a check for valid UTF-8, and Windows-1252 is the last
 * resort. The two TextOfFile functions return a view of the input where they can and of the
 * caller's storage otherwise, so both must outlive the view. Other encodings go through ICU
 * converters, which are owned by smart pointers.
 */
#include "platform/workbook/text_decoding.h"

#include "base/utf8.h"
#include "platform/workbook/read_error.h"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace quorv {

namespace {

// Lets a unique_ptr close the converter on each way out, the throws included.
struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// Converts with ICU from `charset` to UTF-8, a slice at a time, so that a
// file of any size goes through (ICU counts in 32 bits) without a UTF-16
// copy of it whole.
std::string Convert(const char* charset, std::span<const std::uint8_t> bytes)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterCloser> from(ucnv_open(charset, &status));
    if (U_FAILURE(status))
        throw WorkbookError(std::string("cannot decode text in ") + charset);
    constexpr std::size_t kSlice = std::size_t{1} << 20;
    // The charsets used here give at most one unit per byte, so a slice's output fits behind a
    // surrogate held at the front.
    std::u16string wide(std::min(bytes.size(), kSlice) + 2, u'\0');
    std::string out;
    out.reserve(bytes.size());
    const auto* source = reinterpret_cast<const char*>(bytes.data());
    const char* const end = source + bytes.size();
    std::size_t held = 0;  // a lead surrogate kept back for the next slice
    for (;;) {
        char16_t* target = wide.data() + held;
        const char* const sliceEnd = end - source > static_cast<std::ptrdiff_t>(kSlice) ? source + kSlice : end;
        // Tells ICU that no input follows, so that an incomplete character at the end is dealt
        // with now and not kept for another call. Empty input is its own last slice and gives an
        // empty string.
        const bool last = sliceEnd == end;
        // ICU functions do nothing when they are passed a failed status, so each call starts from
        // a clean one.
        status = U_ZERO_ERROR;
        ucnv_toUnicode(from.get(), &target, wide.data() + wide.size(), &source, sliceEnd, nullptr, last, &status);
        if (U_FAILURE(status))
            throw WorkbookError(std::string("cannot decode text in ") + charset);
        std::size_t units = static_cast<std::size_t>(target - wide.data());
        // If a slice ends with D83D and the next begins with DE00, the two must be written
        // together; apart, each would become U+FFFD. In the last slice nothing can follow, so
        // nothing is held.
        held = !last && units > 0 && U16_IS_LEAD(wide[units - 1]) ? 1 : 0;
        AppendUtf16AsUtf8(out, std::u16string_view(wide.data(), units - held));
        if (last)
            return out;
        // Comes after the append, because it overwrites the first unit of the slice just written.
        if (held)
            wide[0] = wide[units - 1];
    }
}

}  // namespace

void AppendUtf16AsUtf8(std::string& out, std::u16string_view units)
{
    // In slices, so that the three-bytes-per-unit worst case never has to be
    // reserved for a whole file at once.
    constexpr std::size_t kSlice = std::size_t{1} << 20;
    // The step back for a surrogate is taken only when units remain after a full slice, so take
    // never falls to 0 and the loop moves on each time.
    while (!units.empty()) {
        std::size_t take = std::min(units.size(), kSlice);
        if (take < units.size() && U16_IS_LEAD(units[take - 1]))
            --take;  // keep a surrogate pair together
        const std::size_t start = out.size();
        // A surrogate pair needs four bytes and has six here; the surplus is cut off once the
        // written length is known.
        out.resize(start + take * 3);
        std::int32_t written = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strToUTF8WithSub(out.data() + start, static_cast<std::int32_t>(take * 3), &written, units.data(),
                           static_cast<std::int32_t>(take), 0xFFFD, nullptr, &status);
        out.resize(U_FAILURE(status) ? start : start + static_cast<std::size_t>(written));
        units.remove_prefix(take);
    }
}

std::string DecodeTextFile(std::span<const std::uint8_t> bytes)
{
    // The marks are cut off before decoding, so none ends up in the text. After a UTF-8 mark the
    // rest is still checked, and falls to Windows-1252 if it is not valid.
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        bytes = bytes.subspan(3);
    else if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        return Convert("UTF-16LE", bytes.subspan(2));
    else if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
        return Convert("UTF-16BE", bytes.subspan(2));
    if (IsValidUtf8(bytes))
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return Convert("windows-1252", bytes);
}

bool LooksBinary(std::span<const std::uint8_t> bytes)
{
    // Zero bytes are normal in UTF-16: in little-endian order an "A" is 41 00. A marked file must
    // pass before the search for zeros.
    if (bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF)))
        return false;
    const std::span<const std::uint8_t> head = bytes.first(std::min<std::size_t>(bytes.size(), 64 * 1024));
    return std::find(head.begin(), head.end(), std::uint8_t{0}) != head.end();
}

std::string_view TextOfFileUnchecked(std::span<const std::uint8_t> bytes, std::string& storage, bool& checked)
{
    std::span<const std::uint8_t> body = bytes;
    if (body.size() >= 3 && body[0] == 0xEF && body[1] == 0xBB && body[2] == 0xBF)
        body = body.subspan(3);
    // True means the text was decoded and is UTF-8 by construction; false leaves the check to the
    // caller.
    checked = body.size() >= 2 && ((body[0] == 0xFF && body[1] == 0xFE) || (body[0] == 0xFE && body[1] == 0xFF));
    if (!checked)
        return std::string_view(reinterpret_cast<const char*>(body.data()), body.size());
    storage = DecodeTextFile(bytes);
    return storage;
}

std::string_view TextOfFile(std::span<const std::uint8_t> bytes, std::string& storage)
{
    std::span<const std::uint8_t> body = bytes;
    if (body.size() >= 3 && body[0] == 0xEF && body[1] == 0xBB && body[2] == 0xBF)
        body = body.subspan(3);
    const bool utf16 = body.size() >= 2 && ((body[0] == 0xFF && body[1] == 0xFE) || (body[0] == 0xFE && body[1] == 0xFF));
    if (!utf16 && IsValidUtf8(body))
        return std::string_view(reinterpret_cast<const char*>(body.data()), body.size());
    // The whole input goes in, mark included, since DecodeTextFile picks the encoding by that
    // mark.
    storage = DecodeTextFile(bytes);
    return storage;
}

}  // namespace quorv

namespace quorv {

namespace {

// ICU's name for a Windows code page number, null for Latin-1.
std::unique_ptr<UConverter, ConverterCloser> OpenCodePage(int codePage)
{
    std::vector<std::string> names;
    switch (codePage) {
    case CodePageDecoder::kUtf16:
        return nullptr;
    case 367:
        names = {"US-ASCII"};
        break;
    case 10000:
    case 32768:  // the Macintosh code page as the oldest workbooks number it
        names = {"macintosh"};
        break;
    case 32769:
        names = {"windows-1252"};
        break;
    case 65001:
        names = {"UTF-8"};
        break;
    default:
        const std::string number = std::to_string(codePage);
        // ICU knows code pages under several families of names, so they are tried in turn: for
        // 1251 windows-1251, then cp1251, then ibm-1251.
        names = {"windows-" + number, "cp" + number, "ibm-" + number};
        break;
    }
    for (const std::string& name : names) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(name.c_str(), &status));
        // A success with this warning means ICU fell back on a default instead of what was asked
        // for, so the next name is tried.
        if (U_SUCCESS(status) && status != U_USING_DEFAULT_WARNING)
            return converter;
    }
    return nullptr;
}

}  // namespace

void CodePageDecoder::Closer::operator()(UConverter* converter) const
{
    ucnv_close(converter);
}

// The two smart pointers have different deleter types, so ownership is handed over through
// release().
CodePageDecoder::CodePageDecoder(int codePage) : converter_(OpenCodePage(codePage).release())
{
}

CodePageDecoder::~CodePageDecoder() = default;

void CodePageDecoder::Append(std::u16string& out, std::span<const std::uint8_t> bytes)
{
    if (converter_ && !bytes.empty()) {
        const std::size_t start = out.size();
        // Generous room for the conversion, cut to the real length afterwards.
        out.resize(start + bytes.size() * 2 + 2);
        UErrorCode status = U_ZERO_ERROR;
        const std::int32_t units = ucnv_toUChars(converter_.get(), out.data() + start,
                                                 static_cast<std::int32_t>(out.size() - start),
                                                 reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::int32_t>(bytes.size()), &status);
        // A failed conversion is taken back entirely, so that the loop below appends the text once
        // and not after a partial result.
        out.resize(U_FAILURE(status) ? start : start + static_cast<std::size_t>(units));
        if (U_SUCCESS(status))
            return;
    }
    // Latin-1 maps each byte to the code point of the same value: E9 becomes U+00E9.
    for (const std::uint8_t byte : bytes)
        out.push_back(static_cast<char16_t>(byte));
}

}  // namespace quorv
