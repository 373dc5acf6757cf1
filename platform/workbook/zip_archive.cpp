#include "platform/workbook/zip_archive.h"

#include "platform/workbook/read_error.h"
#include "platform/workbook/read_limits.h"

#include <zip.h>

#include <algorithm>

namespace quorv {

namespace {

std::string ZipErrorText(zip_error_t* error)
{
    const char* text = zip_error_strerror(error);
    return text ? std::string(text) : std::string("unknown error");
}

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

ZipArchive::ZipArchive(std::span<const std::uint8_t> bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        const std::string text = ZipErrorText(&error);
        zip_error_fini(&error);
        throw WorkbookError("damaged zip: " + text);
    }
    archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive_) {
        zip_source_free(source);
        const std::string text = ZipErrorText(&error);
        zip_error_fini(&error);
        throw WorkbookError("damaged zip: " + text);
    }
    zip_error_fini(&error);
}

ZipArchive::~ZipArchive()
{
    if (archive_)
        zip_discard(archive_);
}

bool ZipArchive::Contains(const std::string& name) const
{
    return zip_name_locate(archive_, name.c_str(), 0) >= 0;
}

std::optional<std::string> ZipArchive::Read(const std::string& name) const
{
    const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
    if (index < 0)
        return std::nullopt;

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0)
        throw WorkbookError("damaged zip: cannot read the entry of " + name);
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        throw WorkbookError("the workbook is encrypted");
    const std::int64_t declared = (stat.valid & ZIP_STAT_SIZE) ? static_cast<std::int64_t>(stat.size) : -1;
    const std::int64_t compressed = (stat.valid & ZIP_STAT_COMP_SIZE) ? static_cast<std::int64_t>(stat.comp_size) : -1;
    if (declared > limits::kMaxZipMemberBytes)
        throw WorkbookError("zip member " + name + " is too large when inflated (" +
                            std::to_string(declared >> 20) + " MB)");

    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0));
    if (!file)
        throw WorkbookError("damaged zip: cannot open " + name + ": " + zip_strerror(archive_));

    // Grow with the data actually inflated rather than trusting the recorded
    // size, and stop as soon as a limit is passed.
    std::string out;
    if (declared > 0)
        out.reserve(static_cast<std::size_t>(std::min<std::int64_t>(declared, std::int64_t{16} << 20)));
    std::string chunk(std::size_t{1} << 16, '\0');
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), chunk.data(), chunk.size());
        if (got < 0)
            throw WorkbookError("damaged zip: cannot inflate " + name + ": " + zip_file_strerror(file.get()));
        if (got == 0)
            break;
        out.append(chunk.data(), static_cast<std::size_t>(got));
        const auto size = static_cast<std::int64_t>(out.size());
        if (declared >= 0 && size > declared)
            throw WorkbookError("damaged zip: " + name + " is longer than its recorded size");
        if (size > limits::kMaxZipMemberBytes)
            throw WorkbookError("zip member " + name + " is too large when inflated");
        if (compressed >= 0 && size > limits::kZipRatioExemptBytes &&
            size / std::max<std::int64_t>(compressed, 1) > limits::kMaxZipRatio)
            throw WorkbookError("zip member " + name + " inflates too far (ratio over " +
                                std::to_string(limits::kMaxZipRatio) + ":1)");
    }
    if (declared >= 0 && static_cast<std::int64_t>(out.size()) != declared)
        throw WorkbookError("damaged zip: " + name + " is shorter than its recorded size");
    return out;
}

}  // namespace quorv
