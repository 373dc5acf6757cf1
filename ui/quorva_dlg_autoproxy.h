// The automation proxy object a D-Bus client creates: it keeps the program
// alive while held and links itself to the main window, whose close then
// only hides the window.
#pragma once

class CQuorvADlg;

class CQuorvADlgAutoProxy {
public:
    // Locks the application and links to the main window (may be null).
    explicit CQuorvADlgAutoProxy(CQuorvADlg* mainWindow);
    // Unlinks from the window (when still linked) and unlocks the application.
    ~CQuorvADlgAutoProxy();

    CQuorvADlgAutoProxy(const CQuorvADlgAutoProxy&) = delete;
    CQuorvADlgAutoProxy& operator=(const CQuorvADlgAutoProxy&) = delete;

    CQuorvADlg* m_pDialog = nullptr;
};
