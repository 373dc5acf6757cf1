/*
 * Prepares fuzzer input for the workbook readers and judges what comes back, ending the process
 * with std::abort on a broken rule so that the fuzzer records the input. Input becomes an archive
 * through ZipOf, which packs plain bytes with PackParts. A reader's block then goes to CheckBlock,
 * or the archive goes to CheckScannerAgainstReader, which runs two readers on it and compares
 * their outcomes. The calls share no state except the one application object, which
 * EnsureGuiApplication must have made before a target paints or measures text.
 */
#include "tests/fuzz/fuzz_support.h"

#include "platform/workbook/markup_scanner.h"
#include "platform/workbook/read_error.h"
#include "platform/workbook/read_limits.h"
#include "platform/workbook/zip_archive.h"

#include <QGuiApplication>

#include <isa-l/crc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace quorv::fuzz {

// Later calls return at once, as the first leaves an instance behind. The platform is set before
// construction, when Qt reads it, and the final 0 of setenv keeps a value already in the
// environment.
void EnsureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Lives for the whole run; argc must outlive the application.
    static int argc = 1;
    static char name[] = "quorv-fuzz";
    static char* argv[] = {name, nullptr};
    // Never deleted, so no Qt teardown runs when the process exits.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

// The checks run from the outside in: the shape first, then how much is stored, then each stored
// cell, so the loops only walk sizes already found to fit.
void CheckBlock(const CellBlock& block, BlockLimits bounds)
{
    // The block reaches two rows below and one column right of the used
    // cells, which may lie in the grid's last row and column: those padding
    // rows and that column are never stored.
    const bool sheet = bounds == BlockLimits::Sheet;
    if (block.rows < 0 || block.cols < 0 || (sheet && block.rows > limits::kMaxRows + 2) ||
        (sheet && block.cols > limits::kMaxColumns + 1))
        std::abort();
    // Widened before multiplying, since the product of two int dimensions can overflow int.
    if (sheet && static_cast<std::int64_t>(block.rows) * block.cols > limits::kMaxBlockCells)
        std::abort();
    // With cols 3 at most 2 columns may be stored. The max keeps cols 0 from giving -1, which
    // would turn into a huge unsigned bound and let anything pass.
    if (block.StoredColumns() > static_cast<std::size_t>(std::max(block.cols - 1, 0)))
        std::abort();
    for (int c = 0; c < static_cast<int>(block.StoredColumns()); ++c) {
        if (block.StoredRows(c) > static_cast<std::size_t>(std::max(block.rows - 2, 0)))
            std::abort();
        for (int r = 0; r < static_cast<int>(block.StoredRows(c)); ++r) {
            // A stored cell either has no text or points into the block's text table; an index
            // equal to TextCount is already past its end.
            const std::uint32_t text = block.TextIndex(r, c);
            if (text != CellBlock::kNoText && text >= block.TextCount())
                std::abort();
        }
    }
    if (sheet && block.TextBytes() > static_cast<std::size_t>(2 * limits::kMaxTextBytes))
        std::abort();
    // Error cells lie in the used columns, at most one a row.
    for (int c = 0; c < block.cols; ++c)
        if (block.ErrorCells(c) < 0 || block.ErrorCells(c) > block.rows || (c == block.cols - 1 && block.ErrorCells(c) > 0))
            std::abort();
}

// Fewer parts than names leave the last names out of the archive, and empty input still gives one
// empty member under names[0].
std::vector<std::uint8_t> PackParts(std::span<const std::uint8_t> input, std::span<const char* const> names)
{
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    const std::string_view separator(kPartSeparator);
    std::vector<std::string_view> parts;
    for (std::size_t start = 0; parts.size() < names.size();) {
        const std::size_t end = text.find(separator, start);
        // Without a further separator the count is npos, which substr cuts to the end of the text.
        // A separator that ends the input therefore yields an empty last part.
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + separator.size();
    }

    // Written here rather than by libzip, whose archive set-up cost more
    // than reading the parts back.
    std::vector<std::uint8_t> out;
    // Zip fields are little-endian: the signature 0x04034b50 goes out as the bytes 50 4B 03 04.
    const auto u16 = [](std::vector<std::uint8_t>& to, std::uint32_t v) {
        to.push_back(static_cast<std::uint8_t>(v & 0xFF));
        to.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    };
    const auto u32 = [&](std::vector<std::uint8_t>& to, std::uint32_t v) {
        u16(to, v & 0xFFFF);
        u16(to, v >> 16);
    };
    constexpr std::uint32_t kDosDate = (1 << 5) | 1;  // 1980-01-01
    std::vector<std::uint8_t> directory;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string_view name = names[i];
        const std::string_view data = parts[i];
        const std::uint32_t crc = crc32_gzip_refl(0, reinterpret_cast<const unsigned char*>(data.data()), data.size());
        const auto size = static_cast<std::uint32_t>(data.size());
        // Taken before the local header is written, because the directory entry must point at that
        // header's first byte.
        const auto offset = static_cast<std::uint32_t>(out.size());
        // The local header, then the same fields in the central directory.
        u32(out, 0x04034b50);
        u16(out, 10);  // version needed: stored
        for (std::uint32_t field : {0u, 0u, 0u, kDosDate})  // flags, method (stored), time, date
            u16(out, field);
        // Compressed and uncompressed size are equal for a stored member.
        for (std::uint32_t field : {crc, size, size})
            u32(out, field);
        u16(out, static_cast<std::uint32_t>(name.size()));
        u16(out, 0);
        out.insert(out.end(), name.begin(), name.end());
        out.insert(out.end(), data.begin(), data.end());

        u32(directory, 0x02014b50);
        u16(directory, 20);  // made by
        u16(directory, 10);
        for (std::uint32_t field : {0u, 0u, 0u, kDosDate})
            u16(directory, field);
        for (std::uint32_t field : {crc, size, size})
            u32(directory, field);
        u16(directory, static_cast<std::uint32_t>(name.size()));
        for (std::uint32_t field : {0u, 0u, 0u, 0u})  // extra, comment, disk, internal attributes
            u16(directory, field);
        u32(directory, 0);  // external attributes
        u32(directory, offset);
        directory.insert(directory.end(), name.begin(), name.end());
    }
    // Must be read before the directory is appended, while out still ends where the directory will
    // begin.
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    out.insert(out.end(), directory.begin(), directory.end());
    u32(out, 0x06054b50);
    u16(out, 0);
    u16(out, 0);
    // Entries on this disk, then entries in total; the same number for a single-disk archive.
    u16(out, static_cast<std::uint32_t>(parts.size()));
    u16(out, static_cast<std::uint32_t>(parts.size()));
    u32(out, static_cast<std::uint32_t>(directory.size()));
    u32(out, directoryOffset);
    u16(out, 0);  // comment
    return out;
}

// Only the first two bytes decide, so "PK" followed by anything is passed on unpacked and may fail
// to open as a zip.
std::vector<std::uint8_t> ZipOf(std::span<const std::uint8_t> input, std::span<const char* const> names)
{
    if (input.size() >= 2 && input[0] == 'P' && input[1] == 'K')
        return {input.begin(), input.end()};
    return PackParts(input, names);
}

namespace {

// Three results are possible: a block, no block with notUnderstood set (left to the other reader),
// or neither, a plain refusal.
struct Outcome {
    std::optional<CellBlock> block;
    bool notUnderstood = false;
};

Outcome Run(const ZipArchive& zip, const ReadZip& read)
{
    Outcome outcome;
    try {
        outcome.block = read(zip);
    } catch (const ScanRefused& refusal) {
        outcome.notUnderstood = !refusal.malformed;
    } catch (const WorkbookError&) {
    }
    return outcome;
}

// Compares cell contents rather than text indices, so two blocks may number their texts
// differently and still be equal. Taking the larger stored extent also covers cells that only one
// of them stores.
bool SameBlock(const CellBlock& a, const CellBlock& b)
{
    if (a.rows != b.rows || a.cols != b.cols)
        return false;
    for (int c = 0; c < a.cols; ++c)
        if (a.ErrorCells(c) != b.ErrorCells(c))
            return false;
    const std::size_t cols = std::max(a.StoredColumns(), b.StoredColumns());
    for (std::size_t c = 0; c < cols; ++c) {
        const int col = static_cast<int>(c);
        const std::size_t rows = std::max(a.StoredRows(col), b.StoredRows(col));
        for (std::size_t r = 0; r < rows; ++r)
            if (a.at(static_cast<int>(r), col) != b.at(static_cast<int>(r), col))
                return false;
    }
    return true;
}

}  // namespace

void CheckScannerAgainstReader(const std::vector<std::uint8_t>& zipBytes, const ReadZip& scan, const ReadZip& read)
{
    // One archive for both: opening it is the same work for each, and an
    // archive that does not open leaves nothing to compare.
    std::optional<ZipArchive> zip;
    try {
        zip.emplace(zipBytes);
    } catch (const WorkbookError&) {
        return;
    }
    const Outcome scanned = Run(*zip, scan);
    const Outcome reference = Run(*zip, read);
    // A block from the scanner needs an equal one from the reader, so a refusal by the reader
    // aborts too. When neither gives a block, the reasons are not compared.
    if (scanned.block) {
        CheckBlock(*scanned.block);
        if (!reference.block || !SameBlock(*scanned.block, *reference.block))
            std::abort();
    } else if (reference.block && !scanned.notUnderstood) {
        std::abort();
    }
}

}  // namespace quorv::fuzz
