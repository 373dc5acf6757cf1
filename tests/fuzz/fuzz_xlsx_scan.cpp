// The .xlsx scanner against the general XML reader on the same bytes: where
// both read, their blocks must be equal; where one reads, the other must too,
// except that the scanner may leave markup it was not made for (a comment, a
// processing instruction, ...) to the reader, which is what the load then
// does. Input that is not a zip is packed from parts (see PackParts).
#include "platform/workbook/xlsx_reader.h"
#include "platform/workbook/zip_archive.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
constexpr const char* kParts[] = {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                        "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/styles.xml"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    quorv::fuzz::CheckScannerAgainstReader(
        quorv::fuzz::ZipOf(quorv::fuzz::Bytes(data, size), kParts),
        [](const quorv::ZipArchive& zip) { return quorv::ReadXlsxScanned(zip); },
        [](const quorv::ZipArchive& zip) { return quorv::ReadXlsxReference(zip); });
    return 0;
}
