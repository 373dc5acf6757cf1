#include "platform/workbook/listing_writer.h"

#include "platform/workbook/cell_text.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quorv {

namespace {

std::string WriteCells(lxw_worksheet* worksheet, lxw_format* text, const ListingSheet& sheet)
{
    const int headerCount = sheet.headers.empty() ? sheet.headerCount : static_cast<int>(sheet.headers.size());
    for (int j = 1; j <= headerCount; ++j) {
        const std::string header =
            sheet.headers.empty() ? std::to_string(j) : FitInCell(sheet.headers[static_cast<std::size_t>(j - 1)]);
        const lxw_error err =
            worksheet_write_string(worksheet, 0, static_cast<lxw_col_t>(j - 1), header.c_str(), text);
        if (err != LXW_NO_ERROR)
            return std::string("cannot write the header row: ") + lxw_strerror(err);
    }
    for (std::size_t c = 0; c < sheet.columns.size(); ++c) {
        const auto& items = sheet.columns[c];
        if (items.size() >= LXW_ROW_MAX)
            return "column " + std::to_string(c + 1) + " has more items than a sheet has rows";
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Always a string: an item such as "=HYPERLINK(...)" must stay text.
            const lxw_error err = worksheet_write_string(worksheet, static_cast<lxw_row_t>(i + 1),
                                                         static_cast<lxw_col_t>(c), FitInCell(items[i]).c_str(),
                                                         text);
            if (err != LXW_NO_ERROR)
                return "cannot write column " + std::to_string(c + 1) + ": " + lxw_strerror(err);
        }
    }
    return {};
}

}  // namespace

ListingWriteResult WriteListingWorkbookTo(const ListingSheet& sheet, const std::string& path, mode_t mode)
{
    if (sheet.columns.size() > LXW_COL_MAX || sheet.headerCount > static_cast<int>(LXW_COL_MAX) ||
        sheet.headers.size() > LXW_COL_MAX)
        return {{}, "the listing has more columns than a sheet"};

    // Create the file ourselves so it has its mode from the start; the
    // writer then truncates it and keeps the mode.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return {{}, "cannot create " + path + ": " + std::strerror(errno)};
    ::close(fd);

    lxw_workbook* workbook = workbook_new(path.c_str());
    if (!workbook) {
        ::unlink(path.c_str());
        return {{}, "cannot start the listing workbook"};
    }
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* text = workbook_add_format(workbook);
    std::string error;
    if (!worksheet || !text)
        error = "cannot start the listing sheet";
    else {
        format_set_num_format_index(text, 49);  // the built-in "@": text
        error = WriteCells(worksheet, text, sheet);
        if (error.empty())
            error = WriteRegionsSheet(workbook, text, sheet.regions);
    }
    const lxw_error closed = workbook_close(workbook);  // also frees it
    if (error.empty() && closed != LXW_NO_ERROR)
        error = std::string("cannot save ") + path + ": " + lxw_strerror(closed);
    if (!error.empty()) {
        ::unlink(path.c_str());
        return {{}, error};
    }
    return {path, {}};
}

ListingWriteResult WriteListingWorkbook(const ListingSheet& sheet, const std::string& baseDir)
{
    QString base = QString::fromStdString(baseDir);
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();

    QTemporaryDir folder(base + QStringLiteral("/quorv-listing-XXXXXX"));
    if (!folder.isValid())
        return {{}, "cannot make a private folder under " + base.toStdString() + ": " +
                        folder.errorString().toStdString()};
    // The user opens the file after this call returns; it must outlive us.
    folder.setAutoRemove(false);
    ListingWriteResult result = WriteListingWorkbookTo(sheet, folder.filePath(QStringLiteral("listing.xlsx")).toStdString());
    if (!result.error.empty())
        QDir(folder.path()).removeRecursively();
    return result;
}

}  // namespace quorv
