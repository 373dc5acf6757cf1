// OpenDocument spreadsheets from bytes to a cell block, through the zip and
// XML layers. Only WorkbookError may leave the readers.
#include "platform/workbook/ods_reader.h"
#include "platform/workbook/read_error.h"
#include "platform/workbook/zip_archive.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const quorv::ZipArchive zip(quorv::fuzz::Bytes(data, size));
        (void)quorv::LooksLikeOds(zip);
        quorv::fuzz::CheckBlock(quorv::ReadOds(zip));
    } catch (const quorv::WorkbookError&) {
    }
    return 0;
}
