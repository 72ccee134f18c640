#include "tests/platform/ui/TestDialog.h"

namespace corvane::testing {

namespace {

using K = res::ControlKind;
using namespace res;

constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, K::Label, "Name", 7, 7, 40, 8},
    {IDC_NAME, K::EditBox, "", 7, 17, 80, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {IDC_STATIC, K::GroupBox, "First group", 7, 34, 80, 62},
    {IDC_ALPHA, K::RadioButton, "Alpha", 12, 44, 60, 10, BS_AUTO | WS_GROUP},
    {IDC_BETA, K::RadioButton, "Beta", 12, 56, 60, 10, BS_AUTO},
    {IDC_EXTRA, K::CheckBox, "Extra", 12, 68, 60, 10, BS_AUTO | WS_TABSTOP},
    {IDC_GAMMA, K::RadioButton, "Gamma", 12, 80, 60, 10, BS_AUTO},
    {IDC_STATIC, K::GroupBox, "Second group", 92, 34, 80, 62},
    {IDC_ONE, K::RadioButton, "One", 97, 44, 60, 10, BS_AUTO | WS_GROUP},
    {IDC_TWO, K::RadioButton, "Two", 97, 56, 60, 10, BS_AUTO},
    {IDC_SINGLE, K::ListBox, "", 7, 100, 80, 50,
     LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP},
    {IDC_MULTI, K::ListBox, "", 92, 100, 80, 50, LBS_EXTENDEDSEL | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {IDC_APPLY, K::PushButton, "Apply", 180, 7, 50, 14, WS_TABSTOP},
    {IDOK, K::PushButton, "OK", 180, 24, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON},
    {IDCANCEL, K::PushButton, "Cancel", 180, 41, 50, 14, WS_TABSTOP},
};

constexpr DialogTemplate kTemplate = {IDD_TEST,
                                      "Toolkit Test",
                                      0,
                                      0,
                                      237,
                                      157,
                                      kDialogFontName,
                                      kDialogPointSize,
                                      WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME,
                                      kControls};

} // namespace

TestTemplate::TestTemplate() {
    res::RegisterTemplate(kTemplate);
}
TestTemplate::~TestTemplate() {
    res::UnregisterTemplate(IDD_TEST);
}
const res::DialogTemplate& TestTemplate::Get() {
    return kTemplate;
}

const MessageMapBase& CTestDlg::GetMessageMap() const {
    static constexpr MessageEntry<CTestDlg> kEntries[] = {
        {BN_CLICKED, IDC_ALPHA, &CTestDlg::OnClicked<IDC_ALPHA>},
        {BN_CLICKED, IDC_BETA, &CTestDlg::OnClicked<IDC_BETA>},
        {BN_CLICKED, IDC_EXTRA, &CTestDlg::OnClicked<IDC_EXTRA>},
        {BN_CLICKED, IDC_GAMMA, &CTestDlg::OnClicked<IDC_GAMMA>},
        {BN_CLICKED, IDC_ONE, &CTestDlg::OnClicked<IDC_ONE>},
        {BN_CLICKED, IDC_TWO, &CTestDlg::OnClicked<IDC_TWO>},
        {BN_CLICKED, IDC_APPLY, &CTestDlg::OnApply},
        {EN_CHANGE, IDC_NAME, &CTestDlg::OnChangeName},
        {EN_KILLFOCUS, IDC_NAME, &CTestDlg::OnKillFocusName},
        {LBN_SELCHANGE, IDC_SINGLE, &CTestDlg::OnSelChangeSingle},
        {LBN_SELCHANGE, IDC_MULTI, &CTestDlg::OnSelChangeMulti},
    };
    static const MessageMap<CTestDlg> map(kEntries);
    return map;
}

void CTestDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_NAME, m_name);
    DDX_Control(pDX, IDC_EXTRA, m_extra);
    DDX_Control(pDX, IDC_SINGLE, m_single);
    DDX_Control(pDX, IDC_MULTI, m_multi);
}

bool CTestDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_onInit) {
        m_onInit(*this);
    }
    return true;
}

void CTestDlg::OnOK() {
    m_log.push_back("ok");
    CDialog::OnOK();
}

void CTestDlg::OnCancel() {
    m_log.push_back("cancel");
    CDialog::OnCancel();
}

void CTestDlg::OnSysCommand(UINT id, LPARAM lParam) {
    m_log.push_back("syscommand " + std::to_string(id));
    CDialog::OnSysCommand(id, lParam);
}

void CTestDlg::OnApply() {
    m_log.push_back("clicked 501");
    if (m_onApply) {
        m_onApply(*this);
    }
}

std::vector<unsigned> BuiltInTemplateIds() {
    std::vector<unsigned> ids;
    for (const res::DialogTemplate* dialog : res::BuiltInTemplates()) {
        ids.push_back(dialog->id);
    }
    return ids;
}

} // namespace corvane::testing
