// Damaged metafile bytes are refused with a reason, never a crash: broken
// sizes, truncation, a bad header, counts far beyond the record.
#include "metafile_fixtures.h"

#include "platform/metafile/emf_constants.h"
#include "platform/metafile/metafile_player.h"
#include "platform/metafile/metafile_reader.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

namespace quorv {
namespace {

using namespace quorv::test;
using Bytes = std::vector<std::uint8_t>;

// The line and the label supply the polyline, text, EMF+ line, string and font records that the
// damage cases look up. Removing either operation makes those lookups throw.
Bytes sample()
{
    const Metafile m = record({op::SetSmoothing{SmoothingMode::HighQuality}, op::Line{kPen, {0, 0}, {100, 50}},
                               op::Text{u"APPLE BANANA", kLabelFont, RectF{0, 0, 80, 60}, kCentred, 0xFF000000}});
    return Bytes(m.bytes().begin(), m.bytes().end());
}

// Copies the four bytes in host order. EMF fields are little-endian, so this and get32 rely on a
// little-endian machine. The offset must leave four bytes inside the buffer.
void put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    std::memcpy(&b[at], &v, 4);
}

std::uint32_t get32(const Bytes& b, std::size_t at)
{
    std::uint32_t v = 0;
    std::memcpy(&v, &b[at], 4);
    return v;
}

// Offset of the first EMF record of a type.
std::size_t findRecord(const Bytes& b, std::uint32_t type)
{
    // Advances by the size field, so it needs undamaged records; a size of 0 would never advance.
    // The damage cases look up the record first and write afterwards.
    for (std::size_t pos = 0; pos + 8 <= b.size(); pos += get32(b, pos + 4))
        if (get32(b, pos) == type)
            return pos;
    throw std::runtime_error("record not found");
}

// Offset, within the file, of the first EMF+ record of a type (and for
// objects, of an object type).
std::size_t findPlusRecord(const Bytes& b, std::uint16_t type, int objectType = -1)
{
    for (std::size_t pos = 0; pos + 8 <= b.size(); pos += get32(b, pos + 4)) {
        if (get32(b, pos) != emf::EmrComment || get32(b, pos + 12) != emf::kEmfPlusSignature)
            continue;
        // The comment's data starts at offset 12 and its length stands at offset 8. The first four
        // data bytes are the EMF+ signature, so the nested records begin at offset 16.
        const std::size_t end = pos + 12 + get32(b, pos + 8);
        // A nested record opens with 12 bytes: type and flags, size, data size. The type is the
        // low half of the first word, and for objects the object type sits in bits 24 to 30. A
        // word of 0x06004008 has type 0x4008 and object type 6; the mask drops the top bit, which
        // is a separate flag.
        for (std::size_t p = pos + 16; p + 12 <= end; p += get32(b, p + 4))
            if ((get32(b, p) & 0xFFFF) == type && (objectType < 0 || int(get32(b, p) >> 24 & 0x7F) == objectType))
                return p;
    }
    throw std::runtime_error("EMF+ record not found");
}

// One way of damaging a sample; the name identifies the case in failure messages.
struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
};

TEST(MalformedMetafile, IsRefusedWithAReason)
{
    // Added offsets count from the start of the record found, with its size at 4. A polyline's
    // point count is at 24, after 8 bytes of type and size and 16 of bounds. In EMF+ records the
    // data starts at 12, so a string's length at 20 follows two 4-byte fields, and a font name's
    // length at 32 follows five.
    const Damage cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }},
        {"shorter than a header", [](Bytes& b) { b.resize(40); }},
        {"truncated in the middle", [](Bytes& b) { b.resize(b.size() / 2); }},
        {"last record cut short", [](Bytes& b) { b.resize(b.size() - 4); }},
        {"end record missing", [](Bytes& b) {
             // The end record is 20 bytes long.
             b.resize(b.size() - 20);
             // Shortens the announced length to match, so that the missing end record is the only
             // damage. Otherwise the case would repeat the one whose header promises more data
             // than there is.
             put32(b, 48, std::uint32_t(b.size()));
         }},
        {"not a metafile", [](Bytes& b) { put32(b, 40, 0x12345678); }},
        {"header type wrong", [](Bytes& b) { put32(b, 0, emf::EmrEof); }},
        {"header size zero", [](Bytes& b) { put32(b, 4, 0); }},
        {"header size beyond the end", [](Bytes& b) { put32(b, 4, 0x7FFFFFF0); }},
        {"announced length beyond the data", [](Bytes& b) { put32(b, 48, std::uint32_t(b.size() + 4)); }},
        {"record size zero", [](Bytes& b) { put32(b, findRecord(b, emf::EmrPolyline16) + 4, 0); }},
        {"record size not a multiple of four", [](Bytes& b) { put32(b, findRecord(b, emf::EmrPolyline16) + 4, 30); }},
        {"record size beyond the end", [](Bytes& b) { put32(b, findRecord(b, emf::EmrPolyline16) + 4, 0x10000000); }},
        {"huge point count", [](Bytes& b) { put32(b, findRecord(b, emf::EmrPolyline16) + 24, 0x40000000); }},
        {"huge character count", [](Bytes& b) { put32(b, findRecord(b, emf::EmrExtTextOutW) + 44, 0x7FFFFFFF); }},
        {"string offset beyond the record",
         [](Bytes& b) { put32(b, findRecord(b, emf::EmrExtTextOutW) + 48, 0x00FFFFF0); }},
        {"comment longer than its record", [](Bytes& b) { put32(b, findRecord(b, emf::EmrComment) + 8, 0x7FFFFFF0); }},
        {"EMF+ record size beyond its comment",
         [](Bytes& b) { put32(b, findPlusRecord(b, emf::PlusDrawLines) + 4, 0x00100000); }},
        {"EMF+ record size zero", [](Bytes& b) { put32(b, findPlusRecord(b, emf::PlusDrawLines) + 4, 0); }},
        {"EMF+ data size beyond the record",
         [](Bytes& b) { put32(b, findPlusRecord(b, emf::PlusDrawLines) + 8, 0x00100000); }},
        {"huge EMF+ point count", [](Bytes& b) { put32(b, findPlusRecord(b, emf::PlusDrawLines) + 12, 0x20000000); }},
        {"huge EMF+ string length",
         [](Bytes& b) { put32(b, findPlusRecord(b, emf::PlusDrawString) + 20, 0x7FFFFFFF); }},
        {"huge EMF+ font name length",
         [](Bytes& b) { put32(b, findPlusRecord(b, emf::PlusObject, emf::PlusObjFont) + 32, 0x7FFFFFFF); }},
    };
    for (const Damage& c : cases) {
        // A fresh sample for each case, so damage does not add up.
        Bytes bytes = sample();
        c.apply(bytes);
        std::string error;
        EXPECT_FALSE(parseMetafile(bytes, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;

        // The same bytes also go through the public route. Whether fromBytes already yields a null
        // metafile or the player finds the damage later, playback must report failure.
        const Metafile m = Metafile::fromBytes(bytes);
        QImage image(64, 64, QImage::Format_ARGB32);
        QPainter painter(&image);
        EXPECT_FALSE(PlayMetafile(m, painter, QRectF(0, 0, 64, 64))) << c.name;
    }
}

TEST(MalformedMetafile, HeaderDamageGivesANullMetafile)
{
    // Here fromBytes itself has to notice the damage, without any playback, and name the cause.
    Bytes bytes = sample();
    put32(bytes, 40, 0);  // signature
    std::string error;
    EXPECT_TRUE(Metafile::fromBytes(bytes, &error).isNull());
    EXPECT_NE(error.find("not an enhanced metafile"), std::string::npos) << error;
}

TEST(MalformedMetafile, BoundsThatOverflowAWidthAreRefused)
{
    Bytes bytes = sample();
    // Each edge fits in 32 bits on its own, but right minus left is 4294967295, which a signed
    // 32-bit width cannot hold.
    put32(bytes, 8, 0x80000000u);   // left = INT32_MIN
    put32(bytes, 16, 0x7FFFFFFFu);  // right = INT32_MAX
    EXPECT_TRUE(Metafile::fromBytes(bytes).isNull());
}

// Random damage: whatever the reader decides, it must not crash or read
// out of bounds (the sanitizer build checks the latter).
TEST(MalformedMetafile, RandomDamageNeverCrashes)
{
    const Bytes original = sample();
    // The fixed seed makes every run produce the same damage, so a failing round can be repeated.
    std::mt19937 random(20261215);
    for (int round = 0; round < 3000; ++round) {
        Bytes bytes = original;
        // One to eight bytes are overwritten. The same position may come up twice, and a new value
        // may equal the old one.
        const int flips = 1 + int(random() % 8);
        for (int i = 0; i < flips; ++i) {
            const std::size_t at = random() % bytes.size();
            // About a quarter of the writes use 0xFF, which turns sizes and counts into huge or
            // negative numbers more often than random values would.
            bytes[at] = (random() % 4 == 0) ? 0xFF : std::uint8_t(random());
        }
        // One round in five also cuts the data to a random shorter length, possibly to nothing.
        if (random() % 5 == 0)
            bytes.resize(random() % bytes.size());
        const Metafile m = Metafile::fromBytes(bytes);
        QImage image(32, 32, QImage::Format_ARGB32);
        QPainter painter(&image);
        // The result is ignored on purpose: some damage leaves a playable picture, for instance a
        // changed coordinate or colour. Finishing all rounds is the test.
        PlayMetafile(m, painter, QRectF(0, 0, 32, 32));
    }
}

}  // namespace
}  // namespace quorv
