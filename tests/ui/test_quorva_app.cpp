// The application's start-up order: registration or class objects by the
// switches, the failed automation start, the main window's run.
#include "app/automation.h"
#include "app/quorva_app.h"
#include "ui/quorva_dlg.h"

#include <gtest/gtest.h>

namespace {

// Runs the application's start-up with its outside effects replaced by counters, so the order of
// the steps can be read afterwards. InitInstance gets the parsed switches and calls the overridden
// steps; ExitInstance then gives the exit code. The window step records what holds while it runs,
// since the main window pointer is null again after it. User control lives outside the application
// object, so a test has to set it back for the next one.
class WatchedApp : public CQuorvAApp {
public:
    bool registerSucceeds = true;
    int registered = 0;
    int updated = 0;
    QStringList warnings;
    int windowsRun = 0;
    bool mainWindowWhileRunning = false;
    bool userControlWhileRunning = true;

protected:
    bool RegisterClassObjects() override
    {
        ++registered;
        return registerSucceeds;
    }
    void UpdateRegistration() override { ++updated; }
    void ShowWarning(const QString& text) override { warnings.append(text); }
    void RunMainWindow(CQuorvADlg& dialog) override
    {
        ++windowsRun;
        mainWindowWhileRunning = (m_pMainWnd == &dialog);
        userControlWhileRunning = quorv::automation::IsUserControl();
    }
};

class StartUpTest : public testing::Test {
protected:
    // Runs after a failed assertion too, so an automation start cannot leak into the next test.
    void TearDown() override { quorv::automation::SetUserControl(true); }
};

TEST_F(StartUpTest, StandAloneStartRewritesTheRegistrationAndRunsTheWindow)
{
    WatchedApp app;
    // A good start and a failed one both return false here; the exit code, 0 or 1, tells them
    // apart.
    EXPECT_FALSE(app.InitInstance(quorv::ParseStartSwitches({})));
    EXPECT_EQ(app.updated, 1);
    EXPECT_EQ(app.registered, 0);
    EXPECT_EQ(app.windowsRun, 1);
    EXPECT_TRUE(app.mainWindowWhileRunning);
    EXPECT_TRUE(app.userControlWhileRunning);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(app.ExitInstance(), 0);
}

TEST_F(StartUpTest, AutomationStartServesTheClassObjectOutOfUserControl)
{
    for (const char* sw : {"-Embedding", "/Automation"}) {
        WatchedApp app;
        EXPECT_FALSE(app.InitInstance(quorv::ParseStartSwitches({QString::fromLatin1(sw)})));
        EXPECT_EQ(app.registered, 1) << sw;
        EXPECT_EQ(app.updated, 0) << sw;
        EXPECT_EQ(app.windowsRun, 1) << sw;
        EXPECT_FALSE(app.userControlWhileRunning) << sw;
        EXPECT_TRUE(app.warnings.isEmpty()) << sw;
        EXPECT_EQ(app.ExitInstance(), 0) << sw;
        // TearDown comes after the whole loop, so the second switch needs user control restored
        // here.
        quorv::automation::SetUserControl(true);
    }
}

TEST_F(StartUpTest, FailedAutomationStartWarnsAndShowsNoWindow)
{
    WatchedApp app;
    app.registerSucceeds = false;
    EXPECT_FALSE(app.InitInstance(quorv::ParseStartSwitches({QStringLiteral("-Embedding")})));
    // An assertion that stops the test, because front() needs a non-empty list.
    ASSERT_EQ(app.warnings.size(), 1);
    EXPECT_EQ(app.warnings.front(),
              QStringLiteral("Quorv was started for an automation client but cannot reach the session bus, so the "
                             "client cannot use it."));
    EXPECT_EQ(app.windowsRun, 0);
    EXPECT_EQ(app.ExitInstance(), 1);
}

}  // namespace
