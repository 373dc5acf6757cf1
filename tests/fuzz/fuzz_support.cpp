#include "tests/fuzz/fuzz_support.h"

#include "platform/workbook/markup_scanner.h"
#include "platform/workbook/read_error.h"
#include "platform/workbook/read_limits.h"
#include "platform/workbook/zip_archive.h"

#include <QGuiApplication>

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace quorv::fuzz {

void EnsureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Lives for the whole run; argc must outlive the application.
    static int argc = 1;
    static char name[] = "quorv-fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

void CheckBlock(const CellBlock& block)
{
    // The block reaches two rows below and one column right of the used
    // cells, which may lie in the grid's last row and column: those padding
    // rows and that column are never stored.
    if (block.rows < 0 || block.cols < 0 || block.rows > limits::kMaxRows + 2 || block.cols > limits::kMaxColumns + 1)
        std::abort();
    if (static_cast<std::int64_t>(block.rows) * block.cols > limits::kMaxBlockCells)
        std::abort();
    if (block.StoredColumns() > static_cast<std::size_t>(std::max(block.cols - 1, 0)))
        std::abort();
    for (int c = 0; c < static_cast<int>(block.StoredColumns()); ++c) {
        if (block.StoredRows(c) > static_cast<std::size_t>(std::max(block.rows - 2, 0)))
            std::abort();
        for (int r = 0; r < static_cast<int>(block.StoredRows(c)); ++r) {
            const std::uint32_t text = block.TextIndex(r, c);
            if (text != CellBlock::kNoText && text >= block.TextCount())
                std::abort();
        }
    }
    if (block.TextBytes() > static_cast<std::size_t>(2 * limits::kMaxTextBytes))
        std::abort();
}

std::vector<std::uint8_t> PackParts(std::span<const std::uint8_t> input, std::span<const char* const> names)
{
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    const std::string_view separator(kPartSeparator);
    std::vector<std::string_view> parts;
    for (std::size_t start = 0; parts.size() < names.size();) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + separator.size();
    }

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* zip = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (!zip)
        std::abort();
    zip_source_keep(buffer);  // the archive is read back from it after zip_close
    for (std::size_t i = 0; i < parts.size(); ++i) {
        zip_source_t* member = zip_source_buffer(zip, parts[i].data(), parts[i].size(), 0);
        const zip_int64_t index = member ? zip_file_add(zip, names[i], member, ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            zip_source_free(member);
            continue;
        }
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(zip) != 0)
        std::abort();

    std::vector<std::uint8_t> out;
    if (zip_source_open(buffer) == 0) {
        zip_source_seek(buffer, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(buffer);
        zip_source_seek(buffer, 0, SEEK_SET);
        out.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
        if (!out.empty() && zip_source_read(buffer, out.data(), out.size()) != size)
            std::abort();
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return out;
}

std::vector<std::uint8_t> ZipOf(std::span<const std::uint8_t> input, std::span<const char* const> names)
{
    if (input.size() >= 2 && input[0] == 'P' && input[1] == 'K')
        return {input.begin(), input.end()};
    return PackParts(input, names);
}

namespace {

struct Outcome {
    std::optional<CellBlock> block;
    bool notUnderstood = false;
};

Outcome Run(const std::vector<std::uint8_t>& bytes, const ReadZip& read)
{
    Outcome outcome;
    try {
        const ZipArchive zip(bytes);
        outcome.block = read(zip);
    } catch (const ScanRefused& refusal) {
        outcome.notUnderstood = !refusal.malformed;
    } catch (const WorkbookError&) {
    }
    return outcome;
}

bool SameBlock(const CellBlock& a, const CellBlock& b)
{
    if (a.rows != b.rows || a.cols != b.cols)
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
    const Outcome scanned = Run(zipBytes, scan);
    const Outcome reference = Run(zipBytes, read);
    if (scanned.block) {
        CheckBlock(*scanned.block);
        if (!reference.block || !SameBlock(*scanned.block, *reference.block))
            std::abort();
    } else if (reference.block && !scanned.notUnderstood) {
        std::abort();
    }
}

}  // namespace quorv::fuzz
