/*
 * Writes a zip archive to a descriptor in order, going back only to fill in local headers. Begin
 * buffers a header with blank checksum and sizes, Write checksums and deflates data after it, End
 * flushes and patches the header, and Finish writes the central directory from m_members. One
 * member is open at a time, and Finish comes once, last. The first failure stays in m_error and
 * makes later calls return false. Offsets serve as file positions, so the archive has to begin at
 * the start of a seekable file.
 */
#include "platform/package/zip_writer.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace quorv {

namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndRecord = 0x06054b50;
constexpr std::uint32_t kZip64EndRecord = 0x06064b50;
constexpr std::uint32_t kZip64EndLocator = 0x07064b50;
constexpr std::uint16_t kZip64Field = 0x0001;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kVersion = 20;       // deflate
constexpr std::uint16_t kVersionZip64 = 45;
constexpr std::uint16_t kUtf8Names = 1 << 11;
// Every member is dated 1980-01-01 00:00, the earliest date the format
// holds, so the same listing gives the same bytes.
constexpr std::uint16_t kDosTime = 0;
// The day is in bits 0 to 4, the month from bit 5 and the years since 1980 from bit 9, so this is
// month 1, day 1, year 0.
constexpr std::uint16_t kDosDate = (1 << 5) | 1;
constexpr std::uint32_t kFull32 = 0xFFFFFFFF;

constexpr std::size_t kBufferBytes = std::size_t{1} << 20;
// isal_deflate takes at most 4 GiB a call.
constexpr std::size_t kMaxDeflateInput = std::size_t{1} << 30;

// Little-endian fields of a header, appended one after the other.
struct Fields {
    std::string bytes;

    Fields& u16(std::uint16_t v)
    {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>(v >> 8);
        return *this;
    }
    // The low half goes first: 0x04034b50 becomes the bytes 50 4B 03 04.
    Fields& u32(std::uint32_t v)
    {
        u16(static_cast<std::uint16_t>(v & 0xFFFF));
        return u16(static_cast<std::uint16_t>(v >> 16));
    }
    Fields& u64(std::uint64_t v)
    {
        u32(static_cast<std::uint32_t>(v & kFull32));
        return u32(static_cast<std::uint32_t>(v >> 32));
    }
    Fields& text(std::string_view t)
    {
        bytes += t;
        return *this;
    }
};

// A deflated member can come out larger than its input when the input does
// not compress; stored blocks cost a few bytes per 64 KiB, and some slack
// covers the rest.
std::uint64_t WorstCompressedSize(std::uint64_t size)
{
    // For 800000 bytes this gives 800000 + 100000 + 65536 = 965536.
    return size + size / 8 + (std::uint64_t{64} << 10);
}

std::uint16_t NameFlags(std::string_view name)
{
    // Only a name with bytes from 0x80 up sets the flag. Both headers work it out from the same
    // name and so agree.
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? 0 : kUtf8Names;
}

}  // namespace

struct ZipWriter::Deflater {
    isal_zstream stream{};
    UninitialisedBuffer<std::uint8_t> levelBuffer;  // the deflater sets up what it uses
    UninitialisedBuffer<std::uint8_t> output;       // the writer's buffer while no writer has it

    void Start(int level)
    {
        // The working memory each level asks for; level 0 needs none.
        static constexpr std::size_t kLevelBytes[] = {ISAL_DEF_LVL0_DEFAULT, ISAL_DEF_LVL1_DEFAULT,
                                                      ISAL_DEF_LVL2_DEFAULT, ISAL_DEF_LVL3_DEFAULT};
        // The init resets the stream, so level and buffer have to be set after it. It also selects
        // raw deflate without a gzip or zlib wrapper, as a zip member needs. Begin checks `level`
        // before it indexes the table.
        isal_deflate_init(&stream);
        stream.level = static_cast<std::uint32_t>(level);
        levelBuffer.resize(kLevelBytes[level]);
        stream.level_buf = levelBuffer.data();
        stream.level_buf_size = static_cast<std::uint32_t>(levelBuffer.size());
        stream.flush = NO_FLUSH;
    }
};

// The last writer's deflater and buffers, kept for the thread's next writer:
// a small package (a presentation, a short listing) costs less to write than
// a fresh megabyte and deflate state cost to map, and under the sanitizers to
// poison and unmap again. Only bytes a writer has written are read back.
std::unique_ptr<ZipWriter::Deflater>& ZipWriter::SpareDeflater()
{
    thread_local std::unique_ptr<Deflater> spare;
    return spare;
}

// A caller can lower the limit but not raise it above kLimit32; a low one brings out the Zip64
// forms in a small archive. Taking the spare leaves the slot null, so a second writer alive on the
// same thread makes its own.
ZipWriter::ZipWriter(int fd, std::uint64_t limit32)
    : m_fd(fd), m_limit32(std::min(limit32, kLimit32)), m_deflater(std::move(SpareDeflater()))
{
    if (!m_deflater)
        m_deflater = std::make_unique<Deflater>();
    m_buffer = std::move(m_deflater->output);
    m_buffer.resize(kBufferBytes);
}

ZipWriter::~ZipWriter()
{
    // Nothing is flushed here: what is still buffered without a Finish is dropped. A spare already
    // in the slot is replaced and freed.
    m_deflater->output = std::move(m_buffer);
    SpareDeflater() = std::move(m_deflater);
}

bool ZipWriter::Fail(std::string reason)
{
    // The first reason is kept, since later failures may only follow from it.
    if (m_error.empty())
        m_error = std::move(reason);
    return false;
}

bool ZipWriter::Flush()
{
    const std::uint8_t* p = m_buffer.data();
    std::size_t left = m_used;
    while (left > 0) {
        // write may take only part of the buffer, so the loop goes on from where it stopped. A
        // return of 0 counts as a failure, which keeps the loop from running forever.
        const ssize_t written = ::write(m_fd, p, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return Fail(written < 0 ? std::strerror(errno) : "nothing could be written");
        p += written;
        left -= static_cast<std::size_t>(written);
    }
    m_flushed += m_used;
    m_used = 0;
    return true;
}

bool ZipWriter::Put(const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (m_used == m_buffer.size() && !Flush())
            return false;
        const std::size_t n = std::min(bytes.size() - done, m_buffer.size() - m_used);
        std::memcpy(m_buffer.data() + m_used, bytes.data() + done, n);
        m_used += n;
        done += n;
    }
    return true;
}

bool ZipWriter::WriteAt(std::uint64_t offset, const std::string& bytes)
{
    // pwrite leaves the file position alone, so later flushes go on at the end of the archive.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::pwrite(m_fd, bytes.data() + done, bytes.size() - done,
                                         static_cast<off_t>(offset + done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return Fail(written < 0 ? std::strerror(errno) : "nothing could be written");
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool ZipWriter::Deflate(std::string_view data, bool last)
{
    isal_zstream& stream = m_deflater->stream;
    stream.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<std::uint32_t>(data.size());
    stream.end_of_stream = last ? 1 : 0;
    for (;;) {
        if (m_used == m_buffer.size() && !Flush())
            return false;
        const std::size_t room = m_buffer.size() - m_used;
        stream.next_out = m_buffer.data() + m_used;
        stream.avail_out = static_cast<std::uint32_t>(room);
        if (isal_deflate(&stream) != COMP_OK)
            return Fail("cannot compress the data");
        m_used += room - stream.avail_out;
        // In the middle of a member, used-up input is enough, as the stream keeps what it has not
        // put out yet. For the last call the loop runs until ZSTATE_END, however many buffers that
        // takes, or the member would be cut short.
        const bool consumed = stream.avail_in == 0;
        if (consumed && (!last || stream.internal_state.state == ZSTATE_END))
            return true;
    }
}

bool ZipWriter::Begin(std::string_view name, std::uint64_t sizeBound, int level)
{
    if (!m_error.empty())
        return false;
    if (m_open || m_finished)
        return Fail("a member was begun out of turn");
    if (level < kFastest || level > kSmallest)
        return Fail("no such compression level");
    Member member;
    member.name = name;
    member.headerOffset = Offset();
    // Zip64 has to be settled now, because the header cannot grow once data follows it. Too high a
    // bound costs only a few header bytes; too low a one can make End fail.
    member.zip64Sizes = WorstCompressedSize(sizeBound) >= m_limit32;
    // Both headers name the same version: Zip64's when either has a Zip64 field.
    member.version = member.zip64Sizes || member.headerOffset >= m_limit32 ? kVersionZip64 : kVersion;

    // Checksum and sizes are filled in by End.
    Fields header;
    header.u32(kLocalHeader)
        .u16(member.version)
        .u16(NameFlags(name))
        .u16(kDeflated)
        .u16(kDosTime)
        .u16(kDosDate)
        .u32(0)
        .u32(member.zip64Sizes ? kFull32 : 0)
        .u32(member.zip64Sizes ? kFull32 : 0)
        .u16(static_cast<std::uint16_t>(name.size()))
        .u16(member.zip64Sizes ? 20 : 0)
        .text(name);
    // The field takes 2 + 2 + 8 + 8 = 20 bytes: id, length and two zeroed sizes for End to patch.
    if (member.zip64Sizes)
        header.u16(kZip64Field).u16(16).u64(0).u64(0);
    if (!Put(header.bytes))
        return false;
    // Taken after the header, so that End measures the compressed data alone.
    member.dataOffset = Offset();
    m_members.push_back(std::move(member));
    m_deflater->Start(level);
    m_open = true;
    return true;
}

bool ZipWriter::Write(std::string_view data)
{
    if (!m_error.empty())
        return false;
    if (!m_open)
        return Fail("data came outside a member");
    Member& member = m_members.back();
    while (!data.empty()) {
        // The checksum covers the bytes before compression and carries on from piece to piece. A
        // call with 2.5 GiB goes through as 1, 1 and 0.5 GiB, each fitting the deflater's 32-bit
        // count.
        const std::string_view piece = data.substr(0, kMaxDeflateInput);
        member.crc = crc32_gzip_refl(member.crc, reinterpret_cast<const unsigned char*>(piece.data()), piece.size());
        member.size += piece.size();
        if (!Deflate(piece, false))
            return false;
        data.remove_prefix(piece.size());
    }
    return true;
}

bool ZipWriter::End()
{
    if (!m_error.empty())
        return false;
    if (!m_open)
        return Fail("a member was ended out of turn");
    // The flush has to come before the patches: a header still in the buffer would later be
    // written over the patched bytes.
    if (!Deflate({}, true) || !Flush())
        return false;
    m_open = false;
    Member& member = m_members.back();
    member.compressedSize = Offset() - member.dataOffset;

    Fields patch;  // from the checksum on
    // The checksum sits 14 bytes into the header, after the 4-byte signature and five 2-byte
    // fields.
    patch.u32(member.crc);
    if (member.zip64Sizes) {
        if (!WriteAt(member.headerOffset + 14, patch.bytes))
            return false;
        Fields sizes;
        // Here the uncompressed size comes first, while in the 32-bit fields the compressed one
        // does. The sizes follow 30 fixed bytes, the name, and 4 bytes of id and length: with an
        // 8-byte name they start at byte 42 of the header.
        sizes.u64(member.size).u64(member.compressedSize);
        return WriteAt(member.headerOffset + 30 + member.name.size() + 4, sizes.bytes);
    }
    // Reached when `sizeBound` was too low: this header has no place for 64-bit sizes, so the
    // archive fails rather than record cut-off ones.
    if (member.size >= m_limit32 || member.compressedSize >= m_limit32)
        return Fail("a member grew larger than its header can record");
    patch.u32(static_cast<std::uint32_t>(member.compressedSize)).u32(static_cast<std::uint32_t>(member.size));
    return WriteAt(member.headerOffset + 14, patch.bytes);
}

bool ZipWriter::Add(std::string_view name, std::string_view data, int level)
{
    return Begin(name, data.size(), level) && Write(data) && End();
}

bool ZipWriter::Finish()
{
    if (!m_error.empty())
        return false;
    if (m_open || m_finished)
        return Fail("the archive was finished out of turn");
    m_finished = true;

    const std::uint64_t directoryOffset = Offset();
    for (const Member& member : m_members) {
        // A member whose local header has Zip64 sizes has them here too, so
        // both headers agree; a distant header's offset needs Zip64 as well.
        const bool farOffset = member.headerOffset >= m_limit32;
        // The format fixes the order as size, compressed size, offset, and a value appears only
        // when its 32-bit field is all ones. Sizes and offset together make 16 + 8 = 24 bytes,
        // recorded as 28 with id and length; the offset alone makes 8, recorded as 12.
        Fields extra;
        if (member.zip64Sizes)
            extra.u64(member.size).u64(member.compressedSize);
        if (farOffset)
            extra.u64(member.headerOffset);
        const bool zip64 = !extra.bytes.empty();
        Fields entry;
        entry.u32(kCentralHeader)
            .u16(member.version)  // made by MS-DOS, like the version needed
            .u16(member.version)
            .u16(NameFlags(member.name))
            .u16(kDeflated)
            .u16(kDosTime)
            .u16(kDosDate)
            .u32(member.crc)
            .u32(member.zip64Sizes ? kFull32 : static_cast<std::uint32_t>(member.compressedSize))
            .u32(member.zip64Sizes ? kFull32 : static_cast<std::uint32_t>(member.size))
            .u16(static_cast<std::uint16_t>(member.name.size()))
            .u16(static_cast<std::uint16_t>(zip64 ? extra.bytes.size() + 4 : 0))
            .u16(0)   // comment
            .u16(0)   // disk
            .u16(0)   // internal attributes
            .u32(0)   // external attributes
            .u32(farOffset ? kFull32 : static_cast<std::uint32_t>(member.headerOffset))
            .text(member.name);
        if (zip64)
            entry.u16(kZip64Field).u16(static_cast<std::uint16_t>(extra.bytes.size())).text(extra.bytes);
        if (!Put(entry.bytes))
            return false;
    }
    // Measured before the end records, which do not belong to the directory.
    const std::uint64_t directorySize = Offset() - directoryOffset;
    const std::uint64_t count = m_members.size();

    // 0xFFFF itself marks a count held in the Zip64 record, so 65535 members already need that
    // record.
    const bool manyMembers = count >= 0xFFFF;
    const bool bigDirectory = directorySize >= m_limit32;
    const bool farDirectory = directoryOffset >= m_limit32;
    Fields end;
    if (manyMembers || bigDirectory || farDirectory) {
        const std::uint64_t recordOffset = Offset();
        // The 44 is 2 + 2 for versions, 4 + 4 for disk numbers and 4 * 8 for the counts, size and
        // offset. The locator after it tells a reader coming from the plain end record where this
        // one starts.
        end.u32(kZip64EndRecord)
            .u64(44)  // the record's size after this field
            .u16(kVersionZip64)
            .u16(kVersionZip64)
            .u32(0)
            .u32(0)
            .u64(count)
            .u64(count)
            .u64(directorySize)
            .u64(directoryOffset);
        end.u32(kZip64EndLocator).u32(0).u64(recordOffset).u32(1);
    }
    const auto count16 = static_cast<std::uint16_t>(manyMembers ? 0xFFFF : count);
    // This record is written in either case, as readers look for it at the end of the file first.
    end.u32(kEndRecord)
        .u16(0)
        .u16(0)
        .u16(count16)
        .u16(count16)
        .u32(bigDirectory ? kFull32 : static_cast<std::uint32_t>(directorySize))
        .u32(farDirectory ? kFull32 : static_cast<std::uint32_t>(directoryOffset))
        .u16(0);  // comment
    return Put(end.bytes) && Flush();
}

}  // namespace quorv
