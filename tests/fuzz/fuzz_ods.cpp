// OpenDocument spreadsheets from bytes to a cell block, through the zip and
// XML layers. Input that is not a zip is packed from parts
// (see PackParts). Only WorkbookError may leave the readers.
#include "platform/workbook/ods_reader.h"
#include "platform/workbook/read_error.h"
#include "platform/workbook/zip_archive.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
constexpr const char* kParts[] = {"mimetype", "content.xml"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const std::vector<std::uint8_t> bytes = quorv::fuzz::ZipOf(quorv::fuzz::Bytes(data, size), kParts);
        const quorv::ZipArchive zip(bytes);
        (void)quorv::LooksLikeOds(zip);
        quorv::fuzz::CheckBlock(quorv::ReadOds(zip));
    } catch (const quorv::WorkbookError&) {
    }
    return 0;
}
