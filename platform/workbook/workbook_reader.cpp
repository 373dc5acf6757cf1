#include "platform/workbook/workbook_reader.h"

#include "platform/workbook/csv_reader.h"
#include "platform/workbook/ods_reader.h"
#include "platform/workbook/read_error.h"
#include "platform/workbook/read_limits.h"
#include "platform/workbook/xls_reader.h"
#include "platform/workbook/xlsx_reader.h"
#include "platform/workbook/zip_archive.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quorv {

namespace {

bool IsZip(std::span<const std::uint8_t> bytes)
{
    // A local file header, or the end record of an empty archive.
    return bytes.size() >= 4 && bytes[0] == 'P' && bytes[1] == 'K' &&
           ((bytes[2] == 3 && bytes[3] == 4) || (bytes[2] == 5 && bytes[3] == 6));
}

// Text files never hold NUL bytes unless they are UTF-16, which starts with a
// byte-order mark; anything else binary is some other kind of file.
bool LooksBinary(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF)))
        return false;
    const std::span<const std::uint8_t> head = bytes.first(std::min<std::size_t>(bytes.size(), 64 * 1024));
    return std::find(head.begin(), head.end(), std::uint8_t{0}) != head.end();
}

// XML or HTML saved under a workbook's name (a flat XML spreadsheet, a web
// page): not something to split into comma-separated fields.
bool LooksLikeMarkup(std::span<const std::uint8_t> bytes)
{
    std::size_t i = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    std::string head;
    for (; i < bytes.size() && head.size() < 9; ++i)
        head += static_cast<char>(std::tolower(bytes[i]));
    return head.starts_with("<?xml") || head.starts_with("<!doctype") || head.starts_with("<html");
}

CellBlock ReadZipWorkbook(std::span<const std::uint8_t> bytes)
{
    const ZipArchive zip(bytes);
    if (LooksLikeOds(zip))
        return ReadOds(zip);
    if (LooksLikeXlsx(zip))
        return ReadXlsx(zip);
    throw WorkbookError("not a workbook (a zip archive that holds no spreadsheet)");
}

WorkbookReadResult Read(std::span<const std::uint8_t> bytes, ReadProgress* progress)
{
    WorkbookReadResult result;
    try {
        ThrowIfCancelled(progress);
        if (bytes.empty())
            throw WorkbookError("the file is empty");
        if (IsZip(bytes))
            result.block = ReadZipWorkbook(bytes);
        else if (IsCompoundFile(bytes))
            result.block = ReadXls(bytes);
        else if (IsBareWorkbookStream(bytes))
            result.block = ReadXlsWorkbookStream(bytes);
        else if (LooksBinary(bytes))
            throw WorkbookError("not a workbook");
        else if (LooksLikeMarkup(bytes))
            throw WorkbookError("not a workbook (an XML or HTML file)");
        else
            result.block = ReadCsv(bytes);
        ThrowIfCancelled(progress);
        ReportDone(progress, static_cast<std::int64_t>(bytes.size()));
    } catch (const ReadCancelled&) {
        result.block.reset();
        result.cancelled = true;
    } catch (const WorkbookError& error) {
        result.block.reset();
        result.error = error.what();
    } catch (const std::bad_alloc&) {
        result.block.reset();
        result.error = "not enough memory to read the workbook";
    } catch (const std::exception& error) {
        result.block.reset();
        result.error = std::string("the workbook cannot be read: ") + error.what();
    }
    return result;
}

}  // namespace

WorkbookReadResult ReadWorkbookBytes(std::span<const std::uint8_t> bytes, ReadProgress* progress)
{
    if (progress)
        progress->total.store(static_cast<std::int64_t>(bytes.size()), std::memory_order_relaxed);
    return Read(bytes, progress);
}

WorkbookReadResult ReadWorkbookFile(const std::string& path, ReadProgress* progress)
{
    WorkbookReadResult failed;
    // Non-blocking so that a named pipe cannot hang the load; regular files ignore it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        failed.error = error == ENOENT   ? "the file does not exist"
                       : error == EACCES ? "the file cannot be read (permission denied)"
                                         : std::string("the file cannot be opened: ") + std::strerror(error);
        return failed;
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        failed.error = std::string("the file cannot be read: ") + std::strerror(errno);
        return failed;
    }
    if (S_ISDIR(info.st_mode)) {
        failed.error = "it is a folder, not a workbook";
        return failed;
    }
    if (!S_ISREG(info.st_mode)) {
        failed.error = "not a workbook (not a regular file)";
        return failed;
    }
    if (info.st_size > limits::kMaxFileBytes) {
        failed.error = "the file is too large (over " + std::to_string(limits::kMaxFileBytes >> 20) + " MB)";
        return failed;
    }

    if (progress)
        progress->total.store(static_cast<std::int64_t>(info.st_size), std::memory_order_relaxed);
    std::vector<std::uint8_t> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(info.st_size));
    } catch (const std::bad_alloc&) {
        failed.error = "not enough memory to read the workbook";
        return failed;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            failed.error = std::string("the file cannot be read: ") + std::strerror(errno);
            return failed;
        }
        if (got == 0)
            break;  // the file shrank while being read
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return Read(bytes, progress);
}

}  // namespace quorv
