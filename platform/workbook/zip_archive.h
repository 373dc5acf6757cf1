// Read-only view of a zip archive held in memory, used by the .xlsx and .ods
// readers. Members are inflated whole, within the size and ratio limits; a
// member whose recorded sizes lie is caught while inflating.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

struct zip;
struct zip_file;
struct zip_source;
struct zip_error;

namespace quorv {

class ZipArchive {
public:
    // Throws WorkbookError("damaged zip ...") when the archive cannot be opened.
    // The bytes must outlive the archive.
    explicit ZipArchive(std::span<const std::uint8_t> bytes);
    // Reads the archive from a file as its members are read, so that the
    // file is never held whole in memory.
    explicit ZipArchive(const std::string& path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool Contains(const std::string& name) const;
    // The inflated member, or nullopt when there is no such member.
    std::optional<std::string> Read(const std::string& name) const;

    // For reading a member piece by piece (MemberStream): opens it for
    // zip_fread after checking what its entry records, or returns nullptr
    // when there is no such member. The caller closes it with zip_fclose.
    struct MemberSizes {
        std::int64_t declared = -1;    // inflated size, -1 when not recorded
        std::int64_t compressed = -1;
        bool deflated = false;          // compressed with deflate
        std::optional<std::uint32_t> crc;
        bool raw = false;               // opened for its compressed bytes
    };
    // `rawDeflate`: a deflated member whose entry records its checksum is
    // opened for zip_fread to give its compressed bytes, for the caller to
    // inflate and check (sizes.raw says so).
    zip_file* Open(const std::string& name, MemberSizes& sizes, bool rawDeflate = false) const;
    // Throws when `inflated` bytes of the member pass a limit or its size.
    static void CheckInflated(const std::string& name, std::int64_t inflated, const MemberSizes& sizes);
    // Throws when the member ended at `inflated` bytes short of its size.
    static void CheckComplete(const std::string& name, std::int64_t inflated, const MemberSizes& sizes);

private:
    void OpenSource(zip_source* source, zip_error* error);

    zip* archive_ = nullptr;
};

}  // namespace quorv
