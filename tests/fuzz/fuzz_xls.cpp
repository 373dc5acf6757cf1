// Binary workbooks (.xls) from bytes to a cell block. A compound file goes
// through its container and then its records; any other input is taken as
// the records of a workbook stream, so that the fuzzer's changes reach them
// without first breaking the container. Only WorkbookError may leave.
#include "platform/workbook/read_error.h"
#include "platform/workbook/xls_reader.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto bytes = quorv::fuzz::Bytes(data, size);
    try {
        quorv::fuzz::CheckBlock(quorv::IsCompoundFile(bytes) ? quorv::ReadXls(bytes)
                                                             : quorv::ReadXlsWorkbookStream(bytes));
    } catch (const quorv::WorkbookError&) {
    }
    return 0;
}
