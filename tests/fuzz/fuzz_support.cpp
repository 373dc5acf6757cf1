#include "tests/fuzz/fuzz_support.h"

#include "platform/workbook/read_limits.h"

#include <QGuiApplication>

#include <cstdlib>

namespace quorv::fuzz {

void EnsureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Lives for the whole run; argc must outlive the application.
    static int argc = 1;
    static char name[] = "quorv-fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

void CheckBlock(const CellBlock& block)
{
    if (block.rows < 0 || block.cols < 0 || block.rows > limits::kMaxRows || block.cols > limits::kMaxColumns)
        std::abort();
    if (static_cast<std::int64_t>(block.rows) * block.cols > limits::kMaxBlockCells)
        std::abort();
    if (block.cells.size() != static_cast<std::size_t>(block.rows) * static_cast<std::size_t>(block.cols))
        std::abort();
    for (const auto& cell : block.cells)
        if (cell && cell->size() > static_cast<std::size_t>(limits::kMaxTextBytes))
            std::abort();
}

}  // namespace quorv::fuzz
