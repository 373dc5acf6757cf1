// The application's lock count of live automation objects. Each object a
// client holds locks the application; when the count drops to zero and the
// program is not under user control, the handler given to
// SetLastUnlockHandler runs (start-up gives one that closes the main window).
#pragma once

#include <functional>

namespace quorv::automation {

void LockApp();
void UnlockApp();
void SetUserControl(bool underUserControl);
bool IsUserControl();
void SetLastUnlockHandler(std::function<void()> handler);

}  // namespace quorv::automation
