#include "dialogs/CReplaceDlg.h"

#include "res/Templates.h"

namespace corvane {

CReplaceDlg::CReplaceDlg(CWnd* pParent) : COptionDlg(res::IDD_REPLACE, pParent) {}

// The list is borrowed from the main window, so only the members of the dialog's own go.
CReplaceDlg::~CReplaceDlg() = default;

const MessageMapBase& CReplaceDlg::GetMessageMap() const {
    static constexpr MessageEntry<CReplaceDlg> kEntries[] = {
        {BN_CLICKED, IDC_CHANGE, &CReplaceDlg::OnChange},
        {EN_CHANGE, IDC_EDIT_REPLACE, &CReplaceDlg::OnChangeReplace},
        {EN_CHANGE, IDC_EDIT_WITH, &CReplaceDlg::OnChangeWith},
        {BN_CLICKED, IDC_REGULAR_EXPRESSION, &CReplaceDlg::OnRegularExpression},
    };
    static const MessageMap<CReplaceDlg> map(kEntries);
    return map;
}

void CReplaceDlg::DoDataExchange(CDataExchange* pDX) {
    COptionDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EDIT_WITH, m_editWith);
    DDX_Control(pDX, IDC_EDIT_REPLACE, m_editReplace);
    DDX_Control(pDX, IDC_REGULAR_EXPRESSION, m_checkRegularExpression);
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
    if (IsRegularExpression()) {
        // Change is enabled only while the pattern compiled is the boxes' and valid.
        if (m_pattern && m_pattern->IsValid()) {
            ReplaceInFiles(context, *m_pattern, SelectedNames());
        }
        return;
    }
    ReplaceInFiles(context, ReadOptions(), SelectedNames());
}

// The compiled pattern is only replaced by a handler of the boxes, before which a forecast aside is stopped.
std::function<void(const BatchContext&)> CReplaceDlg::BatchAside(int) {
    if (IsRegularExpression()) {
        const PatternReplace* pattern = m_pattern && m_pattern->IsValid() ? &*m_pattern : nullptr;
        return [pattern, names = SelectedNames()](const BatchContext& context) {
            if (pattern) {
                ReplaceInFiles(context, *pattern, names);
            }
        };
    }
    return [options = ReadOptions(), names = SelectedNames()](const BatchContext& context) {
        ReplaceInFiles(context, options, names);
    };
}

int CReplaceDlg::PreviewCommand() {
    return IfEnabled(IDC_CHANGE);
}

CString CReplaceDlg::PreviewProblem() {
    return IsRegularExpression() && m_pattern ? m_pattern->Problem() : CString();
}

ReplaceOptions CReplaceDlg::ReadOptions() const {
    // Both texts exactly as typed; an empty replacement removes the search text.
    ReplaceOptions options;
    m_editReplace.GetWindowText(options.search);
    m_editWith.GetWindowText(options.replacement);
    return options;
}

bool CReplaceDlg::IsRegularExpression() {
    return m_checkRegularExpression.SendMessage(BM_GETCHECK) != 0;
}

// Blanks count as text: a search for a single blank is a real request.
void CReplaceDlg::OnChangeReplace() {
    CString search;
    m_editReplace.GetWindowText(search);
    GetDlgItem(IDC_CHANGE)->EnableWindow(false);
    if (!search.IsEmpty()) {
        GetDlgItem(IDC_CHANGE)->EnableWindow(true);
    }
    UpdateChange();
}

void CReplaceDlg::OnChangeWith() {
    UpdateChange();
}

void CReplaceDlg::OnRegularExpression() {
    OnChangeReplace();
}

void CReplaceDlg::UpdateChange() {
    m_pattern.reset();
    if (!IsRegularExpression()) {
        return;
    }
    const ReplaceOptions options = ReadOptions();
    if (options.search.IsEmpty()) {
        return;
    }
    // Once per change of either box or of the check box, never once per name: the preview and the batch both
    // take this one.
    m_pattern.emplace(options.search, options.replacement);
    GetDlgItem(IDC_CHANGE)->EnableWindow(m_pattern->IsValid());
}

} // namespace corvane
