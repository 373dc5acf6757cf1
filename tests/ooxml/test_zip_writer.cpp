// The zip writer's archives: read back by libzip with its strict checks,
// every local header agreeing with its central directory entry, Zip64
// records exactly where a member or the archive needs them (reached with a
// lowered limit), every deflate level, a member streamed through a second
// thread, and failed writes reported with their reason.
#include "platform/package/streamed_member.h"
#include "platform/package/zip_writer.h"
#include "tests/presentation/file_size_limit.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <unistd.h>

namespace quorv {
namespace test {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace test

namespace {

constexpr int kLevel = 1;

std::uint64_t Le(const test::Bytes& b, std::size_t at, int bytes)
{
    if (at + static_cast<std::size_t>(bytes) > b.size())
        throw std::out_of_range("field beyond the end of the archive");
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return v;
}

// One member as its two headers describe it.
struct Entry {
    std::string name;
    std::uint64_t version = 0, flags = 0, method = 0, crc = 0, size = 0, compressedSize = 0, offset = 0;
    bool zip64Sizes = false;   // sizes in a Zip64 field
    bool zip64Offset = false;  // header offset in a Zip64 field
};

struct Layout {
    std::vector<Entry> entries;
    bool zip64End = false;
};

// The Zip64 field of an extra block, with `wanted` 8-byte values in order.
std::vector<std::uint64_t> Zip64Values(const test::Bytes& b, std::size_t at, std::size_t length)
{
    for (std::size_t p = at; p + 4 <= at + length;) {
        const auto id = Le(b, p, 2);
        const auto size = Le(b, p + 2, 2);
        if (id == 1) {
            std::vector<std::uint64_t> values;
            for (std::size_t v = 0; v + 8 <= size; v += 8)
                values.push_back(Le(b, p + 4 + v, 8));
            return values;
        }
        p += 4 + size;
    }
    return {};
}

// Walks the end records and the central directory, and checks each local
// header against its entry and that members follow one another with no gap.
Layout ReadLayout(const test::Bytes& b)
{
    Layout layout;
    const std::size_t end = b.size() - 22;
    EXPECT_EQ(Le(b, end, 4), 0x06054b50u) << "end record last, no comment";
    std::uint64_t count = Le(b, end + 10, 2);
    std::uint64_t directorySize = Le(b, end + 12, 4);
    std::uint64_t directoryOffset = Le(b, end + 16, 4);
    if (end >= 20 && Le(b, end - 20, 4) == 0x07064b50) {
        layout.zip64End = true;
        const std::size_t record = Le(b, end - 20 + 8, 8);
        EXPECT_EQ(Le(b, record, 4), 0x06064b50u);
        EXPECT_EQ(record + 56, end - 20) << "the Zip64 record right before its locator";
        count = Le(b, record + 32, 8);
        directorySize = Le(b, record + 40, 8);
        directoryOffset = Le(b, record + 48, 8);
    }
    EXPECT_EQ(directoryOffset + directorySize, layout.zip64End ? end - 76 : end);

    std::size_t p = directoryOffset;
    for (std::uint64_t i = 0; i < count; ++i) {
        EXPECT_EQ(Le(b, p, 4), 0x02014b50u);
        Entry e;
        e.version = Le(b, p + 6, 2);
        e.flags = Le(b, p + 8, 2);
        e.method = Le(b, p + 10, 2);
        e.crc = Le(b, p + 16, 4);
        e.compressedSize = Le(b, p + 20, 4);
        e.size = Le(b, p + 24, 4);
        const std::size_t nameLength = Le(b, p + 28, 2);
        const std::size_t extraLength = Le(b, p + 30, 2);
        e.offset = Le(b, p + 42, 4);
        e.name.assign(reinterpret_cast<const char*>(&b[p + 46]), nameLength);
        std::vector<std::uint64_t> values = Zip64Values(b, p + 46 + nameLength, extraLength);
        std::size_t next = 0;
        e.zip64Sizes = e.size == 0xFFFFFFFF;
        EXPECT_EQ(e.compressedSize == 0xFFFFFFFF, e.zip64Sizes) << e.name << ": both sizes or neither";
        if (e.zip64Sizes) {
            e.size = values.at(next++);
            e.compressedSize = values.at(next++);
        }
        e.zip64Offset = e.offset == 0xFFFFFFFF;
        if (e.zip64Offset)
            e.offset = values.at(next++);
        EXPECT_EQ(next, values.size()) << e.name << ": no Zip64 value that is not needed";
        EXPECT_EQ(e.version, e.zip64Sizes || e.zip64Offset ? 45u : 20u) << e.name;
        layout.entries.push_back(e);
        p += 46 + nameLength + extraLength;
    }

    // Local headers, front to back.
    std::uint64_t expectedOffset = 0;
    for (const Entry& e : layout.entries) {
        SCOPED_TRACE(e.name);
        const std::size_t h = e.offset;
        EXPECT_EQ(h, expectedOffset) << "members follow one another";
        EXPECT_EQ(Le(b, h, 4), 0x04034b50u);
        EXPECT_EQ(Le(b, h + 4, 2), e.version) << "both headers name the same version";
        EXPECT_EQ(Le(b, h + 6, 2), e.flags);
        EXPECT_EQ(Le(b, h + 6, 2) & 8, 0u) << "no data descriptor";
        EXPECT_EQ(Le(b, h + 8, 2), e.method);
        EXPECT_EQ(Le(b, h + 14, 4), e.crc);
        const std::size_t nameLength = Le(b, h + 26, 2);
        const std::size_t extraLength = Le(b, h + 28, 2);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[h + 30]), nameLength), e.name);
        const std::vector<std::uint64_t> values = Zip64Values(b, h + 30 + nameLength, extraLength);
        if (e.zip64Sizes) {
            EXPECT_EQ(Le(b, h + 18, 4), 0xFFFFFFFFu);
            EXPECT_EQ(Le(b, h + 22, 4), 0xFFFFFFFFu);
            EXPECT_EQ(values, (std::vector<std::uint64_t>{e.size, e.compressedSize}));
        } else {
            EXPECT_EQ(Le(b, h + 18, 4), e.compressedSize);
            EXPECT_EQ(Le(b, h + 22, 4), e.size);
            EXPECT_EQ(extraLength, 0u);
        }
        expectedOffset = h + 30 + nameLength + extraLength + e.compressedSize;
    }
    EXPECT_EQ(expectedOffset, directoryOffset) << "the directory right after the last member";
    return layout;
}

// Every member's content as libzip reads it, checksums checked.
std::map<std::string, std::string> ReadMembers(const std::string& path)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        ADD_FAILURE() << "libzip cannot open the archive: error " << error;
        return {};
    }
    std::map<std::string, std::string> members;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        std::string content(stat.size, '\0');
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        const zip_int64_t read = file ? zip_fread(file, content.data(), content.size()) : -1;
        char extra;
        EXPECT_EQ(read, static_cast<zip_int64_t>(content.size())) << stat.name;
        EXPECT_EQ(file ? zip_fread(file, &extra, 1) : -1, 0) << stat.name << ": the checksum is right";
        if (file)
            zip_fclose(file);
        members[stat.name] = content;
    }
    zip_close(archive);
    return members;
}

std::string RandomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

std::string SheetLikeText(std::size_t rows)
{
    std::string text;
    for (std::size_t r = 1; r <= rows; ++r)
        text += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\"><is><t>ID" +
                std::to_string(r * 7919 % 100003) + "</t></is></c></row>";
    return text;
}

class ZipWriterTest : public ::testing::Test {
protected:
    std::string Path() const { return m_dir.filePath(QStringLiteral("out.zip")).toStdString(); }
    int Create() { return ::open(Path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); }

    QTemporaryDir m_dir;
};

// Members in one piece and in many, of all sizes and kinds, a name that is
// not ASCII among them.
TEST_F(ZipWriterTest, MembersReadBackAndHeadersAgree)
{
    const std::map<std::string, std::string> members = {
        {"[Content_Types].xml", "<Types/>"},
        {"empty", ""},
        {"xl/worksheets/sheet1.xml", SheetLikeText(60000)},  // larger than the writer's buffer
        {"noise.bin", RandomBytes(1500000, 7)},
        {"Grüße.txt", "hello"},
    };
    const int fd = Create();
    ASSERT_GE(fd, 0);
    {
        ZipWriter zip(fd);
        for (const auto& [name, content] : members) {
            if (content.size() < 100000) {
                ASSERT_TRUE(zip.Add(name, content, kLevel)) << zip.Error();
                continue;
            }
            ASSERT_TRUE(zip.Begin(name, content.size(), kLevel)) << zip.Error();
            // Uneven pieces, one of them empty.
            for (std::size_t at = 0, piece = 0; at < content.size(); at += piece)
                ASSERT_TRUE(zip.Write(std::string_view(content).substr(at, piece = (at * 31 + 17) % 70001)));
            ASSERT_TRUE(zip.End()) << zip.Error();
        }
        ASSERT_TRUE(zip.Finish()) << zip.Error();
    }
    ::close(fd);

    EXPECT_EQ(ReadMembers(Path()), members);
    const Layout layout = ReadLayout(test::ReadFileBytes(Path()));
    EXPECT_FALSE(layout.zip64End);
    ASSERT_EQ(layout.entries.size(), members.size());
    for (const Entry& e : layout.entries) {
        EXPECT_FALSE(e.zip64Sizes || e.zip64Offset) << e.name;
        EXPECT_EQ(e.method, 8u) << e.name;
        EXPECT_EQ(e.flags, e.name == "Grüße.txt" ? 0x800u : 0u) << "UTF-8 names are marked as such";
    }
    const auto sheet = std::find_if(layout.entries.begin(), layout.entries.end(),
                                    [](const Entry& e) { return e.name == "xl/worksheets/sheet1.xml"; });
    EXPECT_LT(sheet->compressedSize * 4, sheet->size) << "sheet XML compresses";
}

// With the 32-bit limit lowered to a few kilobytes, a member whose bound
// passes it gets Zip64 sizes in both headers, members beyond it a Zip64
// offset, and the archive a Zip64 end record; a small member before any of
// that gets none.
TEST_F(ZipWriterTest, Zip64WhereAMemberOrTheArchiveNeedsIt)
{
    const std::uint64_t limit = 100000;
    const std::string big = SheetLikeText(20000);
    const int fd = Create();
    ASSERT_GE(fd, 0);
    {
        ZipWriter zip(fd, limit);
        ASSERT_TRUE(zip.Add("first.xml", "<small/>", kLevel));
        ASSERT_TRUE(zip.Begin("big.xml", big.size(), kLevel));
        ASSERT_TRUE(zip.Write(big));
        ASSERT_TRUE(zip.End());
        ASSERT_TRUE(zip.Add("noise.bin", RandomBytes(120000, 3), kLevel));  // starts and ends past the limit
        ASSERT_TRUE(zip.Add("last.xml", "<small/>", kLevel));
        ASSERT_TRUE(zip.Finish()) << zip.Error();
    }
    ::close(fd);

    const auto members = ReadMembers(Path());
    EXPECT_EQ(members.at("big.xml"), big);
    EXPECT_EQ(members.at("noise.bin"), RandomBytes(120000, 3));
    const Layout layout = ReadLayout(test::ReadFileBytes(Path()));
    ASSERT_EQ(layout.entries.size(), 4u);
    EXPECT_FALSE(layout.entries[0].zip64Sizes || layout.entries[0].zip64Offset);
    EXPECT_TRUE(layout.entries[1].zip64Sizes);
    EXPECT_FALSE(layout.entries[1].zip64Offset);
    EXPECT_TRUE(layout.entries[2].zip64Sizes) << "its bound passes the limit";
    EXPECT_TRUE(layout.entries[2].zip64Offset);
    EXPECT_FALSE(layout.entries[3].zip64Sizes);
    EXPECT_TRUE(layout.entries[3].zip64Offset);
    EXPECT_TRUE(layout.zip64End);
}

TEST_F(ZipWriterTest, AMemberThatOutgrowsItsBoundFailsRatherThanLie)
{
    const int fd = Create();
    ASSERT_GE(fd, 0);
    ZipWriter zip(fd, 100000);
    ASSERT_TRUE(zip.Begin("said-small.bin", 10, kLevel));
    ASSERT_TRUE(zip.Write(RandomBytes(200000, 5)));
    EXPECT_FALSE(zip.End());
    EXPECT_NE(zip.Error().find("larger than its header can record"), std::string::npos) << zip.Error();
    EXPECT_FALSE(zip.Finish());
    ::close(fd);
}

// The file may grow no further (as on a full disk): the write fails with the
// system's reason, and so does everything after it.
TEST_F(ZipWriterTest, AFailedWriteSaysWhyAndEverythingAfterFails)
{
    const int fd = Create();
    ASSERT_GE(fd, 0);
    ZipWriter zip(fd);
    const std::string noise = RandomBytes(4 << 20, 11);
    bool written = false;
    bool finished = false;
    {
        const test::FileSizeLimit limit(256 * 1024);
        ASSERT_TRUE(limit.active());
        written = zip.Begin("noise.bin", noise.size(), kLevel) && zip.Write(noise) && zip.End();
        finished = zip.Finish();
    }
    ::close(fd);
    EXPECT_FALSE(written);
    EXPECT_FALSE(finished);
    EXPECT_EQ(zip.Error(), std::strerror(EFBIG));
    EXPECT_FALSE(zip.Add("more", "x", kLevel));
}

// Each level gives a member that reads back and compresses; a level ISA-L
// does not have is refused before anything of the member is written.
TEST_F(ZipWriterTest, EveryLevelReadsBackAndAnUnknownOneIsRefused)
{
    const std::string sheet = SheetLikeText(20000);
    std::map<std::string, std::string> expected;
    const int fd = Create();
    ASSERT_GE(fd, 0);
    {
        ZipWriter zip(fd);
        for (int level = ZipWriter::kFastest; level <= ZipWriter::kSmallest; ++level) {
            const std::string name = "level" + std::to_string(level);
            ASSERT_TRUE(zip.Add(name, sheet, level)) << zip.Error();
            expected[name] = sheet;
        }
        ASSERT_TRUE(zip.Finish()) << zip.Error();
    }
    ::close(fd);
    EXPECT_EQ(ReadMembers(Path()), expected);
    for (const Entry& e : ReadLayout(test::ReadFileBytes(Path())).entries)
        EXPECT_LT(e.compressedSize * 4, e.size) << e.name;

    for (const int level : {ZipWriter::kFastest - 1, ZipWriter::kSmallest + 1}) {
        ZipWriter refusing(fd);  // the closed descriptor: nothing may reach it
        EXPECT_FALSE(refusing.Add("x", "data", level)) << level;
        EXPECT_NE(refusing.Error().find("level"), std::string::npos) << refusing.Error();
    }
}

// Each writer takes over the deflater and buffers of the last one on its
// thread: what the last one left there, even a member dropped half-way at
// another level, must not reach the next archive's bytes.
TEST_F(ZipWriterTest, AWriterAfterAnotherWritesTheSameBytes)
{
    const std::string sheet = SheetLikeText(30000);  // with the noise, the archive outgrows the writer's buffer
    const std::string noise = RandomBytes(300000, 11);
    auto write = [&](const std::string& path) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ZipWriter zip(fd);
        for (int level = ZipWriter::kFastest; level <= ZipWriter::kSmallest; ++level) {
            ASSERT_TRUE(zip.Add("sheet" + std::to_string(level), sheet, level)) << zip.Error();
            ASSERT_TRUE(zip.Add("noise" + std::to_string(level), noise, level)) << zip.Error();
        }
        ASSERT_TRUE(zip.Finish()) << zip.Error();
        ::close(fd);
    };
    const std::string first = m_dir.filePath(QStringLiteral("first.zip")).toStdString();
    const std::string second = m_dir.filePath(QStringLiteral("second.zip")).toStdString();
    write(first);
    {
        const int fd = ::open(m_dir.filePath(QStringLiteral("dropped.zip")).toStdString().c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ZipWriter dropped(fd);
        ASSERT_TRUE(dropped.Begin("half", noise.size(), ZipWriter::kSmallest));
        ASSERT_TRUE(dropped.Write(RandomBytes(200000, 12)));
        ::close(fd);
    }
    write(second);
    EXPECT_EQ(test::ReadFileBytes(first), test::ReadFileBytes(second));
}

// A member made in pieces on this thread and deflated on a second one: the
// pieces come in every size, a write larger than a pipe's piece among them,
// and the member reads back whole between members added the usual way.
TEST_F(ZipWriterTest, AStreamedMemberReadsBackWhole)
{
    std::string expected;
    const int fd = Create();
    ASSERT_GE(fd, 0);
    {
        ZipWriter zip(fd);
        ASSERT_TRUE(zip.Add("before.xml", "<a/>", kLevel));
        {
            StreamedMember member(zip, "streamed.xml", 8 << 20, kLevel);
            for (std::size_t i = 0; i < 3000; ++i) {
                const std::string piece = SheetLikeText(1 + i % 7) + std::string(i == 1500 ? 600000 : 0, 'x');
                expected += piece;
                if (i % 2 == 0) {
                    ASSERT_TRUE(member.Append(piece));
                } else {
                    char* out = member.Room(piece.size());
                    ASSERT_NE(out, nullptr);
                    member.Used(std::copy(piece.begin(), piece.end(), out));
                }
            }
            ASSERT_TRUE(member.Close()) << zip.Error();
        }
        ASSERT_TRUE(zip.Add("after.xml", "<b/>", kLevel));
        ASSERT_TRUE(zip.Finish()) << zip.Error();
    }
    ::close(fd);
    const auto members = ReadMembers(Path());
    EXPECT_EQ(members.at("streamed.xml"), expected);
    EXPECT_EQ(members.at("before.xml"), "<a/>");
    EXPECT_EQ(members.at("after.xml"), "<b/>");
    ReadLayout(test::ReadFileBytes(Path()));
}

// When the file can grow no further, the maker is told at its next request
// for room and the member does not close; a member dropped without closing
// stops its thread, and the archive takes nothing more.
TEST_F(ZipWriterTest, AStreamedMemberStopsWhenTheFileFailsOrIsDropped)
{
    const std::string noise = RandomBytes(1 << 20, 13);
    {
        const int fd = Create();
        ASSERT_GE(fd, 0);
        ZipWriter zip(fd);
        bool refused = false;
        {
            const test::FileSizeLimit limit(256 * 1024);
            ASSERT_TRUE(limit.active());
            StreamedMember member(zip, "noise.bin", 64 << 20, kLevel);
            for (int i = 0; i < 64 && !refused; ++i)
                refused = !member.Append(noise);
            EXPECT_TRUE(refused) << "the maker learns that the archive failed";
            EXPECT_FALSE(member.Close());
        }
        EXPECT_EQ(zip.Error(), std::strerror(EFBIG));
        ::close(fd);
    }
    ::unlink(Path().c_str());
    {
        const int fd = Create();
        ASSERT_GE(fd, 0);
        ZipWriter zip(fd);
        {
            StreamedMember member(zip, "dropped.bin", 64 << 20, kLevel);
            ASSERT_TRUE(member.Append(noise));
        }
        EXPECT_FALSE(zip.Finish()) << "the dropped member was never ended";
        ::close(fd);
    }
}

}  // namespace
}  // namespace quorv
