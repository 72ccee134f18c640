#include "app/CRenamerApp.h"

#include "app/CMainDlg.h"

namespace corvane {

CRenamerApp::CRenamerApp() = default;

CRenamerApp::~CRenamerApp() = default;

const MessageMapBase& CRenamerApp::GetMessageMap() const {
    static constexpr MessageEntry<CRenamerApp> kEntries[] = {
        {COMMAND, ID_HELP, &CRenamerApp::OnHelp},
    };
    static const MessageMap<CRenamerApp> map(kEntries);
    return map;
}

bool CRenamerApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControls();

    CMainDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return false;
}

} // namespace corvane
