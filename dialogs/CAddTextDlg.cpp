#include "dialogs/CAddTextDlg.h"

#include "res/Templates.h"

namespace corvane {

namespace {

// The controls that only make sense once there is a text to add.
constexpr int kNeedTextToAdd[] = {CAddTextDlg::IDC_BEGINNING, CAddTextDlg::IDC_END, CAddTextDlg::IDC_BEFORE_SELECTED,
                                  CAddTextDlg::IDC_AFTER_SELECTED, CAddTextDlg::IDC_ADD};

} // namespace

CAddTextDlg::CAddTextDlg(CWnd* pParent) : COptionDlg(res::IDD_ADD_TEXT, pParent) {}

// The list is borrowed from the main window, so only the edit members go.
CAddTextDlg::~CAddTextDlg() = default;

const MessageMapBase& CAddTextDlg::GetMessageMap() const {
    static constexpr MessageEntry<CAddTextDlg> kEntries[] = {
        {BN_CLICKED, IDC_ADD, &CAddTextDlg::OnAdd},
        {EN_CHANGE, IDC_TEXT_TO_ADD, &CAddTextDlg::OnChangeTextToAdd},
        {BN_CLICKED, IDC_BEFORE_SELECTED, &CAddTextDlg::OnBeforeOrAfter},
        {BN_CLICKED, IDC_AFTER_SELECTED, &CAddTextDlg::OnBeforeOrAfter},
        {BN_CLICKED, IDC_BEGINNING, &CAddTextDlg::OnBeginningOrEnd},
        {BN_CLICKED, IDC_END, &CAddTextDlg::OnBeginningOrEnd},
    };
    static const MessageMap<CAddTextDlg> map(kEntries);
    return map;
}

void CAddTextDlg::DoDataExchange(CDataExchange* pDX) {
    COptionDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SELECTED_TEXT, m_editSelectedText);
    DDX_Control(pDX, IDC_TEXT_TO_ADD, m_editTextToAdd);
}

bool CAddTextDlg::OnInitDialog() {
    COptionDlg::OnInitDialog();
    CheckRadioButton(IDC_BEGINNING, IDC_AFTER_SELECTED, IDC_BEGINNING);
    // The text box opens empty, so this leaves the four positions and Add disabled.
    OnChangeTextToAdd();
    GetDlgItem(IDC_SELECTED_TEXT)->EnableWindow(false);
    return true;
}

void CAddTextDlg::OnAdd() {
    RunOnFiles(IDC_ADD);
    EndDialog(0);
}

void CAddTextDlg::RunCommand(const BatchContext& context, int) {
    AddTextToFiles(context);
}

std::function<void(const BatchContext&)> CAddTextDlg::BatchAside(int) {
    return [options = ReadOptions(), names = SelectedNames()](const BatchContext& context) {
        corvane::AddTextToFiles(context, options, names);
    };
}

int CAddTextDlg::PreviewCommand() {
    return IfEnabled(IDC_ADD);
}

// NOTE: the selected-text box is deliberately left alone here; it follows the position radios only.
void CAddTextDlg::OnChangeTextToAdd() {
    for (const int id : kNeedTextToAdd) {
        GetDlgItem(id)->EnableWindow(true);
    }
    CString text;
    m_editTextToAdd.GetWindowText(text);
    if (text.IsEmpty()) {
        for (const int id : kNeedTextToAdd) {
            GetDlgItem(id)->EnableWindow(false);
        }
    }
}

void CAddTextDlg::OnBeforeOrAfter() {
    GetDlgItem(IDC_SELECTED_TEXT)->EnableWindow(true);
}

void CAddTextDlg::OnBeginningOrEnd() {
    GetDlgItem(IDC_SELECTED_TEXT)->EnableWindow(false);
}

AddTextOptions CAddTextDlg::ReadOptions() {
    // Both texts exactly as typed: blanks at either end are part of what the user wants inserted or found.
    AddTextOptions options;
    m_editTextToAdd.GetWindowText(options.textToAdd);
    m_editSelectedText.GetWindowText(options.selectedText);
    options.place = TextPlaceFor(GetCheckedRadioButton(IDC_BEGINNING, IDC_AFTER_SELECTED));
    return options;
}

void CAddTextDlg::AddTextToFiles(const BatchContext& context) {
    corvane::AddTextToFiles(context, ReadOptions(), SelectedNames());
}

} // namespace corvane
