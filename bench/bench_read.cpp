// Workbook read speed: an .xlsx of 600,000 text cells (six columns of 100,000
// rows, written by libxlsxwriter with shared strings as spreadsheet programs
// do) from disk to cell block. The file is written by a child process so the
// peak memory reported is the reader's alone. Then small workbooks read with
// their members inflated on the calling thread or on a second one, which
// sets the size below which the stream inflates in place.
#include "platform/workbook/member_stream.h"
#include "platform/workbook/workbook_reader.h"
#include "platform/workbook/zip_archive.h"

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 6;

void WriteWorkbook(const std::string& path, int rows = kRows)
{
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> shared(0, kRows - 1);
    for (int c = 0; c < kCols; ++c) {
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), ("Set " + std::to_string(c + 1)).c_str(), nullptr);
        for (int r = 1; r < rows; ++r) {
            const std::string item = percent(rng) < 40 ? "shared item " + std::to_string(shared(rng))
                                                       : "Item " + std::to_string(c) + "-" + std::to_string(r);
            worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), item.c_str(), nullptr);
        }
    }
    std::_Exit(workbook_close(workbook) == LXW_NO_ERROR ? 0 : 1);
}

// A private temporary folder for the run's workbooks, removed at exit.
const std::string& Folder()
{
    static const std::string folder = [] {
        std::string made = (std::filesystem::temp_directory_path() / "quorv-bench-XXXXXX").string();
        if (!mkdtemp(made.data()))
            std::abort();
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return made;
    }();
    return folder;
}

// A workbook of `rows` rows, written by a child process.
std::string MadeWorkbook(int rows)
{
    const std::string file = Folder() + "/items-" + std::to_string(rows) + ".xlsx";
    if (std::filesystem::exists(file))
        return file;
    const pid_t child = fork();
    if (child == 0)
        WriteWorkbook(file, rows);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
    return file;
}

const std::string& WorkbookPath()
{
    static const std::string path = MadeWorkbook(kRows);
    return path;
}

void BM_ReadXlsx600kTextCells(benchmark::State& state)
{
    const std::string& path = WorkbookPath();
    for (auto _ : state) {
        quorv::WorkbookReadResult result = quorv::ReadWorkbookFile(path);
        if (!result.block)
            state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ReadXlsx600kTextCells)->Unit(benchmark::kMillisecond)->Iterations(3);

// Arguments: rows, and 1 to inflate on the calling thread (0: second thread).
void BM_ReadSmallXlsx(benchmark::State& state)
{
    const std::string path = MadeWorkbook(static_cast<int>(state.range(0)));
    quorv::SetInflatePlace(state.range(1) ? quorv::InflatePlace::CallingThread : quorv::InflatePlace::SecondThread);
    for (auto _ : state) {
        quorv::WorkbookReadResult result = quorv::ReadWorkbookFile(path);
        if (!result.block)
            state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result);
    }
    quorv::SetInflatePlace(quorv::InflatePlace::BySize);
    const quorv::ZipArchive zip(path);
    std::int64_t inflated = 0;
    for (const char* part : {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml"})
        inflated = std::max(inflated, quorv::MemberStream(zip, part).DeclaredSize());
    state.counters["largest_member_KB"] = static_cast<double>(inflated) / 1024.0;
}
BENCHMARK(BM_ReadSmallXlsx)
    ->ArgsProduct({{50, 200, 800, 1600, 3200, 6400, 12800}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
