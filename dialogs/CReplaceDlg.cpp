#include "dialogs/CReplaceDlg.h"

#include "res/Templates.h"

namespace corvane {

CReplaceDlg::CReplaceDlg(CWnd* pParent) : COptionDlg(res::IDD_REPLACE, pParent) {}

// The list is borrowed from the main window, so only the edit members go.
CReplaceDlg::~CReplaceDlg() = default;

const MessageMapBase& CReplaceDlg::GetMessageMap() const {
    static constexpr MessageEntry<CReplaceDlg> kEntries[] = {
        {BN_CLICKED, IDC_CHANGE, &CReplaceDlg::OnChange},
        {EN_CHANGE, IDC_EDIT_REPLACE, &CReplaceDlg::OnChangeReplace},
    };
    static const MessageMap<CReplaceDlg> map(kEntries);
    return map;
}

void CReplaceDlg::DoDataExchange(CDataExchange* pDX) {
    COptionDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EDIT_WITH, m_editWith);
    DDX_Control(pDX, IDC_EDIT_REPLACE, m_editReplace);
}

bool CReplaceDlg::OnInitDialog() {
    COptionDlg::OnInitDialog();
    m_editReplace.SetFocus();
    GetDlgItem(IDC_CHANGE)->EnableWindow(false);
    return true;
}

void CReplaceDlg::OnChange() {
    RunOnFiles(IDC_CHANGE);
    EndDialog(0);
}

void CReplaceDlg::RunCommand(const BatchContext& context, int) {
    ReplaceInFiles(context, ReadOptions(), SelectedNames());
}

int CReplaceDlg::PreviewCommand() {
    return IfEnabled(IDC_CHANGE);
}

ReplaceOptions CReplaceDlg::ReadOptions() const {
    // Both texts exactly as typed; an empty replacement removes the search text.
    ReplaceOptions options;
    m_editReplace.GetWindowText(options.search);
    m_editWith.GetWindowText(options.replacement);
    return options;
}

// Blanks count as text: a search for a single blank is a real request.
void CReplaceDlg::OnChangeReplace() {
    CString search;
    m_editReplace.GetWindowText(search);
    GetDlgItem(IDC_CHANGE)->EnableWindow(false);
    if (!search.IsEmpty()) {
        GetDlgItem(IDC_CHANGE)->EnableWindow(true);
    }
}

} // namespace corvane
