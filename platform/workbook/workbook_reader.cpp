#include "platform/workbook/workbook_reader.h"

#include "base/uninitialised_buffer.h"
#include "platform/workbook/csv_reader.h"
#include "platform/workbook/gene_set_files.h"
#include "platform/workbook/ods_reader.h"
#include "platform/workbook/read_error.h"
#include "platform/workbook/read_limits.h"
#include "platform/workbook/text_decoding.h"
#include "platform/workbook/text_lists.h"
#include "platform/workbook/xls_reader.h"
#include "platform/workbook/xlsx_reader.h"
#include "platform/workbook/zip_archive.h"

#include <algorithm>
#include <array>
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

CellBlock ReadZip(const ZipArchive& zip, ReadProgress* progress)
{
    if (LooksLikeOds(zip))
        return ReadOds(zip, progress);
    if (LooksLikeXlsx(zip))
        return ReadXlsx(zip, progress);
    throw WorkbookError("not a workbook (a zip archive that holds no spreadsheet)");
}

// Runs a read, turning what it throws into the result's error or cancel.
// The read returns the block and sets the layout it found.
template <typename ReadBlock>
WorkbookReadResult Guarded(ReadProgress* progress, std::int64_t size, ReadBlock read)
{
    WorkbookReadResult result;
    try {
        ThrowIfCancelled(progress);
        result.block = read(result.layout);
        ThrowIfCancelled(progress);
        ReportDone(progress, size);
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

// The extension of a path, lower-cased with its dot (".gmt"), or "".
std::string ExtensionOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string extension = path.substr(dot);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// A text file: delimited text, or gene sets by name or content.
CellBlock ReadText(std::span<const std::uint8_t> bytes, ReadProgress* progress, TextReading reading,
                   const std::string& extension, ReadLayout& layout)
{
    // The layout is told from the text as it stands (UTF-16 decoded): its
    // tabs, line ends and descriptions are ASCII. A table is then checked as
    // it is read; gene sets are small and checked first.
    std::string storage;
    bool decoded = false;
    const std::string_view raw = TextOfFileUnchecked(bytes, storage, decoded);
    const auto size = static_cast<std::int64_t>(bytes.size());
    const bool namedGmt = extension == ".gmt";
    const bool namedGmx = extension == ".gmx";
    layout = ReadLayout::Table;
    if (namedGmx || (reading == TextReading::Detect && !namedGmt && LooksLikeGmx(raw)) ||
        (reading == TextReading::GeneSets && LooksLikeGmx(raw)))
        layout = ReadLayout::Gmx;
    else if ((reading == TextReading::Detect && (namedGmt || LooksLikeGmt(raw))) || reading == TextReading::GeneSets)
        layout = ReadLayout::Gmt;
    if (reading == TextReading::Table)
        layout = ReadLayout::Table;
    if (layout == ReadLayout::Table)
        return decoded ? ReadDelimitedText(raw, TextDialect{}, progress, size) : ReadCsv(bytes, progress);

    std::string checked;
    const std::string_view text = decoded ? raw : TextOfFile(bytes, checked);
    if (layout == ReadLayout::Gmx)
        return ReadGmx(text, progress, size);
    if (reading != TextReading::GeneSets)
        return ReadGmt(text, progress, size);
    // GMX has no line to fail on: without its name, only its content says GMX.
    try {
        return ReadGmt(text, progress, size);
    } catch (const WorkbookError& error) {
        throw WorkbookError("not gene sets: not GMT (" + std::string(error.what()) +
                            "), not GMX (row 2 holds no descriptions, \"na\" or links naming the sets, and the "
                            "file is not named .gmx)");
    }
}

WorkbookReadResult Read(std::span<const std::uint8_t> bytes, ReadProgress* progress, TextReading text,
                        const std::string& extension)
{
    return Guarded(progress, static_cast<std::int64_t>(bytes.size()), [&](ReadLayout& layout) {
        if (bytes.empty())
            throw WorkbookError("the file is empty");
        if (IsZip(bytes))
            return ReadZip(ZipArchive(bytes), progress);
        if (IsCompoundFile(bytes))
            return ReadXls(bytes);
        if (IsBareWorkbookStream(bytes))
            return ReadXlsWorkbookStream(bytes);
        if (LooksBinary(bytes))
            throw WorkbookError("not a workbook");
        if (LooksLikeMarkup(bytes))
            throw WorkbookError("not a workbook (an XML or HTML file)");
        return ReadText(bytes, progress, text, extension, layout);
    });
}

std::string OpenError(int error)
{
    return error == ENOENT   ? "the file does not exist"
           : error == EACCES ? "the file cannot be read (permission denied)"
                             : std::string("the file cannot be opened: ") + std::strerror(error);
}

// A regular file opened for reading, with its size, or why not; closed with
// this object.
class OpenedFile {
public:
    explicit OpenedFile(const std::string& path)
        // Non-blocking so that a named pipe cannot hang the load; regular files ignore it.
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK))
    {
        if (fd_ < 0) {
            error_ = OpenError(errno);
            return;
        }
        struct stat info {};
        if (::fstat(fd_, &info) != 0)
            error_ = std::string("the file cannot be read: ") + std::strerror(errno);
        else if (S_ISDIR(info.st_mode))
            error_ = "it is a folder, not a workbook";
        else if (!S_ISREG(info.st_mode))
            error_ = "not a workbook (not a regular file)";
        size_ = static_cast<std::int64_t>(info.st_size);
    }
    ~OpenedFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    int fd() const { return fd_; }
    std::int64_t size() const { return size_; }
    const std::string& error() const { return error_; }  // empty when open

    // The whole file, into a buffer left unzeroed (the read writes every
    // byte of it); an error when it cannot be read.
    std::string ReadAll(UninitialisedBuffer<std::uint8_t>& bytes) const
    {
        try {
            bytes.resize(static_cast<std::size_t>(size_));
        } catch (const std::bad_alloc&) {
            return "not enough memory to read the workbook";
        }
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t got = ::read(fd_, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return std::string("the file cannot be read: ") + std::strerror(errno);
            if (got == 0)
                break;  // the file shrank while being read
            done += static_cast<std::size_t>(got);
        }
        bytes.resize(done);
        return {};
    }

private:
    int fd_;
    std::int64_t size_ = 0;
    std::string error_;
};

}  // namespace

WorkbookReadResult ReadWorkbookBytes(std::span<const std::uint8_t> bytes, ReadProgress* progress, TextReading text)
{
    if (progress)
        progress->total.store(static_cast<std::int64_t>(bytes.size()), std::memory_order_relaxed);
    return Read(bytes, progress, text, {});
}

WorkbookReadResult ReadWorkbookFile(const std::string& path, ReadProgress* progress, TextReading text)
{
    WorkbookReadResult failed;
    const OpenedFile file(path);
    if (!file.error().empty()) {
        failed.error = file.error();
        return failed;
    }
    const std::int64_t size = file.size();

    if (progress)
        progress->total.store(size, std::memory_order_relaxed);

    // A zip workbook is read from the file member by member, never whole.
    std::vector<std::uint8_t> head(static_cast<std::size_t>(std::min<std::int64_t>(size, 64 * 1024)));
    const ssize_t got = ::pread(file.fd(), head.data(), head.size(), 0);
    head.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    if (IsZip(head) && size <= limits::kMaxFileBytes)
        return Guarded(progress, size, [&](ReadLayout&) { return ReadZip(ZipArchive(path), progress); });
    // Only text is read whatever its size; the binary formats keep their limit.
    const bool isText = !IsZip(head) && !IsCompoundFile(head) && !IsBareWorkbookStream(head) && !LooksBinary(head);
    if (size > limits::kMaxFileBytes && !isText) {
        failed.error = "the file is too large (over " + std::to_string(limits::kMaxFileBytes >> 20) + " MB)";
        return failed;
    }

    UninitialisedBuffer<std::uint8_t> bytes;
    failed.error = file.ReadAll(bytes);
    if (!failed.error.empty())
        return failed;
    return Read({bytes.data(), bytes.size()}, progress, text, ExtensionOf(path));
}

WorkbookReadResult ReadTextListFiles(const std::vector<std::string>& paths, ReadProgress* progress)
{
    WorkbookReadResult failed;
    std::vector<UninitialisedBuffer<std::uint8_t>> contents;
    std::vector<TextList> lists;
    std::int64_t total = 0;
    for (const std::string& path : paths) {
        failed.failedPath = path;
        const OpenedFile file(path);
        failed.error = file.error();
        if (failed.error.empty())
            failed.error = file.ReadAll(contents.emplace_back());
        if (!failed.error.empty())
            return failed;
        const UninitialisedBuffer<std::uint8_t>& buffer = contents.back();
        const std::span<const std::uint8_t> bytes(buffer.data(), buffer.size());
        if (IsZip(bytes) || IsCompoundFile(bytes) || IsBareWorkbookStream(bytes) || LooksBinary(bytes)) {
            failed.error = "not a text list (several files are read as lists of one item per line)";
            return failed;
        }
        total += static_cast<std::int64_t>(buffer.size());
    }
    for (std::size_t i = 0; i < paths.size(); ++i)
        lists.push_back(TextList{ListName(paths[i]), {contents[i].data(), contents[i].size()}});
    if (progress)
        progress->total.store(total, std::memory_order_relaxed);
    return Guarded(progress, total, [&](ReadLayout& layout) {
        layout = ReadLayout::TextLists;
        return ReadTextLists(lists, progress);
    });
}

}  // namespace quorv
