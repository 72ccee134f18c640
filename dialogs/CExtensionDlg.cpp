/*
 * Collects a typed extension, an action and a When Adding choice into an ExtensionOptions and
 * passes it with the selected names to the engine's ChangeExtensions. RunCommand reads the
 * controls at the moment of the run, while BatchAside reads them first and leaves the work to a
 * closure. The action handlers just switch the When Adding group, which is enabled for Add alone.
 */
#include "dialogs/CExtensionDlg.h"

#include "res/Templates.h"

namespace corvane {

CExtensionDlg::CExtensionDlg(CWnd* pParent) : COptionDlg(res::IDD_EXTENSION, pParent) {}

CExtensionDlg::~CExtensionDlg() = default;

const MessageMapBase& CExtensionDlg::GetMessageMap() const {
    static constexpr MessageEntry<CExtensionDlg> kEntries[] = {
        {BN_CLICKED, IDC_CHANGE, &CExtensionDlg::OnChange},
        {BN_CLICKED, IDC_ADD_EXTENSION, &CExtensionDlg::OnAddExtension},
        {BN_CLICKED, IDC_CHANGE_EXTENSION, &CExtensionDlg::OnChangeOrRemoveExtension},
        {BN_CLICKED, IDC_REMOVE_EXTENSION, &CExtensionDlg::OnChangeOrRemoveExtension},
    };
    static const MessageMap<CExtensionDlg> map(kEntries);
    return map;
}

void CExtensionDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EXTENSION, m_extensionEdit);
}

bool CExtensionDlg::OnInitDialog() {
    COptionDlg::OnInitDialog();
    // The opening action is Change, so the When Adding group starts disabled, with Don't Add New
    // already checked for when Add is picked.
    CheckRadioButton(IDC_ADD_EXTENSION, IDC_REMOVE_EXTENSION, IDC_CHANGE_EXTENSION);
    CheckRadioButton(IDC_DONT_ADD_NEW, IDC_OVERWRITE, IDC_DONT_ADD_NEW);
    EnableWhenAdding(false);
    return true;
}

void CExtensionDlg::OnChange() {
    RunOnFiles(IDC_CHANGE);
    EndDialog(0);
}

void CExtensionDlg::RunCommand(const BatchContext& context, int) {
    ChangeExtensions(context);
}

std::function<void(const BatchContext&)> CExtensionDlg::BatchAside(int) {
    // Options are captured by value, so the closure can run without reading a control.
    return [options = ReadOptions(), names = SelectedNames()](const BatchContext& context) {
        corvane::ChangeExtensions(context, options, names);
    };
}

int CExtensionDlg::PreviewCommand() {
    return IfEnabled(IDC_CHANGE);
}

ExtensionOptions CExtensionDlg::ReadOptions() {
    // The When Adding group is read also while disabled: its choice stands, though only Add uses it.
    ExtensionOptions options;
    m_extensionEdit.GetWindowText(options.typedText);
    options.action = ExtensionActionFor(GetCheckedRadioButton(IDC_ADD_EXTENSION, IDC_REMOVE_EXTENSION));
    // The check made in OnInitDialog matters here: a group with nothing checked gives 0, which
    // WhenAddingFor turns into Overwrite, whereas IDC_DONT_ADD_NEW (1072) gives DontAddNew.
    options.whenAdding = WhenAddingFor(GetCheckedRadioButton(IDC_DONT_ADD_NEW, IDC_OVERWRITE));
    return options;
}

void CExtensionDlg::ChangeExtensions(const BatchContext& context) {
    // The namespace qualifier is needed, since the member of the same name hides the engine's
    // function.
    corvane::ChangeExtensions(context, ReadOptions(), SelectedNames());
}

void CExtensionDlg::OnAddExtension() {
    EnableWhenAdding(true);
}

void CExtensionDlg::OnChangeOrRemoveExtension() {
    EnableWhenAdding(false);
}

void CExtensionDlg::EnableWhenAdding(bool enable) {
    // Disabling leaves the radio checks alone, so a choice made under Add is still there after
    // switching to Remove and back.
    for (const int id : {IDC_DONT_ADD_NEW, IDC_ADD_NEW, IDC_ADD_IF_DIFFERENT, IDC_OVERWRITE}) {
        GetDlgItem(id)->EnableWindow(enable);
    }
}

} // namespace corvane
