// The application object: prepares the process (automation registration or
// class objects), runs the main window modally and shuts down. main() drives
// the one object `theApp`; tests subclass it to watch the start-up steps.
#pragma once

#include "app/start_switches.h"
#include "model/settings.h"

#include <QString>

class CQuorvADlg;
class QWidget;

class CQuorvAApp {
public:
    CQuorvAApp() = default;
    virtual ~CQuorvAApp() = default;

    CQuorvAApp(const CQuorvAApp&) = delete;
    CQuorvAApp& operator=(const CQuorvAApp&) = delete;

    // The program's whole interactive use. Expects a QApplication. A workbook
    // path, when given, is loaded into the window as it opens; the window
    // starts with the settings given. Returns false in every case: the
    // program ends when the window does.
    virtual bool InitInstance(const quorv::StartSwitches& switches, const QString& workbookPath = {},
                              const quorv::Settings& settings = {});

    // The process exit code: 0, or 1 after an automation start that could not
    // serve its class object.
    virtual int ExitInstance();

    // The main window while it runs, null otherwise.
    CQuorvADlg* m_pMainWnd = nullptr;

protected:
    // Seams over the platform, so the start-up order can be tested.
    virtual bool RegisterClassObjects();
    virtual void UpdateRegistration();
    virtual void ShowWarning(const QString& text);
    virtual void RunMainWindow(CQuorvADlg& dialog);

private:
    int m_nExitCode = 0;
};

extern CQuorvAApp theApp;
