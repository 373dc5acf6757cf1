/*
 * Recognises and reads two tab-separated gene set layouts, GMT with a set per line and GMX with a
 * set per column. Both readers yield a block with a set per column, its name in row 0 and its
 * items below, the descriptions left out. ReadGmt turns lines into columns itself, while ReadGmx
 * lets the delimited reader build the table and then takes row 1 out. NextLine and NextField are
 * cursors that the tests and ReadGmt advance through the text.
 */
#include "platform/workbook/gene_set_files.h"

#include "platform/workbook/csv_reader.h"
#include "platform/workbook/read_error.h"
#include "platform/workbook/text_block.h"

#include <string>
#include <vector>

namespace quorv {

namespace {

// The line that starts at `pos` (without its end: \r\n, \r or \n); `pos`
// moves past its end.
std::string_view NextLine(std::string_view text, std::size_t& pos)
{
    const std::size_t start = pos;
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
        pos = text.size();
        return text.substr(start);
    }
    pos = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    return text.substr(start, end - start);
}

bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// The field that starts at `pos` of a tab-separated line; `pos` moves past
// its tab, or to npos after the last field.
std::string_view NextField(std::string_view line, std::size_t& pos)
{
    // `pos` must not be npos on entry. After a trailing tab it equals the line's size, which gives
    // one last empty field: "a\t" has two fields.
    const std::size_t tab = line.find('\t', pos);
    const std::string_view field = line.substr(pos, tab == std::string_view::npos ? line.size() - pos : tab - pos);
    pos = tab == std::string_view::npos ? std::string_view::npos : tab + 1;
    return field;
}

// A description as MSigDB writes one: "na", or a link to the set's page.
bool DescribesGeneSet(std::string_view description, std::string_view name)
{
    // Setting bit 0x20 lowers ASCII letters, so "NA" and "Na" match too.
    if (description.size() == 2 && (description[0] | 0x20) == 'n' && (description[1] | 0x20) == 'a')
        return true;
    const bool link = description.starts_with("http://") || description.starts_with("https://");
    // The link must contain the set's name, so a table that merely has links in its second column
    // is not taken for gene sets.
    return link && !IsBlank(name) && description.find(name) != std::string_view::npos;
}

}  // namespace

// Every line that is not blank must have a name and a fitting description, so one ordinary row
// rules the text out. A text of blank lines alone is not GMT either.
bool LooksLikeGmt(std::string_view text)
{
    std::size_t pos = 0;
    bool any = false;
    while (pos < text.size()) {
        const std::string_view line = NextLine(text, pos);
        if (IsBlank(line))
            continue;
        std::size_t field = 0;
        const std::string_view name = NextField(line, field);
        if (field == std::string_view::npos || IsBlank(name))
            return false;
        if (!DescribesGeneSet(NextField(line, field), name))
            return false;
        any = true;
    }
    return any;
}

bool LooksLikeGmx(std::string_view text)
{
    std::size_t pos = 0;
    const std::string_view names = NextLine(text, pos);
    const std::string_view descriptions = NextLine(text, pos);
    if (names.find('\t') == std::string_view::npos)
        return false;
    // `n` and `d` walk the first two lines in step, column by column.
    std::size_t n = 0;
    std::size_t d = 0;
    bool any = false;
    while (n != std::string_view::npos) {
        const std::string_view name = NextField(names, n);
        // A second line that is too short supplies empty descriptions, which fail under a named
        // column but pass under a blank one.
        const std::string_view description = d == std::string_view::npos ? std::string_view() : NextField(descriptions, d);
        if (IsBlank(name)) {
            if (!description.empty())
                return false;
            continue;
        }
        if (!DescribesGeneSet(description, name))
            return false;
        any = true;
    }
    // Descriptions left over beyond the last name mean that the lines do not match.
    return any && d == std::string_view::npos;
}

CellBlock ReadGmt(std::string_view text, ReadProgress* progress, std::int64_t progressBytes)
{
    TextBlockBuilder sheet;
    sheet.ReserveTexts(text.size() / 8, text.size());
    std::int64_t set = 0;
    std::int64_t lineNumber = 0;
    std::size_t pos = 0;
    TextReadProgress done(progress, text.size(), progressBytes);
    while (pos < text.size()) {
        done.At(pos);
        const std::string_view line = NextLine(text, pos);
        // Blank lines are counted as well, so that the messages give the line's place in the file,
        // but they take up no column.
        ++lineNumber;
        if (IsBlank(line))
            continue;
        std::size_t field = 0;
        const std::string_view name = NextField(line, field);
        if (field == std::string_view::npos)
            throw WorkbookError("line " + std::to_string(lineNumber) +
                                " has no tab: a GMT line holds a set's name, a description and its items, "
                                "separated by tabs");
        if (IsBlank(name))
            throw WorkbookError("line " + std::to_string(lineNumber) + " names no set");
        sheet.Add(0, set, name);
        // The check above ensures that there is a second field. If it is the last one, `field`
        // becomes npos and the set has a name but no items.
        NextField(line, field);  // the description
        std::int64_t row = 1;
        while (field != std::string_view::npos) {
            const std::string_view item = NextField(line, field);
            // Empty fields take no row, so the items close up: "S\tna\tA\t\tB" gives S, A, B in
            // rows 0 to 2.
            if (!item.empty())
                sheet.Add(row++, set, item);
        }
        ++set;
    }
    return std::move(sheet).Build();
}

CellBlock ReadGmx(std::string_view text, ReadProgress* progress, std::int64_t progressBytes)
{
    const std::size_t firstEnd = text.find_first_of("\r\n");
    // A first line followed only by blanks and line ends counts as having no second line.
    if (firstEnd == std::string_view::npos || text.find_first_not_of(" \t\r\n", firstEnd) == std::string_view::npos)
        throw WorkbookError("there is no second line: a GMX file holds each set's name in row 1 and its "
                            "description in row 2");
    // The tab is set rather than detected, and quoting is off, so a quote in a name or item stays
    // part of the text.
    CellBlock table = ReadDelimitedText(text, TextDialect{'\t', false}, progress, progressBytes);
    // Each column without its description.
    std::vector<std::vector<std::uint32_t>> columns(table.StoredColumns());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const std::span<const std::uint32_t> cells = table.Column(static_cast<int>(c));
        if (cells.empty())
            continue;
        columns[c].reserve(cells.size());
        // Row 0 is kept even when it holds no text, so that an item never moves up into the name's
        // place.
        columns[c].push_back(cells[0]);
        // The cells are numbers of texts, and gaps between items stay: name, description, A, gap,
        // B becomes name, A, gap, B.
        if (cells.size() > 2)
            columns[c].insert(columns[c].end(), cells.begin() + 2, cells.end());
    }
    return std::move(table).WithColumns(std::move(columns));
}

}  // namespace quorv
