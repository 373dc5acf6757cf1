// The program's automation class "QuorvA.Application", served on the D-Bus
// session bus. Start-up calls one of the first two; the automation proxy
// holds the application lock while a client holds its object.
#pragma once

#include <functional>

namespace quorv::automation {

// Stand-alone start: (re)writes the bus activation file for this executable.
void UpdateRegistration();

// Start for automation ("Embedding"/"Automation"): owns the bus name and serves
// the class factory. False when the session bus cannot be reached.
bool RegisterClassObjects();

// The application's lock count of live automation objects. When the count
// drops to zero and the program is not under user control, the callback given
// to SetLastUnlockHandler runs (it closes the main window).
void LockApp();
void UnlockApp();
void SetUserControl(bool underUserControl);
bool IsUserControl();
void SetLastUnlockHandler(std::function<void()> handler);

}  // namespace quorv::automation
