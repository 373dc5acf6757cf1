// The application lock that automation objects hold: the last release ends a
// program that was started for a client, and only such a program.
#include "app/automation.h"

#include <gtest/gtest.h>

namespace quorv::automation {
namespace {

class AutomationLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetLastUnlockHandler([this] { ++m_endings; });
    }
    void TearDown() override
    {
        SetLastUnlockHandler({});
        SetUserControl(true);
    }
    int m_endings = 0;
};

TEST_F(AutomationLockTest, LastReleaseEndsAProgramStartedForAClientOnce)
{
    SetUserControl(false);
    LockApp();
    LockApp();
    UnlockApp();
    EXPECT_EQ(m_endings, 0) << "one object is still held";
    UnlockApp();
    EXPECT_EQ(m_endings, 1);
    EXPECT_TRUE(IsUserControl()) << "the user has the program from now on";

    LockApp();
    UnlockApp();
    EXPECT_EQ(m_endings, 1);
}

TEST_F(AutomationLockTest, ReleasesNeverEndAProgramUnderUserControl)
{
    SetUserControl(true);
    LockApp();
    UnlockApp();
    EXPECT_EQ(m_endings, 0);
}

TEST_F(AutomationLockTest, AnUnmatchedUnlockDoesNotUnbalanceTheCount)
{
    SetUserControl(false);
    UnlockApp();
    EXPECT_EQ(m_endings, 0);
    LockApp();
    UnlockApp();
    EXPECT_EQ(m_endings, 1);
}

}  // namespace
}  // namespace quorv::automation
