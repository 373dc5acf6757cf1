/*
 * Runs the interactive session in a fixed order: the automation side is prepared first, then the
 * dialog is built, published through m_pMainWnd and run until it closes. An automation start that
 * cannot serve its class objects ends before any window exists and leaves 1 for ExitInstance to
 * return. The calls to the platform and the dialog sit in small virtual methods, so a subclass can
 * replace them and keep the order.
 */
#include "app/quorva_app.h"

#include "app/automation.h"
#include "output/user_message.h"
#include "res/resource.h"
#include "ui/quorva_dlg.h"

#include <QApplication>
#include <QMessageBox>

CQuorvAApp theApp;

bool CQuorvAApp::InitInstance(const quorv::StartSwitches& switches, const QString& workbookPath,
                              const quorv::Settings& settings)
{
    // The window's end decides the program's end, also while the window is
    // only hidden for an automation client.
    QApplication::setQuitOnLastWindowClosed(false);

    if (switches.automationStart()) {
        // Started by a client: its release, not the user, ends the program.
        quorv::automation::SetUserControl(false);
        if (!RegisterClassObjects()) {
            ShowWarning(QCoreApplication::translate("Quorv", quorv::res::kAutomationStartFailedText));
            m_nExitCode = 1;
            return false;
        }
    } else {
        UpdateRegistration();
    }

    CQuorvADlg dialog(settings);
    m_pMainWnd = &dialog;
    if (!workbookPath.isEmpty())
        dialog.LoadWorkbookOnOpen(workbookPath);
    // The handler holds a reference to the local dialog, so it is cleared again below, before the
    // dialog is destroyed.
    quorv::automation::SetLastUnlockHandler([&dialog] { dialog.EndForLastRelease(); });

    RunMainWindow(dialog);

    quorv::automation::SetLastUnlockHandler({});
    m_pMainWnd = nullptr;
    return false;
}

int CQuorvAApp::ExitInstance()
{
    return m_nExitCode;
}

bool CQuorvAApp::RegisterClassObjects()
{
    return quorv::automation::RegisterClassObjects();
}

void CQuorvAApp::UpdateRegistration()
{
    quorv::automation::UpdateRegistration();
}

void CQuorvAApp::ShowWarning(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QString::fromLatin1(quorv::kMessageCaption), text, QMessageBox::Ok);
    box.exec();
}

void CQuorvAApp::RunMainWindow(CQuorvADlg& dialog)
{
    dialog.DoModal();
}
