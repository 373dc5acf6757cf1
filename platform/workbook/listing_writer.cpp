#include "platform/workbook/listing_writer.h"

#include "platform/workbook/cell_text.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quorv {

namespace {

// Cells between two looks at the progress: often enough that a cancel stops
// the write at once, rarely enough to cost nothing.
constexpr std::int64_t kCellsPerCheck = 4096;

struct CellWriter {
    CellWriter(lxw_worksheet* w, lxw_format* f, ReadProgress* p) : worksheet(w), text(f), progress(p) {}

    lxw_worksheet* worksheet;
    lxw_format* text;
    ReadProgress* progress;
    std::int64_t written = 0;
    std::string cell;  // the item, NUL-terminated for the library

    // Always a string: an item such as "=HYPERLINK(...)" must stay text.
    lxw_error Write(lxw_row_t row, int column, std::string_view item)
    {
        cell.assign(item.substr(0, FittingLength(item)));  // a longer item is cut, the rest still written
        return worksheet_write_string(worksheet, row, static_cast<lxw_col_t>(column), cell.c_str(), text);
    }

    // False once the write is to stop.
    bool Counted()
    {
        if (++written % kCellsPerCheck != 0)
            return true;
        ReportDone(progress, written);
        return !(progress && progress->cancelled.load(std::memory_order_relaxed));
    }
};

// The sheet is written row by row, as the constant-memory mode needs: a row
// goes to disk as soon as the next one is started.
std::string WriteCells(CellWriter& writer, const ListingSource& sheet, bool& cancelled)
{
    const int columns = sheet.ColumnCount();
    std::vector<std::size_t> counts(static_cast<std::size_t>(columns));
    std::size_t rows = 0;
    std::int64_t cells = sheet.HeaderCount();
    for (int c = 0; c < columns; ++c) {
        const std::size_t count = sheet.ItemCount(c);
        if (count >= LXW_ROW_MAX)
            return "column " + std::to_string(c + 1) + " has more items than a sheet has rows";
        counts[static_cast<std::size_t>(c)] = count;
        rows = std::max(rows, count);
        cells += static_cast<std::int64_t>(count);
    }
    if (writer.progress)
        writer.progress->total.store(cells, std::memory_order_relaxed);

    for (int j = 0; j < sheet.HeaderCount(); ++j) {
        const lxw_error err = writer.Write(0, j, sheet.Header(j));
        if (err != LXW_NO_ERROR)
            return std::string("cannot write the header row: ") + lxw_strerror(err);
    }

    // Columns that still have items below the current row, left to right.
    std::vector<int> live;
    for (int c = 0; c < columns; ++c)
        if (counts[static_cast<std::size_t>(c)] > 0)
            live.push_back(c);
    for (std::size_t i = 0; i < rows; ++i) {
        std::erase_if(live, [&](int c) { return counts[static_cast<std::size_t>(c)] <= i; });
        for (const int c : live) {
            const lxw_error err = writer.Write(static_cast<lxw_row_t>(i + 1), c, sheet.Item(c, i));
            if (err != LXW_NO_ERROR)
                return "cannot write column " + std::to_string(c + 1) + ": " + lxw_strerror(err);
            if (!writer.Counted()) {
                cancelled = true;
                return {};
            }
        }
    }
    ReportDone(writer.progress, cells);
    return {};
}

// Drops a workbook without assembling its file. The library leaves the
// worksheet's temporary file open when it frees a constant-memory workbook.
void Abandon(lxw_workbook* workbook, lxw_worksheet* worksheet)
{
    if (worksheet && worksheet->optimize_tmpfile) {
        std::fclose(worksheet->optimize_tmpfile);
        worksheet->optimize_tmpfile = nullptr;
        worksheet->file = nullptr;
    }
    lxw_workbook_free(workbook);
}

}  // namespace

ListingWriteResult WriteListingWorkbookTo(const ListingSource& sheet, const std::string& path, ReadProgress* progress,
                                          mode_t mode)
{
    if (sheet.ColumnCount() > static_cast<int>(LXW_COL_MAX) || sheet.HeaderCount() > static_cast<int>(LXW_COL_MAX))
        return {{}, "the listing has more columns than a sheet", false};

    // Create the file ourselves so it has its mode from the start; the
    // writer then truncates it and keeps the mode.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return {{}, "cannot create " + path + ": " + std::strerror(errno), false};
    ::close(fd);

    // Constant memory: each row goes to a temporary file as the next one
    // starts, and strings are stored in their cells rather than in a table
    // of shared strings. The cells read the same either way.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
    if (!workbook) {
        ::unlink(path.c_str());
        return {{}, "cannot start the listing workbook", false};
    }
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* text = workbook_add_format(workbook);
    std::string error;
    bool cancelled = false;
    if (!worksheet || !text)
        error = "cannot start the listing sheet";
    else {
        format_set_num_format_index(text, 49);  // the built-in "@": text
        CellWriter writer(worksheet, text, progress);
        error = WriteCells(writer, sheet, cancelled);
        if (error.empty() && !cancelled)
            error = WriteRegionsSheet(workbook, text, sheet.Regions());
    }
    if (cancelled) {
        Abandon(workbook, worksheet);
        ::unlink(path.c_str());
        return {{}, {}, true};
    }
    const lxw_error closed = workbook_close(workbook);  // also frees it
    if (error.empty() && closed != LXW_NO_ERROR)
        error = std::string("cannot save ") + path + ": " + lxw_strerror(closed);
    if (!error.empty()) {
        ::unlink(path.c_str());
        return {{}, error, false};
    }
    return {path, {}, false};
}

ListingWriteResult WriteListingWorkbook(const ListingSource& sheet, const std::string& baseDir, ReadProgress* progress)
{
    QString base = QString::fromStdString(baseDir);
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();

    QTemporaryDir folder(base + QStringLiteral("/quorv-listing-XXXXXX"));
    if (!folder.isValid())
        return {{}, "cannot make a private folder under " + base.toStdString() + ": " +
                        folder.errorString().toStdString(), false};
    // The user opens the file after this call returns; it must outlive us.
    folder.setAutoRemove(false);
    ListingWriteResult result =
        WriteListingWorkbookTo(sheet, folder.filePath(QStringLiteral("listing.xlsx")).toStdString(), progress);
    if (result.path.empty())
        QDir(folder.path()).removeRecursively();
    return result;
}

void RemoveListingWorkbook(const std::string& path)
{
    if (path.empty())
        return;
    ::unlink(path.c_str());
    // Only the folder made for it, and only when nothing else is in it.
    const std::string folder = QFileInfo(QString::fromStdString(path)).absolutePath().toStdString();
    ::rmdir(folder.c_str());
}

}  // namespace quorv
