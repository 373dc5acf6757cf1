// The automation proxy object a D-Bus client creates: it keeps the program
// alive while held and links itself to the main window, whose close then
// only hides the window. Made by the class factory of app/automation.cpp.
#pragma once

#include "platform/dbus/automation_ids.h"

class CQuorvADlg;

class CQuorvADlgAutoProxy {
public:
    // Class id of the factory that makes these objects.
    static constexpr QUuid guid = quorv::dbus::guid;

    // Locks the application and links to the application's main window, if
    // one is open.
    CQuorvADlgAutoProxy();
    // Locks the application and links to the given window (may be null).
    explicit CQuorvADlgAutoProxy(CQuorvADlg* mainWindow);
    // Unlinks from the window (when still linked) and unlocks the application.
    ~CQuorvADlgAutoProxy();

    CQuorvADlgAutoProxy(const CQuorvADlgAutoProxy&) = delete;
    CQuorvADlgAutoProxy& operator=(const CQuorvADlgAutoProxy&) = delete;

    CQuorvADlg* m_pDialog = nullptr;
};
