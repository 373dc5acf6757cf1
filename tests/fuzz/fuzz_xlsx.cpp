// Office Open XML workbooks from bytes to a cell block, through the zip and
// XML layers. Input that is not a zip is packed from parts
// (see PackParts). Only WorkbookError may leave the readers.
#include "platform/workbook/read_error.h"
#include "platform/workbook/xlsx_reader.h"
#include "platform/workbook/zip_archive.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
constexpr const char* kParts[] = {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                  "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/styles.xml"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const std::vector<std::uint8_t> bytes = quorv::fuzz::ZipOf(quorv::fuzz::Bytes(data, size), kParts);
        const quorv::ZipArchive zip(bytes);
        // Read even what does not look like a package: the reader must cope.
        (void)quorv::LooksLikeXlsx(zip);
        quorv::fuzz::CheckBlock(quorv::ReadXlsx(zip));
    } catch (const quorv::WorkbookError&) {
    }
    return 0;
}
