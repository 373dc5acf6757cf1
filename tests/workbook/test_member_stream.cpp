// A member is inflated on the calling thread when small and on a second
// thread when large. Both paths must hand the readers the same bytes and fail
// at the same point with the same message: every fixture, every hostile file
// and members damaged after their first pieces, read by each zip reader with
// each path forced.
#include "hostile_cases.h"
#include "platform/workbook/member_stream.h"
#include "platform/workbook/ods_reader.h"
#include "platform/workbook/xlsx_reader.h"
#include "platform/workbook/zip_archive.h"
#include "scan_outcome.h"
#include "workbook_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

namespace quorv::test {
namespace {

// Runs one input through each reader twice, once inflating on the calling thread and once on a
// second thread, and compares the two outcomes. Where to inflate is a shared setting, set just
// before a read and put back to BySize after each test. The inputs are the zip fixtures, the
// hostile cases, and a long sheet whose zip record or compressed data has been altered. The last
// test checks the choice of thread itself by asking a MemberStream.
struct ZipReader {
    const char* name;
    CellBlock (*read)(const ZipArchive&, ReadProgress*);
};

// DamagedMember picks its answers by position, so the .xlsx entries must stay first, scanner
// before reader. Readers also get files of the other format, where both paths must fail alike.
const ZipReader kReaders[] = {
    {"xlsx scanner", ReadXlsxScanned},
    {"xlsx reader", ReadXlsxReference},
    {"ods scanner", ReadOdsScanned},
    {"ods reader", ReadOdsReference},
};

bool IsZip(const Bytes& bytes)
{
    return bytes.size() >= 2 && bytes[0] == 'P' && bytes[1] == 'K';
}

class InflatePlaces : public ::testing::Test {
protected:
    // Without this a forced place would carry over to later tests in the same process.
    void TearDown() override { SetInflatePlace(InflatePlace::BySize); }

    static Outcome ReadOn(InflatePlace place, const Bytes& bytes, const ZipReader& reader)
    {
        SetInflatePlace(place);
        return test::Run(bytes, [&](const ZipArchive& zip) { return reader.read(zip, nullptr); });
    }

    // Every reader answers the same on both paths; returns their answers.
    static std::vector<Outcome> ExpectSameOnBothPaths(const Bytes& bytes)
    {
        std::vector<Outcome> answers;
        for (const ZipReader& reader : kReaders) {
            SCOPED_TRACE(reader.name);
            const Outcome here = ReadOn(InflatePlace::CallingThread, bytes, reader);
            const Outcome there = ReadOn(InflatePlace::SecondThread, bytes, reader);
            EXPECT_EQ(here.error, there.error);
            EXPECT_EQ(here.refused, there.refused);
            EXPECT_EQ(here.malformed, there.malformed);
            EXPECT_EQ(here.block.has_value(), there.block.has_value());
            if (here.block && there.block)
                ExpectSameBlock(*here.block, *there.block);
            // The calling thread's answer stands for both, as a difference in the fields compared
            // above has already failed the test.
            answers.push_back(here);
        }
        return answers;
    }
};

TEST_F(InflatePlaces, EveryFixtureReadsTheSame)
{
    std::vector<std::filesystem::path> files;
    for (const char* folder : {".", "../../../examples", "../../fuzz/corpus/xlsx", "../../fuzz/corpus/xlsx_scan",
                               "../../fuzz/corpus/ods", "../../fuzz/corpus/ods_scan", "../../fuzz/corpus/load"})
        for (const auto& entry : std::filesystem::directory_iterator(DataPath(folder)))
            if (entry.is_regular_file() && IsZip(ReadFileBytes(entry.path().string())))
                files.push_back(entry.path());
    // Keeps the test from passing on an empty or nearly empty list.
    ASSERT_GE(files.size(), 10u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        ExpectSameOnBothPaths(ReadFileBytes(file.string()));
    }
}

TEST_F(InflatePlaces, EveryHostileFileIsRefusedTheSame)
{
    for (const HostileCase& hostile : HostileCases()) {
        SCOPED_TRACE(hostile.name);
        ExpectSameOnBothPaths(hostile.make());
    }
}

// A sheet of about a megabyte (several of the stream's pieces) and what
// damage to its member the readers must report.
const std::string kSheetPart = "xl/worksheets/sheet1.xml";

// The texts differ from row to row, "item 7919" in row 1 and "item 2944" in row 13, so the sheet
// does not compress to almost nothing and damage can fall well inside its data.
Bytes LongSheet()
{
    std::string rows;
    for (int r = 1; r <= 20000; ++r)
        rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\" t=\"inlineStr\"><is><t>item " +
                std::to_string(r * 7919 % 100003) + "</t></is></c></row>";
    return MakeXlsx(rows);
}

struct Stored {
    std::size_t at;  // where the compressed data starts
    std::size_t compressed;
    std::uint32_t inflated;
};

// Finds the member's local header by signature, name length and name. The data follows the 30
// fixed bytes, the name and the extra field: with the header at 0, the 24-character name and no
// extra field, it starts at 54. Throws if nothing matches, so damage cannot land in the wrong
// place.
Stored StoredSheet(const Bytes& zip)
{
    const std::string& member = kSheetPart;
    const auto field = [&](std::size_t at, int bytes) {
        std::size_t value = 0;
        for (int k = 0; k < bytes; ++k)
            value |= std::size_t{zip[at + k]} << (8 * k);
        return value;
    };
    for (std::size_t i = 0; i + 30 + member.size() <= zip.size(); ++i)
        if (std::memcmp(&zip[i], "PK\x03\x04", 4) == 0 && field(i + 26, 2) == member.size() &&
            std::memcmp(&zip[i + 30], member.data(), member.size()) == 0)
            return {i + 30 + member.size() + field(i + 28, 2), field(i + 18, 4),
                    static_cast<std::uint32_t>(field(i + 22, 4))};
    throw std::runtime_error("no member " + member);
}

struct Damage {
    const char* name;
    std::function<Bytes(Bytes)> apply;
    const char* message;  // the start of the expected error; empty: it reads
};

void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.name;
}

const Damage kDamages[] = {
    {"none", [](Bytes zip) { return zip; }, ""},
    {"shorter_than_recorded",
     [](Bytes zip) { return WithDeclaredSize(zip, kSheetPart, StoredSheet(zip).inflated + 1); },
     "damaged zip: xl/worksheets/sheet1.xml is shorter than its recorded size"},
    {"compressed_data_cut",
     [](Bytes zip) {
         // Read before zip is moved from in the next statement. Recording three quarters of the
         // true length, such as 750 for 1000, leaves the data in place but ends the compressed
         // stream early.
         const std::size_t compressed = StoredSheet(zip).compressed;
         return WithField(std::move(zip), kSheetPart, 18, 20, static_cast<std::uint32_t>(compressed * 3 / 4));
     },
     "damaged zip: cannot inflate xl/worksheets/sheet1.xml"},
    {"compressed_byte_changed",
     [](Bytes zip) {
         const Stored sheet = StoredSheet(zip);
         // Starts three quarters in, so the first pieces inflate well before the fault. XOR with a
         // nonzero value is sure to change each of the 16 bytes.
         for (std::size_t k = 0; k < 16; ++k)
             zip[sheet.at + sheet.compressed * 3 / 4 + k] ^= 0x5a;
         return zip;
     },
     "damaged zip"},
};

class DamagedMember : public InflatePlaces, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedMember, FailsAtTheSamePointOnBothPaths)
{
    const std::vector<Outcome> answers = ExpectSameOnBothPaths(GetParam().apply(LongSheet()));
    // The scanner may leave damaged markup to the reader, as the load does.
    for (const Outcome& answer : {answers[0], answers[1]}) {  // the .xlsx readers
        if (answer.refused)
            continue;
        if (*GetParam().message) {
            EXPECT_FALSE(answer.block);
            EXPECT_TRUE(answer.error.starts_with(GetParam().message)) << answer.error;
        } else {
            ASSERT_TRUE(answer.block) << answer.error;
            // The 20,000 used rows plus two, the margin a block has below its last used row.
            EXPECT_EQ(answer.block->rows, 20002);
        }
    }
    // A refused answer skips the checks above, so if the reader could refuse as well as the
    // scanner, the test might check nothing.
    EXPECT_FALSE(answers[1].refused);
}

INSTANTIATE_TEST_SUITE_P(Sheet, DamagedMember, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InflatePlaces, SmallMembersInflateHereAndLargeOnesOnASecondThread)
{
    const std::string small(1000, ' ');
    const std::string large(static_cast<std::size_t>(MemberStream::kInflateHereBytes) + 1, ' ');
    const Bytes bytes = MakeZip({{"small", small}, {"large", large}});
    const ZipArchive zip(bytes);
    const auto onSecondThread = [&](InflatePlace place, const std::string& name) {
        SetInflatePlace(place);
        // The setting has to be in place before the stream is built. The stream is dropped unread
        // at once, so this also covers ending one early.
        return MemberStream(zip, name).OnSecondThread();
    };
    EXPECT_FALSE(onSecondThread(InflatePlace::BySize, "small"));
    EXPECT_TRUE(onSecondThread(InflatePlace::BySize, "large"));
    EXPECT_TRUE(onSecondThread(InflatePlace::SecondThread, "small"));
    EXPECT_FALSE(onSecondThread(InflatePlace::CallingThread, "large"));
}

}  // namespace
}  // namespace quorv::test
