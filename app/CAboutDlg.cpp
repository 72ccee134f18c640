/*
 * Runs a dialog straight from its template, binding no controls and keeping no state.
 */
#include "app/CAboutDlg.h"

#include "res/Templates.h"

namespace corvane {

CAboutDlg::CAboutDlg() : CDialog(res::IDD_ABOUTBOX) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
}

} // namespace corvane
