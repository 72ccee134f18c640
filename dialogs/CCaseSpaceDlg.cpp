/*
 * Turns the case group, the spacing group and two check boxes into a CaseSpaceOptions and renames
 * the selection in two passes, case before spacing. A run started by Change works through
 * RunCommand, whose passes share m_currentNames: the first leaves its results there and the second
 * starts from them. BatchAside does the same two passes for a forecast, but with options read
 * beforehand and a list of its own. The two spacing handlers do no renaming; they keep And Numbers
 * enabled just for the rule that uses it.
 */
#include "dialogs/CCaseSpaceDlg.h"

#include "res/Templates.h"

namespace corvane {

CCaseSpaceDlg::CCaseSpaceDlg(CWnd* pParent) : COptionDlg(res::IDD_CASE_SPACE, pParent) {}

CCaseSpaceDlg::~CCaseSpaceDlg() = default;

const MessageMapBase& CCaseSpaceDlg::GetMessageMap() const {
    static constexpr MessageEntry<CCaseSpaceDlg> kEntries[] = {
        {BN_CLICKED, IDC_CHANGE, &CCaseSpaceDlg::OnChange},
        {BN_CLICKED, IDC_ADD_SPACES_BETWEEN_CAPS, &CCaseSpaceDlg::OnAddSpacesBetweenCaps},
        {BN_CLICKED, IDC_SPACE_NO_CHANGE, &CCaseSpaceDlg::OnOtherSpacingRule},
        {BN_CLICKED, IDC_REMOVE_SPACES, &CCaseSpaceDlg::OnOtherSpacingRule},
        {BN_CLICKED, IDC_REMOVE_SPACES_AND_CAPITALIZE, &CCaseSpaceDlg::OnOtherSpacingRule},
        {BN_CLICKED, IDC_TRIM_SPACES, &CCaseSpaceDlg::OnOtherSpacingRule},
        {BN_CLICKED, IDC_SINGLE_SPACING, &CCaseSpaceDlg::OnOtherSpacingRule},
    };
    static const MessageMap<CCaseSpaceDlg> map(kEntries);
    return map;
}

void CCaseSpaceDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AND_NUMBERS, m_andNumbers);
    DDX_Control(pDX, IDC_EVERY_LANGUAGE, m_everyLanguage);
}

bool CCaseSpaceDlg::OnInitDialog() {
    COptionDlg::OnInitDialog();
    CheckRadioButton(IDC_CASE_NO_CHANGE, IDC_CAPITALIZE, IDC_CASE_NO_CHANGE);
    // NOTE: the range stops at 1063, short of the group's last ids; those start unchecked anyway.
    CheckRadioButton(IDC_SPACE_NO_CHANGE, IDC_REMOVE_SPACES, IDC_SPACE_NO_CHANGE);
    // And Numbers belongs to Add Spaces Between Caps. Checking a radio button from code raises no
    // BN_CLICKED, so the state that OnOtherSpacingRule would set has to be set here.
    GetDlgItem(IDC_AND_NUMBERS)->EnableWindow(false);
    return true;
}

void CCaseSpaceDlg::OnChange() {
    // The dialog must still be open during the batch, because both passes read its controls.
    RunOnFiles(IDC_CHANGE);
    EndDialog(0);
}

void CCaseSpaceDlg::RunCommand(const BatchContext& context, int) {
    const NameSpan names = SelectedNames();
    // The passes need a list they can update, so the selected names are copied into strings first.
    m_currentNames = StringsOf(names);
    ChangeCase(context);
    ChangeSpacing(context);
    m_currentNames.clear();
}

// Each pass reads the controls when it starts; while a forecast runs aside they stand still, since it is
// stopped before any handler of theirs.
std::function<void(const BatchContext&)> CCaseSpaceDlg::BatchAside(int) {
    // The controls are read while the closure is built, and it does not capture this, so running
    // it touches neither the windows nor m_currentNames.
    return [options = ReadOptions(), names = SelectedNames()](const BatchContext& context) {
        std::vector<CString> currentNames = StringsOf(names);
        RunCasePass(context, options.caseRule, currentNames, options.letters);
        RunSpacingPass(context, options.spacingRule, options.andNumbers, currentNames, options.letters);
    };
}

int CCaseSpaceDlg::PreviewCommand() {
    return IfEnabled(IDC_CHANGE);
}

CaseSpaceOptions CCaseSpaceDlg::ReadOptions() {
    CaseSpaceOptions options;
    options.caseRule = CaseRuleFor(GetCheckedRadioButton(IDC_CASE_NO_CHANGE, IDC_CAPITALIZE));
    // The range 1043 to 1067 spans the whole group. Change (1064) and And Numbers (1082) are no
    // radio buttons of it: the first lies inside the range but, as a push button, holds no check,
    // and the second lies outside.
    options.spacingRule = SpacingRuleFor(GetCheckedRadioButton(IDC_SPACE_NO_CHANGE, IDC_SINGLE_SPACING));
    // Read whether or not the box is enabled: it keeps the state the user last gave it.
    options.andNumbers = m_andNumbers.SendMessage(BM_GETCHECK) != 0 ? AndNumbers::On : AndNumbers::Off;
    options.letters = m_everyLanguage.SendMessage(BM_GETCHECK) != 0 ? Letters::EveryLanguage : Letters::Ascii;
    return options;
}

// Each pass reads the controls when it starts.
void CCaseSpaceDlg::ChangeCase(const BatchContext& context) {
    const CaseSpaceOptions options = ReadOptions();
    RunCasePass(context, options.caseRule, m_currentNames, options.letters);
}

void CCaseSpaceDlg::ChangeSpacing(const BatchContext& context) {
    const CaseSpaceOptions options = ReadOptions();
    // Passing m_currentNames rather than SelectedNames() is what lets the spacing rule build on
    // the case pass; with the selected names it would start again from the names before that pass.
    RunSpacingPass(context, options.spacingRule, options.andNumbers, m_currentNames, options.letters);
}

void CCaseSpaceDlg::OnAddSpacesBetweenCaps() {
    GetDlgItem(IDC_AND_NUMBERS)->EnableWindow(true);
}

void CCaseSpaceDlg::OnOtherSpacingRule() {
    GetDlgItem(IDC_AND_NUMBERS)->EnableWindow(false);
}

} // namespace corvane
