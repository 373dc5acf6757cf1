/*
 * Ties the application lock and the link with the main window to the proxy's lifetime:
 * construction takes both and destruction gives both back.
 */
#include "ui/quorva_dlg_autoproxy.h"

#include "platform/dbus/app_lock.h"
#include "ui/quorva_dlg.h"

#include <QApplication>
#include <QWidget>

namespace {

// The one CQuorvADlg among the top-level windows, shown or hidden.
CQuorvADlg* ApplicationMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = dynamic_cast<CQuorvADlg*>(widget))
            return dialog;
    }
    return nullptr;
}

}  // namespace

CQuorvADlgAutoProxy::CQuorvADlgAutoProxy() : CQuorvADlgAutoProxy(ApplicationMainWindow()) {}

CQuorvADlgAutoProxy::CQuorvADlgAutoProxy(CQuorvADlg* mainWindow)
{
    // Taken even without a window, so that the destructor's unlock has its match.
    quorv::automation::LockApp();
    if (mainWindow) {
        m_pDialog = mainWindow;
        mainWindow->m_pAutoProxy = this;
    }
}

CQuorvADlgAutoProxy::~CQuorvADlgAutoProxy()
{
    // Null if there was no window or it was destroyed first, as its destructor clears this
    // pointer.
    if (m_pDialog)
        m_pDialog->m_pAutoProxy = nullptr;
    quorv::automation::UnlockApp();
}
