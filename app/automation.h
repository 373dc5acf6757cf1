// The program's automation class "QuorvA.Application", served on the D-Bus
// session bus. Start-up calls one of these two; the objects it serves are the
// main window's automation proxies, which hold the application lock
// (platform/dbus/app_lock.h) while a client holds them.
#pragma once

#include "platform/dbus/app_lock.h"

namespace quorv::automation {

// Stand-alone start: (re)writes the bus activation file for this executable.
void UpdateRegistration();

// Start for automation ("Embedding"/"Automation"): owns the bus name and serves
// the class factory. False when the session bus cannot be reached.
bool RegisterClassObjects();

}  // namespace quorv::automation
