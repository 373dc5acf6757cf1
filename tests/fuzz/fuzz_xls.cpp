// Legacy .xls bytes through the reader the program uses: a FreeXL child
// process whose result comes back over a pipe. The child's coverage is not
// seen by the fuzzer, so this exercises the isolation (temporary file, result
// decoding, failure of the child) rather than FreeXL's parser.
#include "platform/workbook/read_error.h"
#include "platform/workbook/xls_reader.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        quorv::fuzz::CheckBlock(quorv::ReadXlsBytes(quorv::fuzz::Bytes(data, size)));
    } catch (const quorv::WorkbookError&) {
    }
    return 0;
}
