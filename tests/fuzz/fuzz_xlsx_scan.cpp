// The .xlsx scanner against the general XML reader on the same bytes: where
// both read, their blocks must be equal; where one reads, the other must too,
// except that the scanner may leave markup it was not made for (a comment, a
// processing instruction, ...) to the reader, which is what the load then
// does. Input that is not a zip is packed from parts (see PackParts).
#include "platform/workbook/read_error.h"
#include "platform/workbook/sheet_scanner.h"
#include "platform/workbook/xlsx_reader.h"
#include "platform/workbook/zip_archive.h"
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

constexpr const char* kParts[] = {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                  "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml"};

struct Outcome {
    std::optional<quorv::CellBlock> block;
    bool notUnderstood = false;
};

template <typename Read>
Outcome Run(const std::vector<std::uint8_t>& bytes, Read read)
{
    Outcome outcome;
    try {
        const quorv::ZipArchive zip(bytes);
        outcome.block = read(zip);
    } catch (const quorv::ScanRefused& refusal) {
        outcome.notUnderstood = !refusal.malformed;
    } catch (const quorv::WorkbookError&) {
    }
    return outcome;
}

bool SameBlock(const quorv::CellBlock& a, const quorv::CellBlock& b)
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes = quorv::fuzz::ZipOf(quorv::fuzz::Bytes(data, size), kParts);
    const Outcome scanned = Run(bytes, [](const quorv::ZipArchive& zip) { return quorv::ReadXlsxScanned(zip); });
    const Outcome reference = Run(bytes, [](const quorv::ZipArchive& zip) { return quorv::ReadXlsxReference(zip); });
    if (scanned.block) {
        quorv::fuzz::CheckBlock(*scanned.block);
        if (!reference.block || !SameBlock(*scanned.block, *reference.block))
            std::abort();
    } else if (reference.block && !scanned.notUnderstood) {
        std::abort();
    }
    return 0;
}
