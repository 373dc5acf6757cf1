// Writes a zip archive front to back into a new file: members deflated by
// ISA-L at a level chosen per member as their bytes come, checksum and sizes
// filled into the local header once known, Zip64 only where a member or the
// archive needs it. Used by every package we write: the listing workbook,
// whose first sheet is never held whole (streamed_member.h), and the
// presentation.
#pragma once

#include "base/uninitialised_buffer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorv {

class ZipWriter {
public:
    // The largest value the zip format's 32-bit fields hold; a larger one
    // goes into a Zip64 record.
    static constexpr std::uint64_t kLimit32 = 0xFFFFFFFF;

    // ISA-L's deflate levels: 0 the fastest, 3 the smallest output.
    static constexpr int kFastest = 0;
    static constexpr int kSmallest = 3;

    // `fd`: a new regular file open for writing, which the writer leaves
    // open. `limit32` lowers the point where Zip64 records take over, so
    // tests can reach them with small archives.
    explicit ZipWriter(int fd, std::uint64_t limit32 = kLimit32);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // A member in one piece, deflated at `level` (kFastest .. kSmallest).
    bool Add(std::string_view name, std::string_view data, int level);

    // A member in pieces: Begin, Write as often as needed, End. `sizeBound`
    // is at least the member's size; it decides whether the member's local
    // header makes room for Zip64 sizes, which must be known before its data.
    bool Begin(std::string_view name, std::uint64_t sizeBound, int level);
    bool Write(std::string_view data);
    bool End();

    // The central directory and the end records; nothing can follow.
    bool Finish();

    // Why a call returned false; every later call fails too.
    const std::string& Error() const { return m_error; }

private:
    struct Member {
        std::string name;
        std::uint64_t headerOffset = 0;
        std::uint64_t dataOffset = 0;
        std::uint64_t size = 0;
        std::uint64_t compressedSize = 0;
        std::uint32_t crc = 0;
        bool zip64Sizes = false;  // the local header records its sizes in a Zip64 field
        std::uint16_t version = 0;  // needed to extract
    };
    struct Deflater;
    static std::unique_ptr<Deflater>& SpareDeflater();

    bool Deflate(std::string_view data, bool last);
    bool Put(const std::string& bytes);
    bool Flush();
    bool WriteAt(std::uint64_t offset, const std::string& bytes);
    bool Fail(std::string reason);
    std::uint64_t Offset() const { return m_flushed + m_used; }

    int m_fd;
    std::uint64_t m_limit32;
    std::unique_ptr<Deflater> m_deflater;
    UninitialisedBuffer<std::uint8_t> m_buffer;  // bytes on their way to the file
    std::size_t m_used = 0;
    std::uint64_t m_flushed = 0;         // bytes already in the file
    std::vector<Member> m_members;
    bool m_open = false;                 // a member is between Begin and End
    bool m_finished = false;
    std::string m_error;
};

}  // namespace quorv
