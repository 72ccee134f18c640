/*
 * Decides which trim boxes can be typed in, when Change can be pressed and what options a batch
 * gets. Apart from OnChange, the message handlers just enable and disable controls; no typed text
 * is kept in the class, so the controls are the state. ReadOptions gathers them on demand, for
 * RunCommand through TrimFiles and for BatchAside. PreviewCommand goes by whether IDOK is enabled.
 */
#include "dialogs/CTrimDlg.h"

#include "res/Templates.h"

namespace corvane {

CTrimDlg::CTrimDlg(CWnd* pParent) : COptionDlg(res::IDD_TRIM, pParent) {}

// The list is borrowed from the main window, so only the edit members go.
CTrimDlg::~CTrimDlg() = default;

const MessageMapBase& CTrimDlg::GetMessageMap() const {
    static constexpr MessageEntry<CTrimDlg> kEntries[] = {
        {BN_CLICKED, IDOK, &CTrimDlg::OnChange},
        {BN_CLICKED, IDC_TRIM_MIDDLE, &CTrimDlg::OnTrimMiddle},
        {BN_CLICKED, IDC_TRIM_LEFT, &CTrimDlg::OnTrimLeftOrRight},
        {BN_CLICKED, IDC_TRIM_RIGHT, &CTrimDlg::OnTrimLeftOrRight},
        {EN_CHANGE, IDC_HOW_MANY, &CTrimDlg::OnChangeHowMany},
        {EN_CHANGE, IDC_FROM, &CTrimDlg::OnChangeFromOrTo},
        {EN_CHANGE, IDC_TO, &CTrimDlg::OnChangeFromOrTo},
    };
    static const MessageMap<CTrimDlg> map(kEntries);
    return map;
}

void CTrimDlg::DoDataExchange(CDataExchange* pDX) {
    COptionDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TO, m_editTo);
    DDX_Control(pDX, IDC_FROM, m_editFrom);
    DDX_Control(pDX, IDC_HOW_MANY, m_editHowMany);
}

// No trim choice is checked on opening; Change then runs the middle rule.
bool CTrimDlg::OnInitDialog() {
    COptionDlg::OnInitDialog();
    // From and To wait for OnTrimMiddle, and Change waits for text in a box.
    GetDlgItem(IDC_FROM)->EnableWindow(false);
    GetDlgItem(IDC_TO)->EnableWindow(false);
    GetDlgItem(IDOK)->EnableWindow(false);
    return true;
}

void CTrimDlg::OnChange() {
    // The batch takes its options from the controls, so it comes before the dialog ends.
    RunOnFiles(IDOK);
    EndDialog(0);
}

void CTrimDlg::RunCommand(const BatchContext& context, int) {
    TrimFiles(context);
}

int CTrimDlg::PreviewCommand() {
    return IfEnabled(IDOK);
}

// NOTE: the radios never touch Change; it keeps what the last edit of a box gave it, and the boxes keep their text.
void CTrimDlg::OnTrimMiddle() {
    GetDlgItem(IDC_HOW_MANY)->EnableWindow(false);
    GetDlgItem(IDC_FROM)->EnableWindow(true);
    GetDlgItem(IDC_TO)->EnableWindow(true);
}

void CTrimDlg::OnTrimLeftOrRight() {
    GetDlgItem(IDC_HOW_MANY)->EnableWindow(true);
    GetDlgItem(IDC_FROM)->EnableWindow(false);
    GetDlgItem(IDC_TO)->EnableWindow(false);
}

void CTrimDlg::OnChangeHowMany() {
    CString howMany;
    m_editHowMany.GetWindowText(howMany);
    GetDlgItem(IDOK)->EnableWindow(false);
    if (!howMany.IsEmpty()) {
        GetDlgItem(IDOK)->EnableWindow(true);
    }
}

void CTrimDlg::OnChangeFromOrTo() {
    CString from;
    CString to;
    m_editFrom.GetWindowText(from);
    m_editTo.GetWindowText(to);
    // Disabled first, then enabled only with both ends given: 2 in From with To still empty leaves
    // Change off.
    GetDlgItem(IDOK)->EnableWindow(false);
    if (!from.IsEmpty() && !to.IsEmpty()) {
        GetDlgItem(IDOK)->EnableWindow(true);
    }
}

TrimOptions CTrimDlg::ReadOptions() {
    TrimOptions options;
    // The range relies on the three radio ids being consecutive, 1130 to 1132; with none checked,
    // the 0 becomes Middle.
    options.choice = TrimChoiceFor(GetCheckedRadioButton(IDC_TRIM_LEFT, IDC_TRIM_MIDDLE));
    m_editHowMany.GetWindowText(options.howMany);
    m_editFrom.GetWindowText(options.from);
    m_editTo.GetWindowText(options.to);
    return options;
}

std::function<void(const BatchContext&)> CTrimDlg::BatchAside(int) {
    // Read now and held by value, so the returned batch touches no control when it runs.
    return [options = ReadOptions(), names = SelectedNames()](const BatchContext& context) {
        corvane::TrimFiles(context, options, names);
    };
}

void CTrimDlg::TrimFiles(const BatchContext& context) {
    // Qualified, since the plain name would find this member instead of the engine's function.
    corvane::TrimFiles(context, ReadOptions(), SelectedNames());
}

} // namespace corvane
