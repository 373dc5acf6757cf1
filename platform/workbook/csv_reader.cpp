#include "platform/workbook/csv_reader.h"

#include "platform/workbook/read_error.h"
#include "platform/workbook/read_limits.h"
#include "platform/workbook/sheet_builder.h"
#include "platform/workbook/text_decoding.h"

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

CellBlock ReadCsv(std::span<const std::uint8_t> bytes)
{
    // Nearly all of a text file is item text: past the text limit it could
    // not load anyway, so refuse before decoding copies it.
    if (static_cast<std::int64_t>(bytes.size()) > limits::kMaxTextBytes)
        throw WorkbookError("the text file is too large (over " + std::to_string(limits::kMaxTextBytes >> 20) +
                            " MB)");
    const std::string text = DecodeTextFile(bytes);
    const char delimiter = DetectDelimiter(text);

    SheetBuilder sheet;
    std::int64_t row = 0;
    std::int64_t col = 0;
    std::int64_t line = 1;
    std::string field;
    bool fieldQuoted = false;

    auto endField = [&] {
        if (!field.empty())
            sheet.AddText(row, col, std::move(field));
        field.clear();
        fieldQuoted = false;
        ++col;
    };
    auto endRecord = [&] {
        endField();
        ++row;
        col = 0;
    };

    const std::size_t n = text.size();
    std::size_t i = 0;
    bool atRecordStart = true;
    while (i < n) {
        const char c = text[i];
        if (c == '"' && field.empty() && !fieldQuoted) {
            // A quoted field runs to the next lone quote; "" inside is one quote.
            const std::int64_t startLine = line;
            fieldQuoted = true;
            ++i;
            for (;;) {
                if (i >= n)
                    throw WorkbookError("the quoted field that starts on line " + std::to_string(startLine) +
                                        " is never closed");
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (text[i] == '\n')
                    ++line;
                field += text[i++];
            }
            atRecordStart = false;
            continue;
        }
        if (c == delimiter) {
            endField();
            atRecordStart = false;
            ++i;
        } else if (c == '\r' || c == '\n') {
            endRecord();
            ++line;
            i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
            atRecordStart = true;
        } else {
            // Lenient: text after a closing quote, or a quote inside an
            // unquoted field, is kept as it stands.
            field += c;
            atRecordStart = false;
            ++i;
        }
    }
    if (!atRecordStart)
        endRecord();
    return std::move(sheet).Build();
}

}  // namespace quorv
