// The listing's text cells, written by the zip writer into the listing's
// sheet and read back by both .xlsx readers (the scanner and the general XML
// reader): for any bytes the sheet must read, and every text that is UTF-8
// must come back as it went in, cut to what a cell holds. The input's texts
// are separated as the package targets separate parts. The package's other
// parts are the same for every input, so the archive holds the sheet alone
// and the readers are told where it lies; the whole listing is read back in
// the listing writer's tests. The same texts as the listing's CSV, read back
// by the CSV reader: the file is UTF-8 whatever the texts, and every text
// that is UTF-8 comes back whole beside its region.
#include "platform/listing/cell_xml.h"
#include "platform/listing/listing_csv.h"
#include "platform/listing/listing_package.h"
#include "platform/package/zip_writer.h"
#include "platform/workbook/csv_reader.h"
#include "platform/workbook/read_error.h"
#include "platform/workbook/text_decoding.h"
#include "platform/workbook/xlsx_reader.h"
#include "platform/workbook/zip_archive.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kMaxTexts = 64;

[[noreturn]] void Fail(const char* what, std::size_t text)
{
    std::fprintf(stderr, "fuzz_listing_cells: %s (text %zu)\n", what, text);
    std::abort();
}

// One memory file for all inputs, emptied for each: making and closing a
// file costs as much as writing a small package into it.
int EmptyMemoryFile()
{
    static const int fd = memfd_create("listing", MFD_CLOEXEC);
    if (fd < 0)
        Fail("no memory file", 0);
    if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0)
        Fail("cannot empty the memory file", 0);
    return fd;
}

std::vector<std::uint8_t> Package(const std::vector<std::string_view>& texts)
{
    using namespace quorv;
    std::string sheet = listing_package::WorksheetStart("A1", true);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        sheet += "<row r=\"" + std::to_string(i + 1) + "\">";
        cell_xml::AppendTextCell(sheet, cell_xml::CellRef(static_cast<std::int64_t>(i), 0), texts[i]);
        sheet += "</row>";
    }
    sheet += listing_package::WorksheetEnd();

    const int fd = EmptyMemoryFile();
    ZipWriter zip(fd);
    constexpr int kLevel = 1;
    if (!zip.Add(listing_package::kFirstSheetPart, sheet, kLevel) || !zip.Finish())
        Fail(zip.Error().c_str(), 0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(::lseek(fd, 0, SEEK_END)));
    if (::pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
        Fail("cannot read the memory file back", 0);
    return bytes;
}

void Check(const quorv::CellBlock& block, const std::vector<std::string_view>& texts)
{
    quorv::fuzz::CheckBlock(block);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string_view text = texts[i].substr(0, quorv::cell_xml::FittingLength(texts[i]));
        const auto cell = static_cast<int>(i) < block.rows && block.cols > 0
                              ? block.at(static_cast<int>(i), 0)
                              : std::optional<std::string_view>();
        if (text.empty()) {
            if (cell)
                Fail("an empty text reads as a cell", i);
            continue;
        }
        if (!cell)
            Fail("a text went missing", i);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        if (quorv::IsValidUtf8({bytes, text.size()}) && *cell != text)
            Fail("a text read back changed", i);
    }
}

// The texts as one region's items.
struct OneRegion final : quorv::ListingSource {
    explicit OneRegion(const std::vector<std::string_view>& texts) : items(texts) { regions.regions = {{1, "R", 0}}; }
    int HeaderCount() const override { return 1; }
    int ColumnCount() const override { return 1; }
    std::size_t ItemCount(int) const override { return items.size(); }
    std::string_view Item(int, std::size_t index) const override { return items[index]; }
    const quorv::RegionsSheet& Regions() const override { return regions; }

    const std::vector<std::string_view>& items;
    quorv::RegionsSheet regions;
};

void CheckCsv(const std::vector<std::string_view>& texts)
{
    std::string csv;
    quorv::WriteListingCsv(OneRegion(texts), [&csv](std::string_view block) {
        csv += block;
        return true;
    });
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(csv.data()), csv.size());
    if (!quorv::IsValidUtf8(bytes))
        Fail("the CSV is not UTF-8", 0);
    const quorv::CellBlock block = quorv::ReadCsv(bytes);
    quorv::fuzz::CheckBlock(block);
    if (block.cols < 2 || block.at(0, 0) != "item" || block.at(0, 1) != "region")
        Fail("the CSV's header row changed", 0);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const auto cell = row < block.rows ? block.at(row, 0) : std::optional<std::string_view>();
        if (row >= block.rows || block.at(row, 1) != "R")
            Fail("a CSV row lost its region", i);
        if (texts[i].empty() ? cell.has_value() : !cell)
            Fail("a CSV field went missing or appeared", i);
        const auto* text = reinterpret_cast<const std::uint8_t*>(texts[i].data());
        if (cell && quorv::IsValidUtf8({text, texts[i].size()}) && *cell != texts[i])
            Fail("a text read back from the CSV changed", i);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string_view> texts;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view separator = quorv::fuzz::kPartSeparator;
    while (texts.size() < kMaxTexts) {
        const std::size_t end = input.find(separator);
        texts.push_back(input.substr(0, end));
        if (end == std::string_view::npos)
            break;
        input.remove_prefix(end + separator.size());
    }
    const std::vector<std::uint8_t> bytes = Package(texts);
    try {
        const quorv::ZipArchive zip(bytes);
        quorv::XlsxSheetParts parts;
        parts.sheet = quorv::listing_package::kFirstSheetPart;
        Check(quorv::ReadXlsxScanned(zip, parts), texts);
        Check(quorv::ReadXlsxReference(zip, parts), texts);
        CheckCsv(texts);
    } catch (const quorv::WorkbookError& e) {
        std::fprintf(stderr, "fuzz_listing_cells: %s\n", e.what());
        std::abort();
    }
    return 0;
}
