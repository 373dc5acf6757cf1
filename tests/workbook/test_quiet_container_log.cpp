// The .xls reader's silencing of libgsf: only the reading thread's messages
// in libgsf's domains go nowhere, and only while it reads; every other
// thread's, and other libraries', still show.
#include "platform/workbook/quiet_container_log.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <functional>
#include <optional>
#include <thread>

namespace quorv {
namespace {

// What reaches stderr while `emit` runs.
std::string Shown(const std::function<void()>& emit)
{
    // The capture takes the stderr of the whole process, so it also sees what other threads write.
    // GoogleTest allows one capture at a time, so calls to Shown must not be nested.
    testing::internal::CaptureStderr();
    emit();
    return testing::internal::GetCapturedStderr();
}

void Log(const char* domain, GLogLevelFlags level, const char* text)
{
    // The text goes in as an argument, not as the format, so a percent sign in it would do no
    // harm. A null domain is GLib's default domain.
    g_log(domain, level, "%s", text);
}

// Varies one thing at a time: the domain, the thread that logs, and whether the reading is over.
TEST(QuietContainerLibrary, SilencesOnlyTheReadingThreadsLibgsfMessages)
{
    struct Case {
        const char* text;  // also the case's name
        const char* domain;
        GLogLevelFlags level;
        // Says where and when the message is sent: on the thread holding the guards, on another
        // thread while they are held, or after they are gone.
        enum { ReadingThread, OtherThread, AfterReading } when;
        bool shown;
    };
    // The default domain appears twice on purpose. It is silenced on the reading thread but must
    // show from another, so the domain alone cannot decide.
    const Case cases[] = {
        {"a libgsf warning while reading", "libgsf", G_LOG_LEVEL_WARNING, Case::ReadingThread, false},
        {"a failed check in the compound-file code", "libgsf:msole", G_LOG_LEVEL_CRITICAL, Case::ReadingThread,
         false},
        {"a failed check in the default domain", nullptr, G_LOG_LEVEL_CRITICAL, Case::ReadingThread, false},
        {"another library's warning on the reading thread", "quorv-test", G_LOG_LEVEL_WARNING,
         Case::ReadingThread, true},
        {"a libgsf warning of another thread meanwhile", "libgsf", G_LOG_LEVEL_WARNING, Case::OtherThread, true},
        {"a default-domain warning of another thread meanwhile", nullptr, G_LOG_LEVEL_WARNING, Case::OtherThread,
         true},
        {"a libgsf warning once reading is done", "libgsf", G_LOG_LEVEL_WARNING, Case::AfterReading, true},
    };
    for (const Case& c : cases) {
        const std::string shown = Shown([&] {
            {
                // Both guards live until the inner brace, where the nested one is destroyed first.
                // The last case then checks that leaving both brings the messages back.
                std::optional<QuietContainerLibrary> quiet(std::in_place);
                std::optional<QuietContainerLibrary> nested(std::in_place);  // a read inside a read
                if (c.when == Case::ReadingThread)
                    Log(c.domain, c.level, c.text);
                // Joined at once, so the message is sent while the guards still stand and the
                // capture is still running.
                if (c.when == Case::OtherThread)
                    std::thread([&] { Log(c.domain, c.level, c.text); }).join();
            }
            // Outside the inner block but inside the capture: the guards are gone, and what is
            // written still gets recorded.
            if (c.when == Case::AfterReading)
                Log(c.domain, c.level, c.text);
        });
        // Looks for the text within the output, since GLib puts its own prefix around a message.
        EXPECT_EQ(shown.find(c.text) != std::string::npos, c.shown) << c.text << "\nstderr: " << shown;
    }
}

// Two threads reading at once: each one's end leaves the other quiet.
TEST(QuietContainerLibrary, ReadsOnTwoThreadsStayQuietTillEachEnds)
{
    const std::string shown = Shown([] {
        // Held in an optional so that reset can end it at a chosen point, before the capture does.
        std::optional<QuietContainerLibrary> first(std::in_place);
        // The second guard begins and ends within the first one's life, on its own thread. After
        // the join the first must still be in force.
        std::thread([] {
            const QuietContainerLibrary second;
            Log("libgsf", G_LOG_LEVEL_WARNING, "second reader, while both read");
        }).join();
        Log("libgsf", G_LOG_LEVEL_WARNING, "first reader, after the second ended");
        first.reset();
        Log("libgsf", G_LOG_LEVEL_WARNING, "first reader, done");
    });
    EXPECT_EQ(shown.find("while both read"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("after the second ended"), std::string::npos) << shown;
    // Also proves that the capture works; without a message that has to appear, the two checks
    // above would pass on empty output.
    EXPECT_NE(shown.find("first reader, done"), std::string::npos) << shown;
}

}  // namespace
}  // namespace quorv
