/*
 * Passes one path through an edit box: m_path fills it on opening and is overwritten only on OK,
 * so cancelling keeps it.
 */
#include "app/CGoToFolderDlg.h"

#include "res/Templates.h"

namespace corvane {

CGoToFolderDlg::CGoToFolderDlg(CWnd* pParent) : CDialog(res::IDD_GO_TO_FOLDER, pParent) {}

CGoToFolderDlg::~CGoToFolderDlg() = default;

void CGoToFolderDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FOLDER_PATH, m_pathEdit);
}

bool CGoToFolderDlg::OnInitDialog() {
    const bool focusFirst = CDialog::OnInitDialog();
    m_pathEdit.SetWindowText(m_path);
    return focusFirst;
}

void CGoToFolderDlg::OnOK() {
    // Read before the base call, which closes the dialog.
    m_pathEdit.GetWindowText(m_path);
    CDialog::OnOK();
}

} // namespace corvane
