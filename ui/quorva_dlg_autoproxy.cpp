#include "ui/quorva_dlg_autoproxy.h"

#include "app/automation.h"
#include "ui/quorva_dlg.h"

CQuorvADlgAutoProxy::CQuorvADlgAutoProxy(CQuorvADlg* mainWindow)
{
    quorv::automation::LockApp();
    if (mainWindow) {
        m_pDialog = mainWindow;
        mainWindow->m_pAutoProxy = this;
    }
}

CQuorvADlgAutoProxy::~CQuorvADlgAutoProxy()
{
    if (m_pDialog)
        m_pDialog->m_pAutoProxy = nullptr;
    quorv::automation::UnlockApp();
}
