// The command line: `quorv [options] [WORKBOOK]`, or several text lists
// (`quorv [options] LIST...`). main() parses it first; with any output
// option the diagram is written with no window at all (RunHeadless),
// otherwise the window opens with WORKBOOK loaded.
#pragma once

#include "app/terminal_progress.h"
#include "model/input_shape.h"
#include "model/settings.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace quorv {

// Exit codes of a headless run.
enum ExitCode : int {
    ExitOk = 0,
    ExitUnreadableWorkbook = 1,  // also: the workbook names no set, so there is no picture
    ExitUsage = 2,
    ExitTooManySets = 3,
    ExitOutputFailed = 4,  // an output file could not be written
};

struct CommandLineOptions {
    std::string workbook;  // empty: none given; the first of `files`
    std::vector<std::string> files;  // every file given: one workbook, or several text lists
    std::optional<InputShape> inputShape;  // --input-shape; none: told from the content
    bool namesRow = false;  // row 1 names the sets and is no item (the columns shape)
    int displayMode = 0;   // a DisplayMode
    bool legend = false;   // the diagram names its sets (the legend)
    bool fitLabels = false;  // labels shrink to fit their boxes instead of wrapping
    std::string emfPath, pngPath, svgPath, pdfPath, pptxPath, listingPath, jsonPath;  // empty: not asked for
    int pngWidth = 0;  // 0: the picture's own width
    long long background = 0;  // items any set could have held; 0: no overlap statistics
    bool upset = false;  // the UpSet plot of up to 64 sets instead of the diagram
    bool euler = false;  // the area-proportional Euler view of up to six sets instead of the diagram
    bool eulerCirclesOnly = false;  // --euler-shape circle: circles rather than ellipses
    UpSetChoices upsetChoices;  // --upset-sort, --upset-sets, --upset-bars, --upset-empty, --upset-axes, --upset-colours
    Palette palette = Palette::Standard;  // --palette
    std::string title;  // --title: above the picture, in every view
    bool upperCaseItems = true;
    bool stripBlanks = true;
    bool help = false;
    bool version = false;

    // Any output option given: run without a window.
    bool headless() const;
};

struct ParsedCommandLine {
    std::optional<CommandLineOptions> options;  // nothing on a usage error
    std::string error;                          // the usage error
};

// args excludes the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The choices the options make: matching, view, shape, display mode, set
// names, fitted labels, the UpSet plot's order and bars, the palette and the
// title; the rest as a new window has it.
Settings SettingsOf(const CommandLineOptions& options);

std::string UsageText();

// Loads options.workbook, records the diagram and writes every output asked
// for. Messages go to err; --json - writes to out. With progressLine.terminal
// a long run shows a progress line on err, gone by the end. Needs a
// QGuiApplication (any platform, offscreen included) for fonts. Returns an ExitCode.
int RunHeadless(const CommandLineOptions& options, std::ostream& out, std::ostream& err,
                const ProgressLineOptions& progressLine = {});

// For main(), before any other Qt application object exists: makes the
// QGuiApplication RunHeadless needs on the offscreen platform (no display is
// needed) and runs it with standard output and error, the progress line
// shown when standard error is a terminal.
int RunHeadlessProcess(int& argc, char** argv, const CommandLineOptions& options);

}  // namespace quorv
