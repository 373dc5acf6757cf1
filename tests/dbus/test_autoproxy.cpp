// The automation proxy with the real main window: it links itself to the open
// window, the window only hides while linked, and the last release ends a
// window that a client's start opened.
#include "app/automation.h"
#include "ui/quorva_dlg.h"
#include "ui/quorva_dlg_autoproxy.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// These tests watch how the proxy and the main window point at each other and what closing or
// releasing does to QDialog::finished. A proxy links to the window that exists when it is
// constructed, so tests that need the link create the dialog first. The unlock handler and the
// user control flag are shared by the whole process, so TearDown puts them back for the next test.
class AutoProxyTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        quorv::automation::SetLastUnlockHandler({});
        quorv::automation::SetUserControl(true);
    }
};

TEST_F(AutoProxyTest, LinksToTheOpenMainWindowWhichThenOnlyHides)
{
    CQuorvADlg dialog;
    dialog.show();
    auto proxy = std::make_unique<CQuorvADlgAutoProxy>();
    EXPECT_EQ(proxy->m_pDialog, &dialog);
    EXPECT_EQ(dialog.m_pAutoProxy, proxy.get());

    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.close();
    EXPECT_TRUE(dialog.isHidden());
    EXPECT_EQ(finished.count(), 0) << "a linked window must not end";

    proxy.reset();
    EXPECT_EQ(dialog.m_pAutoProxy, nullptr);
}

TEST_F(AutoProxyTest, AWindowGoneFirstIsNotTouchedAgain)
{
    auto dialog = std::make_unique<CQuorvADlg>();
    CQuorvADlgAutoProxy proxy;
    ASSERT_EQ(proxy.m_pDialog, dialog.get());
    // The proxy outlives its dialog here, so the dialog must clear the proxy's pointer as it goes.
    dialog.reset();
    EXPECT_EQ(proxy.m_pDialog, nullptr);
}

TEST_F(AutoProxyTest, WithoutAWindowTheProxyOnlyHoldsTheProgram)
{
    int endings = 0;
    quorv::automation::SetUserControl(false);
    quorv::automation::SetLastUnlockHandler([&endings] { ++endings; });
    {
        // The proxy's lifetime is the lock: leaving the block releases it, and only then does the
        // handler run.
        CQuorvADlgAutoProxy proxy;
        EXPECT_EQ(proxy.m_pDialog, nullptr);
        EXPECT_EQ(endings, 0);
    }
    EXPECT_EQ(endings, 1);
}

TEST_F(AutoProxyTest, TheLastReleaseEndsTheWindowOfAClientsStart)
{
    CQuorvADlg dialog;
    quorv::automation::SetUserControl(false);
    quorv::automation::SetLastUnlockHandler([&dialog] { dialog.EndForLastRelease(); });
    dialog.show();
    QSignalSpy finished(&dialog, &QDialog::finished);

    auto proxy = std::make_unique<CQuorvADlgAutoProxy>();
    dialog.close();  // hidden, still running
    EXPECT_EQ(finished.count(), 0);
    // Releases the last lock, which calls EndForLastRelease before reset returns, so finished can
    // be checked at once.
    proxy.reset();
    EXPECT_EQ(finished.count(), 1);
}

}  // namespace
