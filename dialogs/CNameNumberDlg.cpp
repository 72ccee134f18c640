/*
 * Numbers the selected files in one of two modes: Append keeps each name and adds to it, Fully
 * Rename builds on a typed new name. Both buttons pass through RunCommand to the engine's
 * NumberFiles with the options read at that moment, and BatchAside captures the same input for a
 * forecast. The other handlers are enable rules: typing into New File Name shuts off the Append
 * controls, and text in Selected Text shuts off the Fully Rename controls. Selected Text also
 * changes what the number position group means, and the caption of that group serves as the stored
 * state.
 */
#include "dialogs/CNameNumberDlg.h"

#include "res/Templates.h"

namespace corvane {

namespace {

using D = CNameNumberDlg;

// The control sets that the enable rules switch, always all members at once.
constexpr int kNumberPositionGroup[] = {D::IDC_BEFORE_NAME, D::IDC_AFTER_NAME, D::IDC_BEFORE_LABEL, D::IDC_AFTER_LABEL,
                                        D::IDC_NUMBER_POSITION};
// Enabled while Optional Text holds something; without it there is nothing to place.
constexpr int kTextPositionGroup[] = {D::IDC_TEXT_POSITION, D::IDC_TEXT_BEFORE, D::IDC_TEXT_AFTER};
constexpr int kSelectionPositionGroup[] = {D::IDC_SELECTION_POSITION, D::IDC_SELECTION_BEFORE, D::IDC_SELECTION_AFTER};
// Holds the button as well as the name box, so disabling the set blocks both typing a new name and
// running that mode.
constexpr int kFullyRenameGroup[] = {D::IDC_FULLY_RENAME, D::IDC_NEW_FILE_NAME, D::IDC_FULLY_RENAME_GROUP,
                                     D::IDC_NEW_FILE_NAME_LABEL};
// Includes the Selected Text box itself, so a typed New File Name also stops further changes to
// the selected text.
constexpr int kAppendGroup[] = {D::IDC_SELECTED_TEXT,       D::IDC_APPEND, D::IDC_INSERT_GROUP,
                                D::IDC_SELECTED_TEXT_LABEL, D::IDC_NOTE,   D::IDC_NOTE_CONTINUED};

// Captions of group box 1110 and labels 1111, 1112.
constexpr const char* kNameLabels[] = {"Number Position", "Before Name", "After Name"};
// Same slots as kNameLabels: caption, first radio label, second radio label. The captions in slot
// 0 must differ between the two arrays, since OnSeparateOnBothSides tells the modes apart by them.
constexpr const char* kSeparatorLabels[] = {"Separator Position", "Before Number", "After Number"};

CString TextOf(const CWnd& control) {
    CString text;
    control.GetWindowText(text);
    return text;
}

} // namespace

CNameNumberDlg::CNameNumberDlg(CWnd* pParent) : COptionDlg(res::IDD_NAME_NUMBER, pParent) {}

CNameNumberDlg::~CNameNumberDlg() = default;

const MessageMapBase& CNameNumberDlg::GetMessageMap() const {
    static constexpr MessageEntry<CNameNumberDlg> kEntries[] = {
        {BN_CLICKED, IDC_APPEND, &CNameNumberDlg::OnAppendFileName},
        {BN_CLICKED, IDC_FULLY_RENAME, &CNameNumberDlg::OnFullyRenameFile},
        {EN_CHANGE, IDC_NEW_FILE_NAME, &CNameNumberDlg::OnChangeNewFileName},
        {EN_CHANGE, IDC_SELECTED_TEXT, &CNameNumberDlg::OnChangeSelectedText},
        {EN_CHANGE, IDC_OPTIONAL_TEXT, &CNameNumberDlg::OnChangeOptionalText},
        {BN_CLICKED, IDC_NO_SPACES, &CNameNumberDlg::OnNoSpaces},
        {BN_CLICKED, IDC_SPACES, &CNameNumberDlg::OnSpaces},
        {BN_CLICKED, IDC_CUSTOM, &CNameNumberDlg::OnCustom},
        {BN_CLICKED, IDC_REMOVE_NUMBERS, &CNameNumberDlg::OnRemoveAllNumbers},
        {BN_CLICKED, IDC_BOTH_SIDES, &CNameNumberDlg::OnSeparateOnBothSides},
    };
    static const MessageMap<CNameNumberDlg> map(kEntries);
    return map;
}

void CNameNumberDlg::DoDataExchange(CDataExchange* pDX) {
    COptionDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BOTH_SIDES, m_checkBothSides);
    DDX_Control(pDX, IDC_REMOVE_NUMBERS, m_checkRemoveNumbers);
    DDX_Control(pDX, IDC_SELECTED_TEXT, m_editSelectedText);
    DDX_Control(pDX, IDC_OPTIONAL_TEXT, m_editOptionalText);
    DDX_Control(pDX, IDC_NEW_FILE_NAME, m_editNewFileName);
    DDX_Control(pDX, IDC_START_NUMBER, m_editStartNumber);
    DDX_Control(pDX, IDC_CUSTOM_SEPARATOR, m_editCustomSeparator);
    DDX_Control(pDX, IDC_FULLY_RENAME, m_buttonFullyRename);
    DDX_Control(pDX, IDC_APPEND, m_buttonAppend);
}

bool CNameNumberDlg::OnInitDialog() {
    COptionDlg::OnInitDialog();
    m_editStartNumber.SetWindowText("1");
    CheckRadioButton(IDC_BEFORE_NAME, IDC_AFTER_NAME, IDC_AFTER_NAME);
    CheckRadioButton(IDC_NO_SPACES, IDC_CUSTOM, IDC_NO_SPACES);
    CheckRadioButton(IDC_TEXT_BEFORE, IDC_TEXT_AFTER, IDC_TEXT_BEFORE);
    CheckRadioButton(IDC_SELECTION_BEFORE, IDC_SELECTION_AFTER, IDC_SELECTION_AFTER);
    // Selected Text and Optional Text open empty, so their position groups start disabled, though
    // a choice is already checked in each. OnNoSpaces then brings the separator controls in line
    // with the radio button checked above.
    EnableSet(kSelectionPositionGroup, false);
    EnableSet(kTextPositionGroup, false);
    OnNoSpaces();
    return true; // the focus goes to the first tab stop, the start number box
}

void CNameNumberDlg::OnAppendFileName() {
    RunOnFiles(IDC_APPEND);
    EndDialog(0);
}

void CNameNumberDlg::OnFullyRenameFile() {
    RunOnFiles(IDC_FULLY_RENAME);
    EndDialog(0);
}

void CNameNumberDlg::RunCommand(const BatchContext& context, int commandId) {
    // Any id other than Fully Rename counts as Append; BatchAside uses the same mapping, and the
    // two must agree for a forecast to match the run.
    NumberFiles(context, commandId == IDC_FULLY_RENAME ? NumberMode::FullyRename : NumberMode::Append);
}

// Two commands, and Enter runs neither (Cancel is the default button), so the preview follows what the person
// has typed: a New File Name asks for Fully Rename, and then only that button is enabled; otherwise Append
// File Name, which keeps every file's own name, as long as it can be pressed.
int CNameNumberDlg::PreviewCommand() {
    if (m_editNewFileName.GetWindowTextLength() != 0) {
        return IfEnabled(IDC_FULLY_RENAME);
    }
    // A nonzero result is the button's id. With all boxes empty this gives Append, even though
    // Fully Rename may be enabled too.
    if (const int append = IfEnabled(IDC_APPEND)) {
        return append;
    }
    return IfEnabled(IDC_FULLY_RENAME);
}

void CNameNumberDlg::NumberFiles(const BatchContext& context, NumberMode mode) {
    // The result (stopped by No or not) changes nothing here: the dialog ends with 0 either way.
    corvane::NumberFiles(context, ReadOptions(), mode, SelectedNames());
}

std::function<void(const BatchContext&)> CNameNumberDlg::BatchAside(int commandId) {
    const NumberMode mode = commandId == IDC_FULLY_RENAME ? NumberMode::FullyRename : NumberMode::Append;
    // Options and mode are captured by value, so the closure reads no control when it runs.
    return [options = ReadOptions(), mode, names = SelectedNames()](const BatchContext& context) {
        corvane::NumberFiles(context, options, mode, names);
    };
}

NameNumberOptions CNameNumberDlg::ReadOptions() {
    NameNumberOptions options;
    options.selectedText = TextOf(m_editSelectedText);
    // Handed on as text without parsing, so a start such as 007 keeps its zeros up to the engine.
    options.startNumber = TextOf(m_editStartNumber);
    options.numberPosition = NumberPositionFor(GetCheckedRadioButton(IDC_BEFORE_NAME, IDC_AFTER_NAME));
    options.textPosition = TextPositionFor(GetCheckedRadioButton(IDC_TEXT_BEFORE, IDC_TEXT_AFTER));
    options.selectionPosition = SelectionPositionFor(GetCheckedRadioButton(IDC_SELECTION_BEFORE, IDC_SELECTION_AFTER));
    options.removeNumbers = m_checkRemoveNumbers.SendMessage(BM_GETCHECK) != 0;
    // Read whether or not the box is enabled: OnNoSpaces greys it without clearing the check, so
    // the options can carry both No Spaces and Both Sides.
    options.bothSides = m_checkBothSides.SendMessage(BM_GETCHECK) != 0;
    options.separator = SeparatorChoiceFor(GetCheckedRadioButton(IDC_NO_SPACES, IDC_CUSTOM));
    options.customSeparator = TextOf(m_editCustomSeparator);
    options.optionalText = TextOf(m_editOptionalText);
    options.newFileName = TextOf(m_editNewFileName);
    return options;
}

// Disables first and restores if the box turns out empty. Typing "a" greys the Append controls;
// deleting it brings them back, and the selection position group with them if Selected Text still
// holds something, because that group depends on both boxes.
void CNameNumberDlg::OnChangeNewFileName() {
    EnableSet(kAppendGroup, false);
    EnableSet(kSelectionPositionGroup, false);
    if (m_editNewFileName.GetWindowTextLength() == 0) {
        EnableSet(kAppendGroup, true);
        if (m_editSelectedText.GetWindowTextLength() != 0) {
            EnableSet(kSelectionPositionGroup, true);
        }
    }
}

// NOTE: only the lengths 0 and 1 switch modes, so pasting several characters into an empty box keeps the
// name labels while the batch already numbers beside the selected text; each rule looks at its own trigger.
void CNameNumberDlg::OnChangeSelectedText() {
    // Undoes a disabling left by Both Sides before the length is looked at; clearing the box
    // therefore gives the number position choice back even while Both Sides stays checked.
    EnableSet(kNumberPositionGroup, true);
    const int length = m_editSelectedText.GetWindowTextLength();
    if (length == 0) {
        EnableSet(kFullyRenameGroup, true);
        EnableSet(kSelectionPositionGroup, false);
        ShowNumberPositionLabels(kNameLabels);
    } else if (length == 1) {
        // Reached by typing the first character and also by deleting from two down to one, which
        // sets the same state again. From here the two radio buttons place the separator before or
        // after the number, no longer the number before or after the name.
        EnableSet(kFullyRenameGroup, false);
        EnableSet(kSelectionPositionGroup, true);
        ShowNumberPositionLabels(kSeparatorLabels);
        // With a separator on both sides there is no side left to choose, so the group that now
        // picks it is disabled.
        if (m_checkBothSides.GetCheck() == BST_CHECKED) {
            EnableSet(kNumberPositionGroup, false);
        }
    }
}

void CNameNumberDlg::OnChangeOptionalText() {
    // Off first, then on again if there is text, so one handler serves both typing and clearing.
    EnableSet(kTextPositionGroup, false);
    if (m_editOptionalText.GetWindowTextLength() != 0) {
        EnableSet(kTextPositionGroup, true);
    }
}

// The three separator handlers each set both controls, so any order of clicks ends in the right
// state: No Spaces disables both, Spaces enables Both Sides alone, and Custom enables Both Sides
// and the custom separator box.
void CNameNumberDlg::OnNoSpaces() {
    m_checkBothSides.EnableWindow(false);
    m_editCustomSeparator.EnableWindow(false);
}

void CNameNumberDlg::OnSpaces() {
    m_checkBothSides.EnableWindow(true);
    m_editCustomSeparator.EnableWindow(false);
}

void CNameNumberDlg::OnCustom() {
    m_checkBothSides.EnableWindow(true);
    m_editCustomSeparator.EnableWindow(true);
}

void CNameNumberDlg::OnRemoveAllNumbers() {
    // Checking Remove Numbers greys the Fully Rename controls and unchecking enables them; a name
    // already typed stays in its box.
    EnableSet(kFullyRenameGroup, m_checkRemoveNumbers.GetCheck() != BST_CHECKED);
}

void CNameNumberDlg::OnSeparateOnBothSides() {
    if (m_checkBothSides.GetCheck() == BST_CHECKED) {
        // The group box's caption is the dialog's only record of selection mode.
        if (TextOf(*GetDlgItem(IDC_NUMBER_POSITION)) == kSeparatorLabels[0]) {
            EnableSet(kNumberPositionGroup, false);
        }
    } else {
        // No mode test is needed here: both modes use the group once Both Sides is off.
        EnableSet(kNumberPositionGroup, true);
    }
}

// Every id in a set has to exist in the template, because the result of GetDlgItem is used without
// a null check.
void CNameNumberDlg::EnableSet(std::span<const int> ids, bool enable) {
    for (const int id : ids) {
        GetDlgItem(id)->EnableWindow(enable);
    }
}

// Expects at least three labels in the order caption, before, after; the span's size is not
// checked. Setting the caption also records the mode, so the three texts should be changed
// together through this method.
void CNameNumberDlg::ShowNumberPositionLabels(std::span<const char* const> labels) {
    GetDlgItem(IDC_NUMBER_POSITION)->SetWindowText(labels[0]);
    GetDlgItem(IDC_BEFORE_LABEL)->SetWindowText(labels[1]);
    GetDlgItem(IDC_AFTER_LABEL)->SetWindowText(labels[2]);
}

} // namespace corvane
