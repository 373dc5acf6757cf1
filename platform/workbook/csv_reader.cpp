#include "platform/workbook/csv_reader.h"

#include "base/utf8.h"
#include "platform/workbook/read_error.h"
#include "platform/workbook/text_block.h"
#include "platform/workbook/text_decoding.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <string>

namespace quorv {

char DetectDelimiter(std::string_view text)
{
    constexpr std::array<char, 3> candidates{'\t', ',', ';'};
    std::array<std::size_t, 3> counts{};
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted)
            for (std::size_t k = 0; k < candidates.size(); ++k)
                counts[k] += c == candidates[k];
    }
    std::size_t best = 1;  // comma when the line has no delimiter at all
    std::size_t bestCount = 0;
    for (std::size_t k = 0; k < candidates.size(); ++k)
        if (counts[k] > bestCount) {
            best = k;
            bestCount = counts[k];
        }
    return candidates[best];
}

namespace {

// Thrown by a read that checks its text as it goes, on a part that is not
// UTF-8: the file is then decoded and read again.
struct NotUtf8 {};

// Checks the text as the reader reaches it, a slice at a time, while the
// slice is about to be read anyway: one pass over the file fewer than
// checking it whole first.
class Utf8Check {
public:
    Utf8Check(std::string_view text, bool needed) : text_(text), checked_(needed ? 0 : text.size()) {}
    // Checks up to past `pos`.
    void Upto(std::size_t pos)
    {
        while (checked_ <= pos && checked_ < text_.size())
            Next();
    }
    void Rest() { Upto(text_.size()); }

private:
    void Next()
    {
        constexpr std::size_t kSlice = std::size_t{256} << 10;
        std::size_t end = std::min(text_.size(), checked_ + kSlice);
        // A slice ends before a character's first byte, never inside it.
        if (end < text_.size()) {
            std::size_t back = end;
            while (back > checked_ && (static_cast<unsigned char>(text_[back]) & 0xC0) == 0x80)
                --back;
            end = back > checked_ ? back : text_.size();
        }
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text_.data()) + checked_;
        if (!IsValidUtf8({bytes, end - checked_}))
            throw NotUtf8{};
        checked_ = end;
    }

    std::string_view text_;
    std::size_t checked_;
};

// Rows to make room for in each column: the lines of the text, reckoned from
// its first 64 KiB (room reserved and never used costs address space only).
std::size_t ExpectedLines(std::string_view text)
{
    const std::string_view head = text.substr(0, 64 * 1024);
    std::size_t lines = static_cast<std::size_t>(std::count(head.begin(), head.end(), '\n'));
    if (lines == 0)
        lines = static_cast<std::size_t>(std::count(head.begin(), head.end(), '\r'));
    const double perByte = static_cast<double>(lines + 1) / static_cast<double>(std::max<std::size_t>(head.size(), 1));
    return static_cast<std::size_t>(perByte * static_cast<double>(text.size()) * 1.25) + 16;
}

CellBlock ReadDelimited(std::string_view text, TextDialect dialect, ReadProgress* progress,
                        std::int64_t progressBytes, bool checkUtf8);

// Finds where unquoted fields end: at the delimiter or a line end. Fields
// are mostly shorter than 16 bytes, so 16 bytes are looked at in one go.
class FieldEnds {
public:
    explicit FieldEnds(char delimiter)
        : delimiter_(_mm_set1_epi8(delimiter)), cr_(_mm_set1_epi8('\r')), lf_(_mm_set1_epi8('\n'))
    {
        table_['\r'] = table_['\n'] = true;
        table_[static_cast<unsigned char>(delimiter)] = true;
    }
    // The first end at or after `i`, or the text's size.
    std::size_t From(std::string_view text, std::size_t i) const
    {
        const std::size_t n = text.size();
        while (n - i >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(bytes, delimiter_),
                                              _mm_or_si128(_mm_cmpeq_epi8(bytes, cr_), _mm_cmpeq_epi8(bytes, lf_)));
            const auto found = static_cast<unsigned>(_mm_movemask_epi8(ends));
            if (found != 0)
                return i + static_cast<std::size_t>(std::countr_zero(found));
            i += 16;
        }
        while (i < n && !table_[static_cast<unsigned char>(text[i])])
            ++i;
        return i;
    }

private:
    __m128i delimiter_, cr_, lf_;
    std::array<bool, 256> table_{};
};

}  // namespace

CellBlock ReadCsv(std::span<const std::uint8_t> bytes, ReadProgress* progress, TextDialect dialect)
{
    const auto size = static_cast<std::int64_t>(bytes.size());
    std::string storage;
    bool decoded = false;
    const std::string_view text = TextOfFileUnchecked(bytes, storage, decoded);
    if (!decoded) {
        try {
            return ReadDelimited(text, dialect, progress, size, true);
        } catch (const NotUtf8&) {
            storage = DecodeTextFile(bytes);
        }
    }
    return ReadDelimited(storage, dialect, progress, size, false);
}

CellBlock ReadDelimitedText(std::string_view text, TextDialect dialect, ReadProgress* progress,
                            std::int64_t progressBytes)
{
    return ReadDelimited(text, dialect, progress, progressBytes, false);
}

namespace {

CellBlock ReadDelimited(std::string_view text, TextDialect dialect, ReadProgress* progress,
                        std::int64_t progressBytes, bool checkUtf8)
{
    const char delimiter = dialect.delimiter ? dialect.delimiter : DetectDelimiter(text);
    const FieldEnds ends(delimiter);
    const bool quotes = dialect.quotes;

    TextBlockBuilder sheet;
    sheet.ReserveTexts(text.size() / 8, text.size());
    // Every field takes a byte at least: the bytes bound all the cells.
    sheet.ReserveRows(ExpectedLines(text), text.size());
    Utf8Check utf8(text, checkUtf8);
    std::int64_t row = 0;
    std::int64_t col = 0;
    std::int64_t line = 1;
    std::string quoted;  // a quoted field, its doubled quotes made single

    const std::size_t n = text.size();
    std::size_t i = 0;
    TextReadProgress done(progress, n, progressBytes);
    while (i < n) {
        done.At(i);
        utf8.Upto(i);
        // One field, from its first byte to the delimiter or line end after it.
        std::string_view field;
        if (quotes && text[i] == '"') {
            // A quoted field runs to the next lone quote; "" inside is one
            // quote. Text after the closing quote is kept as it stands.
            const std::int64_t startLine = line;
            quoted.clear();
            ++i;
            for (;;) {
                const std::size_t q = text.find('"', i);
                if (q == std::string_view::npos)
                    throw WorkbookError("the quoted field that starts on line " + std::to_string(startLine) +
                                        " is never closed");
                line += std::count(text.begin() + static_cast<std::ptrdiff_t>(i),
                                   text.begin() + static_cast<std::ptrdiff_t>(q), '\n');
                quoted.append(text.substr(i, q - i));
                i = q + 1;
                if (i < n && text[i] == '"') {
                    quoted += '"';
                    ++i;
                    continue;
                }
                break;
            }
            const std::size_t start = i;
            i = ends.From(text, i);
            quoted.append(text.substr(start, i - start));
            field = quoted;
        } else {
            const std::size_t start = i;
            i = ends.From(text, i);
            field = text.substr(start, i - start);
        }
        if (!field.empty()) {
            if (col >= kMaxTextFields)
                throw WorkbookError("line " + std::to_string(line) + " has more than " +
                                    std::to_string(kMaxTextFields) + " fields, more than a sheet has columns");
            sheet.Add(row, col, field);
        }
        ++col;
        if (i == n)
            break;
        const char c = text[i];
        if (c == delimiter) {
            ++i;
            continue;
        }
        // A line end: \r\n, \r or \n.
        i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
        ++line;
        ++row;
        col = 0;
        // Empty lines are records of one empty field.
        while (i < n && (text[i] == '\r' || text[i] == '\n')) {
            i += (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
            ++line;
            ++row;
        }
    }
    utf8.Rest();
    return std::move(sheet).Build();
}

}  // namespace

}  // namespace quorv
