// Work run in a child process: its result, its error and its crash all come
// back to the caller, and the caller lives on.
#include "platform/workbook/isolated_run.h"
#include "platform/workbook/read_error.h"
#include "platform/workbook/workbook_reader.h"
#include "workbook_test_support.h"

#include <gtest/gtest.h>

#include <csignal>

namespace quorv::test {
namespace {

constexpr int kTimeout = 600;  // a backstop only; no test waits for it

TEST(IsolatedRun, ReturnsOutputLargerThanAPipeBuffer)
{
    std::string expected(1 << 20, '\0');
    for (std::size_t i = 0; i < expected.size(); ++i)
        expected[i] = static_cast<char>(i * 31 % 251);
    const IsolatedResult result = RunIsolated([&] { return expected; }, expected.size(), kTimeout);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.output, expected);
}

TEST(IsolatedRun, ErrorOfTheWorkComesBackAsItsMessage)
{
    const IsolatedResult result =
        RunIsolated([]() -> std::string { throw WorkbookError("the workbook is encrypted"); }, 100, kTimeout);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.childFailed);
    EXPECT_EQ(result.error, "the workbook is encrypted");
}

TEST(IsolatedRun, CrashOfTheWorkIsAFailureNotTheCallersEnd)
{
    const IsolatedResult result = RunIsolated([]() -> std::string { std::raise(SIGSEGV); return "unreached"; },
                                              100, kTimeout);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.childFailed);
    EXPECT_EQ(result.error, "its reader failed on it");
}

TEST(IsolatedRun, OutputPastTheLimitIsRefused)
{
    const IsolatedResult result = RunIsolated([] { return std::string(1 << 20, 'x'); }, 1000, kTimeout);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.childFailed);
    EXPECT_EQ(result.error, "it holds too much data");
}

TEST(IsolatedRun, XlsThatOverrunsFreeXlBuffersIsRefused)
{
    // Found by mutating sets.xls: FreeXL reads past a stack buffer while
    // converting its text (AddressSanitizer aborts the child on it; without
    // it FreeXL reports a character set error).
    const WorkbookReadResult result = ReadWorkbookFile(DataPath("xls-charset-overrun.xls"));
    EXPECT_FALSE(result.block);
    EXPECT_NE(result.error.find(".xls workbook"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace quorv::test
