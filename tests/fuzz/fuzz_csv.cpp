// Delimited text from bytes to a cell block. Only WorkbookError may leave
// the reader; anything else reaches libFuzzer as a crash.
#include "platform/workbook/csv_reader.h"
#include "platform/workbook/read_error.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        quorv::fuzz::CheckBlock(quorv::ReadCsv(quorv::fuzz::Bytes(data, size)), quorv::fuzz::BlockLimits::Text);
    } catch (const quorv::WorkbookError&) {
    }
    return 0;
}
