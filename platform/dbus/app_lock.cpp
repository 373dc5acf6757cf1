/*
 * Counts the live locks in globals shared by all callers and runs a handler as the last one goes.
 */
#include "platform/dbus/app_lock.h"

#include <utility>

namespace quorv::automation {

namespace {

int g_lockCount = 0;
bool g_userControl = true;
std::function<void()> g_lastUnlock;

}  // namespace

void LockApp()
{
    ++g_lockCount;
}

void UnlockApp()
{
    if (g_lockCount > 0 && --g_lockCount == 0 && !g_userControl) {
        // Set before the handler runs, so that locks it takes and drops cannot start it again.
        g_userControl = true;
        if (g_lastUnlock)
            g_lastUnlock();
    }
}

void SetUserControl(bool underUserControl)
{
    g_userControl = underUserControl;
}

bool IsUserControl()
{
    return g_userControl;
}

void SetLastUnlockHandler(std::function<void()> handler)
{
    g_lastUnlock = std::move(handler);
}

}  // namespace quorv::automation
