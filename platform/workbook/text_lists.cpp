/*
 * Puts each list into its own column of one cell block, with the name in row 0 and the items
 * below. A file is first checked for binary content, then decoded, then cut into lines that go to
 * a TextBlockBuilder. Progress runs across all files, each one starting from the bytes of those
 * before it.
 */
#include "platform/workbook/text_lists.h"

#include "platform/workbook/read_error.h"
#include "platform/workbook/text_block.h"
#include "platform/workbook/text_decoding.h"

namespace quorv {

namespace {

// True for an empty text as well.
bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

std::string ListName(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = file.find_last_of('.');
    // A dot in first place starts the name and no extension, so ".txt" stays whole.
    const std::string_view stem = dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot);
    return std::string(IsBlank(stem) ? file : stem);
}

CellBlock ReadTextLists(std::span<const TextList> lists, ReadProgress* progress)
{
    std::size_t bytes = 0;
    for (const TextList& list : lists)
        bytes += list.bytes.size();
    TextBlockBuilder sheet;
    // Reserves for an average of eight bytes per item.
    sheet.ReserveTexts(bytes / 8, bytes);
    std::int64_t done = 0;
    for (std::size_t set = 0; set < lists.size(); ++set) {
        const TextList& list = lists[set];
        if (LooksBinary(list.bytes))
            throw WorkbookError("\"" + list.name + "\" is not a text list (it is not text)");
        std::string storage;
        const std::string_view text = TextOfFile(list.bytes, storage);
        const auto col = static_cast<std::int64_t>(set);
        // Without a name the list is no set, as a column without a header is not.
        if (!list.name.empty())
            sheet.Add(0, col, list.name);
        // Items start in row 1 even when the name is missing. The row advances only for lines that
        // are kept, so blank lines leave no gaps.
        std::int64_t row = 1;
        std::size_t pos = 0;
        TextReadProgress reading(progress, text.size(), static_cast<std::int64_t>(list.bytes.size()), done);
        while (pos < text.size()) {
            reading.At(pos);
            const std::size_t end = text.find_first_of("\r\n", pos);
            const std::string_view line = text.substr(pos, end == std::string_view::npos ? text.size() - pos : end - pos);
            // Takes CR LF as one line end: in "a\r\nb" the end is at 1 and the next line starts at
            // 3. A lone CR or LF moves on by one.
            pos = end == std::string_view::npos ? text.size()
                                                : end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
            if (!IsBlank(line))
                sheet.Add(row++, col, line);
        }
        done += static_cast<std::int64_t>(list.bytes.size());
        ReportDone(progress, done);
    }
    return std::move(sheet).Build();
}

}  // namespace quorv
