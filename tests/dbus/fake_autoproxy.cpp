// The automation proxy without a main window, for the test server and the
// in-process tests: it keeps only the proxy's hold on the application.
#include "app/automation.h"
#include "ui/quorva_dlg_autoproxy.h"

CQuorvADlgAutoProxy::CQuorvADlgAutoProxy() : CQuorvADlgAutoProxy(nullptr) {}

CQuorvADlgAutoProxy::CQuorvADlgAutoProxy(CQuorvADlg* /*mainWindow*/)
{
    quorv::automation::LockApp();
}

CQuorvADlgAutoProxy::~CQuorvADlgAutoProxy()
{
    quorv::automation::UnlockApp();
}
