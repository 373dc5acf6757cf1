// The automation switches of the start-up command line.
#include "app/start_switches.h"

#include <gtest/gtest.h>

using quorv::ParseStartSwitches;

namespace {

// Runs ParseStartSwitches over a table of argument lists and compares both flags and the arguments
// left over. A recognised switch sets its flag and leaves the list, while other arguments stay in
// their order, so "-Automation book.xlsx" leaves only "book.xlsx". Near misses must stay in the
// list unchanged.
TEST(StartSwitches, RecognisesBothSwitchesAfterSlashOrDashInAnyCase)
{
    struct Case {
        QStringList args;
        bool embedding;
        bool automation;
        QStringList remaining;
    } cases[] = {
        {{}, false, false, {}},
        {{"-Embedding"}, true, false, {}},
        {{"/Embedding"}, true, false, {}},
        {{"-embedding"}, true, false, {}},
        {{"/AUTOMATION"}, false, true, {}},
        {{"-Automation", "book.xlsx"}, false, true, {"book.xlsx"}},
        {{"book.xlsx", "-Embedding"}, true, false, {"book.xlsx"}},
        {{"-Embedding", "/Automation"}, true, true, {}},
        // Not switches: no prefix, a doubled prefix, a longer or shorter word.
        {{"Embedding"}, false, false, {"Embedding"}},
        {{"--Embedding"}, false, false, {"--Embedding"}},
        {{"//Automation"}, false, false, {"//Automation"}},
        {{"-Embeddings"}, false, false, {"-Embeddings"}},
        {{"-Auto"}, false, false, {"-Auto"}},
        {{"-"}, false, false, {"-"}},
        {{"--png", "out.png"}, false, false, {"--png", "out.png"}},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseStartSwitches(c.args);
        // The joined arguments name the failing row; the first row's label is empty.
        const std::string label = c.args.join(' ').toStdString();
        EXPECT_EQ(parsed.embedding, c.embedding) << label;
        EXPECT_EQ(parsed.automation, c.automation) << label;
        // Either switch alone makes an automation start, and so do both together.
        EXPECT_EQ(parsed.automationStart(), c.embedding || c.automation) << label;
        EXPECT_EQ(parsed.remaining, c.remaining) << label;
    }
}

}  // namespace
