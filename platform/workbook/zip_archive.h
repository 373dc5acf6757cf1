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

namespace quorv {

class ZipArchive {
public:
    // Throws WorkbookError("damaged zip ...") when the archive cannot be opened.
    // The bytes must outlive the archive.
    explicit ZipArchive(std::span<const std::uint8_t> bytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool Contains(const std::string& name) const;
    // The inflated member, or nullopt when there is no such member.
    std::optional<std::string> Read(const std::string& name) const;

private:
    zip* archive_ = nullptr;
};

}  // namespace quorv
