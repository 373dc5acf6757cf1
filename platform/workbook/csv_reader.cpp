#include "platform/workbook/csv_reader.h"

#include "platform/workbook/read_error.h"
#include "platform/workbook/text_block.h"
#include "platform/workbook/text_decoding.h"

#include <algorithm>
#include <array>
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

// Bytes that end an unquoted field.
std::array<bool, 256> FieldEnds(char delimiter)
{
    std::array<bool, 256> table{};
    table['\r'] = table['\n'] = true;
    table[static_cast<unsigned char>(delimiter)] = true;
    return table;
}

}  // namespace

CellBlock ReadCsv(std::span<const std::uint8_t> bytes, ReadProgress* progress, TextDialect dialect)
{
    std::string storage;
    const std::string_view text = TextOfFile(bytes, storage);
    return ReadDelimitedText(text, dialect, progress, static_cast<std::int64_t>(bytes.size()));
}

CellBlock ReadDelimitedText(std::string_view text, TextDialect dialect, ReadProgress* progress,
                            std::int64_t progressBytes)
{
    const char delimiter = dialect.delimiter ? dialect.delimiter : DetectDelimiter(text);
    const std::array<bool, 256> ends = FieldEnds(delimiter);
    const bool quotes = dialect.quotes;

    TextBlockBuilder sheet;
    sheet.ReserveTexts(text.size() / 8, text.size());
    // Every field takes a byte at least: the lines bound each column's rows,
    // the bytes all the cells.
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    sheet.ReserveRows((lines ? lines : static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r'))) + 1,
                      text.size());
    std::int64_t row = 0;
    std::int64_t col = 0;
    std::int64_t line = 1;
    std::string quoted;  // a quoted field, its doubled quotes made single

    const std::size_t n = text.size();
    std::size_t i = 0;
    TextReadProgress done(progress, n, progressBytes);
    while (i < n) {
        done.At(i);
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
            while (i < n && !ends[static_cast<unsigned char>(text[i])])
                ++i;
            quoted.append(text.substr(start, i - start));
            field = quoted;
        } else {
            const std::size_t start = i;
            while (i < n && !ends[static_cast<unsigned char>(text[i])])
                ++i;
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
    return std::move(sheet).Build();
}

}  // namespace quorv
