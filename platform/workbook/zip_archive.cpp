/*
 * Opens a zip archive through libzip, from memory or from a path, and gives out its members whole
 * or as an open libzip handle. Both constructors build a libzip source and pass it to OpenSource,
 * which sets archive_ or throws. Read goes through Open, which checks what the entry records
 * before anything is inflated, then calls CheckInflated after each chunk and CheckComplete at the
 * end. A caller that reads from Open's handle itself gets those two checks only by calling them.
 * Damage and passed limits surface as WorkbookError, a missing member as a null result.
 */
#include "platform/workbook/zip_archive.h"

#include "base/uninitialised_buffer.h"
#include "platform/workbook/read_error.h"
#include "platform/workbook/read_limits.h"

#include <zip.h>

#include <algorithm>

namespace quorv {

namespace {

std::string ZipErrorText(zip_error_t* error)
{
    // The text belongs to the error object, so it is copied before the callers run zip_error_fini.
    const char* text = zip_error_strerror(error);
    return text ? std::string(text) : std::string("unknown error");
}

// unique_ptr skips its deleter for null, so zip_fclose is not called when Open finds no such
// member.
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

ZipArchive::ZipArchive(std::span<const std::uint8_t> bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which stays the caller's.
    OpenSource(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error), &error);
}

ZipArchive::ZipArchive(const std::string& path)
{
    zip_error_t error;
    zip_error_init(&error);
    // Start 0 and length -1 take the file from its first byte to its end.
    OpenSource(zip_source_file_create(path.c_str(), 0, -1, &error), &error);
}

// Takes over both arguments: the source, null when creating it failed, and the initialised error,
// which is finished on each path. A constructor that throws never reaches the destructor, so the
// failing paths must release everything themselves.
void ZipArchive::OpenSource(zip_source_t* source, zip_error_t* errorOut)
{
    zip_error_t& error = *errorOut;
    if (!source) {
        const std::string text = ZipErrorText(&error);
        zip_error_fini(&error);
        throw WorkbookError("damaged zip: " + text);
    }
    archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive_) {
        // libzip takes ownership of the source only when the open succeeds.
        zip_source_free(source);
        const std::string text = ZipErrorText(&error);
        zip_error_fini(&error);
        throw WorkbookError("damaged zip: " + text);
    }
    zip_error_fini(&error);
}

ZipArchive::~ZipArchive()
{
    // Closes without writing anything back, and releases the source along with the archive.
    if (archive_)
        zip_discard(archive_);
}

bool ZipArchive::Contains(const std::string& name) const
{
    return zip_name_locate(archive_, name.c_str(), 0) >= 0;
}

zip_file* ZipArchive::Open(const std::string& name, MemberSizes& sizes, bool rawDeflate) const
{
    const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
    if (index < 0)
        return nullptr;

    // Only fields whose bit is set in stat.valid may be used. A size that is not recorded becomes
    // -1, which the later checks skip.
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0)
        throw WorkbookError("damaged zip: cannot read the entry of " + name);
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        throw WorkbookError("the workbook is encrypted");
    sizes.declared = (stat.valid & ZIP_STAT_SIZE) ? static_cast<std::int64_t>(stat.size) : -1;
    sizes.compressed = (stat.valid & ZIP_STAT_COMP_SIZE) ? static_cast<std::int64_t>(stat.comp_size) : -1;
    sizes.deflated = (stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method == ZIP_CM_DEFLATE;
    if (stat.valid & ZIP_STAT_CRC)
        sizes.crc = stat.crc;
    // An unrecorded size passes here and is limited during inflation instead. The shift turns
    // bytes into whole megabytes: 314572800 >> 20 gives 300.
    if (sizes.declared > limits::kMaxZipMemberBytes)
        throw WorkbookError("zip member " + name + " is too large when inflated (" +
                            std::to_string(sizes.declared >> 20) + " MB)");

    // libzip does not verify the checksum of a member opened with ZIP_FL_COMPRESSED, so raw bytes
    // are given out only when the caller has a recorded one to compare with.
    sizes.raw = rawDeflate && sizes.deflated && sizes.crc;
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), sizes.raw ? ZIP_FL_COMPRESSED : 0);
    if (!file)
        throw WorkbookError("damaged zip: cannot open " + name + ": " + zip_strerror(archive_));
    return file;
}

// The size is the running total so far, not that of the last chunk.
void ZipArchive::CheckInflated(const std::string& name, std::int64_t size, const MemberSizes& sizes)
{
    if (sizes.declared >= 0 && size > sizes.declared)
        throw WorkbookError("damaged zip: " + name + " is longer than its recorded size");
    if (size > limits::kMaxZipMemberBytes)
        throw WorkbookError("zip member " + name + " is too large when inflated");
    // The whole-number division drops the remainder, so 2999 bytes from 1000 count as ratio 2. The
    // max keeps a recorded compressed size of 0 from dividing by zero.
    if (sizes.compressed >= 0 && size > limits::kZipRatioExemptBytes &&
        size / std::max<std::int64_t>(sizes.compressed, 1) > limits::kMaxZipRatio)
        throw WorkbookError("zip member " + name + " inflates too far (ratio over " +
                            std::to_string(limits::kMaxZipRatio) + ":1)");
}

void ZipArchive::CheckComplete(const std::string& name, std::int64_t size, const MemberSizes& sizes)
{
    // CheckInflated has already refused a longer member, so a difference here means too few bytes.
    if (sizes.declared >= 0 && size != sizes.declared)
        throw WorkbookError("damaged zip: " + name + " is shorter than its recorded size");
}

std::optional<std::string> ZipArchive::Read(const std::string& name) const
{
    MemberSizes sizes;
    std::unique_ptr<zip_file_t, FileCloser> file(Open(name, sizes));
    if (!file)
        return std::nullopt;

    // Grow with the data actually inflated rather than trusting the recorded
    // size, and stop as soon as a limit is passed.
    std::string out;
    // Reserves at most 16 MB up front; past that the string grows as data arrives.
    if (sizes.declared > 0)
        out.reserve(static_cast<std::size_t>(std::min<std::int64_t>(sizes.declared, std::int64_t{16} << 20)));
    // Kept for the thread's next member: a fresh buffer for each small part
    // costs more than inflating it. Only what zip_fread gives is read.
    thread_local UninitialisedBuffer<char> chunk(std::size_t{1} << 16);
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), chunk.data(), chunk.size());
        // This also covers a wrong checksum, which libzip can report only after the member's last
        // bytes were read.
        if (got < 0)
            throw WorkbookError("damaged zip: cannot inflate " + name + ": " + zip_file_strerror(file.get()));
        if (got == 0)
            break;
        out.append(chunk.data(), static_cast<std::size_t>(got));
        // Checked after every append, so the output passes a limit by at most one chunk of 65536
        // bytes.
        CheckInflated(name, static_cast<std::int64_t>(out.size()), sizes);
    }
    CheckComplete(name, static_cast<std::int64_t>(out.size()), sizes);
    return out;
}

}  // namespace quorv
