// The Name and Number dialog driven as a person would: its opening state, every enable and relabel rule,
// cancelling, and both commands numbering real files.
#include "dialogs/CNameNumberDlg.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/Batch.h"
#include "res/Templates.h"
#include "tests/dialogs/DialogScript.h"

namespace corvane {
namespace {

using testing::CheckBindings;
using testing::Contents;
using testing::DialogDriver;
using testing::DialogHandle;
using testing::EntriesOf;
using testing::FolderContents;
using testing::MakeFiles;
using testing::MapEntries;
using testing::RunOnSelection;
using testing::Strings;
using testing::TempDir;
using Act = std::function<void(DialogHandle&)>;

// The control sets the rules switch as a whole.
enum class Set { NumberPosition, TextPosition, SelectionPosition, FullyRename, Append, BothSides, CustomSeparator };

// Groups the control ids that the rules enable or disable together. FullyRename and Append each
// hold a command button and the edit that goes with it (3 with 1005, IDOK with 1082), so a rule
// that switches one set off takes the box away along with its button. No id is in two sets, and
// wrongEnabled relies on that: it writes the sets one after another. A new Set value needs an
// entry here, as the lookup with at() throws without one.
const std::map<Set, std::vector<int>>& setMembers() {
    static const std::map<Set, std::vector<int>> members = {
        {Set::NumberPosition, {1049, 1050, 1111, 1112, 1110}},
        {Set::TextPosition, {1120, 1080, 1081}},
        {Set::SelectionPosition, {1119, 1083, 1084}},
        {Set::FullyRename, {3, 1005, 1117, 1118}},
        {Set::Append, {1082, IDOK, 1113, 1114, 1115, 1116}},
        {Set::BothSides, {1109}},
        {Set::CustomSeparator, {1046}},
    };
    return members;
}

// These are exactly the members of CustomSeparator, BothSides, TextPosition and SelectionPosition,
// so a control moved into or out of one of those sets has to be looked at here too.
const std::set<int> kDisabledAtStart = {1046, 1109, 1120, 1080, 1081, 1119, 1083, 1084};
// The radios of the four groups and the two check boxes, 1109 and 1107. checkedIds asks about
// nothing else, so a checkable control missing from this list would go unnoticed.
const std::vector<int> kCheckable = {1049, 1050, 1043, 1044, 1045, 1109, 1080, 1081, 1107, 1083, 1084};
// One radio for each of the four groups and neither check box. 1080 and 1084 are checked although
// they open disabled: a choice is kept whether or not it can be changed at the moment.
const std::vector<int> kCheckedAtStart = {1050, 1043, 1080, 1084};

using Labels = std::vector<std::string>;
// In the order in which numberPositionLabels reads them: 1110, 1111, 1112.
const Labels kNameLabels = {"Number Position", "Before Name", "After Name"};
// The same three controls carry these texts once a first character is typed into the selected-text
// box 1082.
const Labels kSeparatorLabels = {"Separator Position", "Before Number", "After Number"};

// The ids come from the dialog's own template, so a control added there is covered by the
// enabled-state check without a change to this test. IDC_STATIC is left out because it is the
// shared id of controls that have none of their own and cannot be told apart by it.
std::vector<int> templateIds() {
    std::vector<int> ids;
    for (const res::ControlTemplate& control : res::FindTemplate(res::IDD_NAME_NUMBER)->controls) {
        if (control.id != res::IDC_STATIC) {
            ids.push_back(control.id);
        }
    }
    return ids;
}

std::vector<int> checkedIds(const DialogHandle& w) {
    std::vector<int> checked;
    std::copy_if(kCheckable.begin(), kCheckable.end(), std::back_inserter(checked),
                 [&](int id) { return w.IsChecked(id); });
    // kCheckable is listed group by group, not by number, while the results are compared as
    // ordered vectors; so both sides are sorted, the expected one through sorted().
    std::sort(checked.begin(), checked.end());
    return checked;
}

// Takes the ids by value, which lets the constant lists be passed in and stay as they are.
std::vector<int> sorted(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

Labels numberPositionLabels(const DialogHandle& w) {
    return {w.Text(1110).str(), w.Text(1111).str(), w.Text(1112).str()};
}

/// Every id of the template whose enabled state differs from the expectation.
std::vector<int> wrongEnabled(const DialogHandle& w, const std::map<Set, bool>& changed) {
    // Being a map, it also puts the reported ids in ascending order.
    std::map<int, bool> expected;
    for (const int id : templateIds()) {
        expected[id] = !kDisabledAtStart.contains(id);
    }
    // The named sets are laid over the opening state. With {Append, off}, for example, 1082, IDOK
    // and 1113 to 1116 are expected disabled, and every other id as it was when the dialog opened.
    // An empty map therefore asks for the opening state itself.
    for (const auto& [set, enabled] : changed) {
        for (const int id : setMembers().at(set)) {
            expected[id] = enabled;
        }
    }
    std::vector<int> wrong;
    // Gathering the ids, where a plain yes or no would do for the check, makes a failed comparison
    // print which controls are wrong.
    for (const auto& [id, enabled] : expected) {
        if (w.IsEnabled(id) != enabled) {
            wrong.push_back(id);
        }
    }
    return wrong;
}

// One driver for a whole test, so that a test can count the boxes of several showings.
class NameNumberDialog : public ::testing::Test {
  protected:
    DialogDriver m_driver;

    // Returns the dialog's result. An empty list of names opens the dialog on no files, which is
    // enough for tests that only look at the controls.
    int Run(const Strings& names, Act step) { return RunOnSelection<CNameNumberDlg>(m_driver, names, std::move(step)); }
};

// A subclass that shows what the dialog keeps to itself.
class Probe : public CNameNumberDlg {
  public:
    using CNameNumberDlg::GetMessageMap;
    using CNameNumberDlg::m_buttonAppend;
    using CNameNumberDlg::m_buttonFullyRename;
    using CNameNumberDlg::m_checkBothSides;
    using CNameNumberDlg::m_checkRemoveNumbers;
    using CNameNumberDlg::m_editCustomSeparator;
    using CNameNumberDlg::m_editNewFileName;
    using CNameNumberDlg::m_editOptionalText;
    using CNameNumberDlg::m_editSelectedText;
    using CNameNumberDlg::m_editStartNumber;
};

TEST_F(NameNumberDialog, OpensWithTheDefaultTextsAndFocusOnTheStartNumber) {
    EXPECT_EQ(Run({},
                  [](DialogHandle& w) {
                      EXPECT_EQ(w.Caption(), "Name and Number");
                      EXPECT_EQ(w.Text(1039), "1");
                      for (const int edit : {1046, 1079, 1005, 1082}) {
                          EXPECT_EQ(w.Text(edit), "") << edit;
                      }
                      EXPECT_EQ(w.FocusedId(), 1039);
                      EXPECT_EQ(checkedIds(w), sorted(kCheckedAtStart));
                      EXPECT_EQ(numberPositionLabels(w), kNameLabels);
                      EXPECT_EQ(wrongEnabled(w, {}), std::vector<int>{});
                      w.PressEscape();
                  }),
              IDCANCEL);
}

TEST_F(NameNumberDialog, MessageMapAndBindingsAreTheDialogsOwn) {
    Probe dlg;
    // The position radios 1049, 1050, 1080, 1081, 1083 and 1084 have no entry, and neither have
    // the start number 1039 and the separator text 1046. A change to one of them runs no handler
    // of this dialog, so it cannot enable or disable anything else.
    EXPECT_EQ(EntriesOf(dlg.GetMessageMap()), (MapEntries{{BN_CLICKED, IDOK},
                                                          {BN_CLICKED, 3},
                                                          {EN_CHANGE, 1005},
                                                          {EN_CHANGE, 1082},
                                                          {EN_CHANGE, 1079},
                                                          {BN_CLICKED, 1043},
                                                          {BN_CLICKED, 1044},
                                                          {BN_CLICKED, 1045},
                                                          {BN_CLICKED, 1107},
                                                          {BN_CLICKED, 1109}}));
    CheckBindings(m_driver, dlg,
                  {{1109, &dlg.m_checkBothSides},
                   {1107, &dlg.m_checkRemoveNumbers},
                   {1082, &dlg.m_editSelectedText},
                   {1079, &dlg.m_editOptionalText},
                   {1005, &dlg.m_editNewFileName},
                   {1039, &dlg.m_editStartNumber},
                   {1046, &dlg.m_editCustomSeparator},
                   {3, &dlg.m_buttonFullyRename},
                   {IDOK, &dlg.m_buttonAppend}});
}

// One row of the event table. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores and must be unique in the table. The checked ids may come in any
// order, as they are sorted before the comparison.
struct EventCase {
    const char* name;
    Act act;
    std::map<Set, bool> enabled; ///< sets that differ from the opening state
    Labels labels;
    std::vector<int> checked;
};
// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const EventCase& row, std::ostream* out) {
    *out << row.name;
}

class NameNumberEvents : public NameNumberDialog, public ::testing::WithParamInterface<EventCase> {};

// The rule for box 1082 goes by the length of its text after each change, which is why the table
// tells Type from Paste. Typing "og" passes through length one, where the separator labels appear
// and a checked 1109 disables the number position, and then length two, which enables the number
// position again. Pasting "og" goes from zero to two at once, so the labels stay and Fully Rename
// remains enabled.
TEST_P(NameNumberEvents, EnableAndRelabelAsThePersonActs) {
    const EventCase& row = GetParam();
    EXPECT_EQ(Run({},
                  [&](DialogHandle& w) {
                      // All checks follow inside the script, because the controls can be asked
                      // only while the dialog is open.
                      row.act(w);
                      EXPECT_EQ(wrongEnabled(w, row.enabled), std::vector<int>{}) << "ids whose enabled state is wrong";
                      EXPECT_EQ(numberPositionLabels(w), row.labels);
                      EXPECT_EQ(checkedIds(w), sorted(row.checked));
                      w.PressEscape();
                  }),
              IDCANCEL);
}

constexpr bool on = true;
constexpr bool off = false;
// The opening choices after a click on 1044 and then on 1109: 1044 takes the place of 1043 in its
// group, and 1109 joins. The clicks must come in that order, since 1109 is disabled until a
// separator other than 1043 is chosen.
const std::vector<int> kStartWithBothSides = {1050, 1044, 1080, 1084, 1109};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, NameNumberEvents, ::testing::Values(
    EventCase{"NothingDoneYet", [](DialogHandle&) {}, {}, kNameLabels, kCheckedAtStart},
    // New File Name
    EventCase{"NewFileNameTypedLeavesOnlyFullyRename",
        [](DialogHandle& w) { w.Type(1005, "Pet"); },
        {{Set::Append, off}}, kNameLabels, kCheckedAtStart},
    EventCase{"NewFileNameClearedWithoutSelectedText",
        [](DialogHandle& w) { w.Type(1005, "P"); w.Backspace(1005); },
        {}, kNameLabels, kCheckedAtStart},
    EventCase{"NewFileNameClearedWithSelectedTextEnablesSelectionRadios",
        [](DialogHandle& w) { w.Paste(1082, "og"); w.Type(1005, "Pet"); w.ClearText(1005); },
        {{Set::SelectionPosition, on}}, kNameLabels, kCheckedAtStart},
    // Selected text
    EventCase{"SelectedTextFirstCharacterSwitchesToSeparatorLabels",
        [](DialogHandle& w) { w.Type(1082, "o"); },
        {{Set::FullyRename, off}, {Set::SelectionPosition, on}}, kSeparatorLabels, kCheckedAtStart},
    EventCase{"SelectedTextFirstCharacterWithBothSidesDisablesNumberPosition",
        [](DialogHandle& w) { w.Click(1044); w.Click(1109); w.Type(1082, "o"); },
        {{Set::FullyRename, off}, {Set::SelectionPosition, on}, {Set::BothSides, on}, {Set::NumberPosition, off}},
        kSeparatorLabels, kStartWithBothSides},
    EventCase{"SelectedTextSecondCharacterEnablesNumberPositionDespiteBothSides",
        [](DialogHandle& w) { w.Click(1044); w.Click(1109); w.Type(1082, "og"); },
        {{Set::FullyRename, off}, {Set::SelectionPosition, on}, {Set::BothSides, on}},
        kSeparatorLabels, kStartWithBothSides},
    EventCase{"SelectedTextBackToOneCharacterRunsTheOneCharacterRuleAgain",
        [](DialogHandle& w) { w.Click(1044); w.Click(1109); w.Type(1082, "og"); w.Backspace(1082); },
        {{Set::FullyRename, off}, {Set::SelectionPosition, on}, {Set::BothSides, on}, {Set::NumberPosition, off}},
        kSeparatorLabels, kStartWithBothSides},
    EventCase{"SelectedTextDeletedRestoresNameLabelsAndFullyRenameDespiteRemoveNumbers",
        [](DialogHandle& w) { w.Type(1082, "o"); w.Click(1107); w.Backspace(1082); },
        {}, kNameLabels, {1050, 1043, 1080, 1084, 1107}},
    EventCase{"SelectedTextPastedAtOnceKeepsNameLabels",
        [](DialogHandle& w) { w.Paste(1082, "og"); },
        {}, kNameLabels, kCheckedAtStart},
    EventCase{"SelectedTextPastedWithBothSidesKeepsNumberPositionEnabled",
        [](DialogHandle& w) { w.Click(1044); w.Click(1109); w.Paste(1082, "og"); },
        {{Set::BothSides, on}}, kNameLabels, kStartWithBothSides},
    // Optional text
    EventCase{"OptionalTextTypedEnablesTextPosition",
        [](DialogHandle& w) { w.Type(1079, "No"); w.Click(1081); },
        {{Set::TextPosition, on}}, kNameLabels, {1050, 1043, 1081, 1084}},
    EventCase{"OptionalTextClearedDisablesTextPositionAndKeepsItsChoice",
        [](DialogHandle& w) { w.Type(1079, "No"); w.Click(1081); w.Backspace(1079, 2); },
        {}, kNameLabels, {1050, 1043, 1081, 1084}},
    // Separator
    EventCase{"SpacesEnablesBothSidesOnly",
        [](DialogHandle& w) { w.Click(1044); },
        {{Set::BothSides, on}}, kNameLabels, {1050, 1044, 1080, 1084}},
    EventCase{"CustomEnablesBothSidesAndTheCustomText",
        [](DialogHandle& w) { w.Click(1045); },
        {{Set::BothSides, on}, {Set::CustomSeparator, on}}, kNameLabels, {1050, 1045, 1080, 1084}},
    EventCase{"SpacesAfterCustomDisablesTheCustomText",
        [](DialogHandle& w) { w.Click(1045); w.Click(1044); },
        {{Set::BothSides, on}}, kNameLabels, {1050, 1044, 1080, 1084}},
    EventCase{"NoSpacesAfterBothSidesDisablesTheCheckBoxButKeepsItsCheck",
        [](DialogHandle& w) { w.Click(1045); w.Click(1109); w.Click(1043); },
        {}, kNameLabels, {1050, 1043, 1080, 1084, 1109}},
    // Remove numbers
    EventCase{"RemoveNumbersCheckedDisablesFullyRename",
        [](DialogHandle& w) { w.Click(1107); },
        {{Set::FullyRename, off}}, kNameLabels, {1050, 1043, 1080, 1084, 1107}},
    EventCase{"RemoveNumbersUncheckedEnablesFullyRenameEvenInSelectionMode",
        [](DialogHandle& w) { w.Type(1082, "o"); w.Click(1107); w.Click(1107); },
        {{Set::SelectionPosition, on}}, kSeparatorLabels, kCheckedAtStart},
    // Separate on both sides
    EventCase{"BothSidesCheckedUnderNameLabelsChangesNothing",
        [](DialogHandle& w) { w.Click(1044); w.Click(1109); },
        {{Set::BothSides, on}}, kNameLabels, kStartWithBothSides},
    EventCase{"BothSidesCheckedUnderSeparatorLabelsDisablesNumberPosition",
        [](DialogHandle& w) { w.Click(1044); w.Type(1082, "o"); w.Click(1109); },
        {{Set::FullyRename, off}, {Set::SelectionPosition, on}, {Set::BothSides, on}, {Set::NumberPosition, off}},
        kSeparatorLabels, kStartWithBothSides},
    EventCase{"BothSidesUncheckedEnablesNumberPosition",
        [](DialogHandle& w) { w.Click(1044); w.Type(1082, "o"); w.Click(1109); w.Click(1109); },
        {{Set::FullyRename, off}, {Set::SelectionPosition, on}, {Set::BothSides, on}},
        kSeparatorLabels, {1050, 1044, 1080, 1084}},
    // Radio groups
    EventCase{"BeforeNameClearsAfterName",
        [](DialogHandle& w) { w.Click(1049); },
        {}, kNameLabels, {1049, 1043, 1080, 1084}},
    EventCase{"AfterNameAgainClearsBeforeName",
        [](DialogHandle& w) { w.Click(1049); w.Click(1050); },
        {}, kNameLabels, kCheckedAtStart}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return info.param.name; });
// clang-format on

// Clicks always leave one radio of each group checked; nothing checked reads as the "any other" choice.
TEST(NameNumberDialogGroups, AnyOtherCheckedIdReadsAsTheRemainingChoice) {
    // Zero stands for a group with no checked radio. The fallback need not be the opening choice:
    // the dialog opens on 1050, which puts the number after the name, yet zero reads as
    // BeforeName. In the same way the separator falls back to Custom, although 1043 is checked at
    // the start.
    EXPECT_EQ(CNameNumberDlg::NumberPositionFor(0), NumberPosition::BeforeName);
    EXPECT_EQ(CNameNumberDlg::TextPositionFor(0), TextPosition::After);
    EXPECT_EQ(CNameNumberDlg::SelectionPositionFor(0), SelectionPosition::After);
    EXPECT_EQ(CNameNumberDlg::SeparatorChoiceFor(0), SeparatorChoice::Custom);
}

// One row of the command table: the settings are made first, then the button with the id in
// command is clicked, IDOK for Append or 3 for Fully Rename.
struct CommandCase {
    const char* name;
    Act settings;
    int command;
    FolderContents after; ///< new name to the old name it held
};
void PrintTo(const CommandCase& row, std::ostream* out) {
    *out << row.name;
}

class NameNumberCommands : public NameNumberDialog, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(NameNumberCommands, NumbersTheSelectionFromTheControlsAndEndsWithZero) {
    const CommandCase& row = GetParam();
    // Numbers are given in this order, so with the default start cat gets 1, dog 2 and owl 3. Two
    // different extensions show whether each file keeps its own.
    const Strings files = {"cat.txt", "dog.txt", "owl.jpg"};
    TempDir dir;
    MakeFiles(dir, files);
    EXPECT_EQ(Run(files,
                  [&](DialogHandle& w) {
                      row.settings(w);
                      w.Click(row.command);
                      // The command itself has to close the dialog; the script does not do it.
                      EXPECT_FALSE(w.IsOpen());
                  }),
              0);
    EXPECT_EQ(Contents(dir), row.after);
    // A rename that failed would have asked, so an empty list shows that the whole batch ran
    // without a prompt, also in the row where no name holds the selected text.
    EXPECT_TRUE(m_driver.AskedBoxes().empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, NameNumberCommands, ::testing::Values(
    CommandCase{"DefaultsAppendAfterName", [](DialogHandle&) {}, IDOK,
        {{"cat1.txt", "cat.txt"}, {"dog2.txt", "dog.txt"}, {"owl3.jpg", "owl.jpg"}}},
    CommandCase{"AppendBeforeNameSpacesOptionalTextAfter",
        [](DialogHandle& w) { w.Click(1049); w.Click(1044); w.Type(1079, "#"); w.Click(1081); }, IDOK,
        {{"1# cat.txt", "cat.txt"}, {"2# dog.txt", "dog.txt"}, {"3# owl.jpg", "owl.jpg"}}},
    CommandCase{"AppendCustomBothSidesFromATypedStartNumber",
        [](DialogHandle& w) { w.ClearText(1039); w.Type(1039, "98"); w.Click(1045); w.Type(1046, "-");
                              // 1109 can be clicked only after 1045 has enabled it. Counting from
                              // 98 also crosses a change of width: the third file gets 100, and
                              // the earlier numbers are not padded to match.
                              w.Click(1109); }, IDOK,
        {{"cat-98-.txt", "cat.txt"}, {"dog-99-.txt", "dog.txt"}, {"owl-100-.jpg", "owl.jpg"}}},
    CommandCase{"FullyRenameAfterNameSpacesKeepsExtensions",
        [](DialogHandle& w) { w.Type(1005, "Pet"); w.Click(1044); }, 3,
        {{"Pet 1.txt", "cat.txt"}, {"Pet 2.txt", "dog.txt"}, {"Pet 3.jpg", "owl.jpg"}}},
    CommandCase{"FullyRenameBeforeNameDropsExtensions",
        [](DialogHandle& w) { w.Click(1049); w.Type(1005, "Pet"); w.Click(1044); }, 3,
        {{"1 Pet", "cat.txt"}, {"2 Pet", "dog.txt"}, {"3 Pet", "owl.jpg"}}},
    CommandCase{"EmptyStartNumberCountsFromZero", [](DialogHandle& w) { w.ClearText(1039); }, IDOK,
        {{"cat0.txt", "cat.txt"}, {"dog1.txt", "dog.txt"}, {"owl2.jpg", "owl.jpg"}}},
    CommandCase{"SelectedTextFoundNowhereRenamesNothingSilently",
        [](DialogHandle& w) { w.Paste(1082, "zz"); }, IDOK,
        {{"cat.txt", "cat.txt"}, {"dog.txt", "dog.txt"}, {"owl.jpg", "owl.jpg"}}},
    // The selected-text box and the selection radios are disabled by the New File Name, and still read.
    CommandCase{"DisabledSelectionControlsAreStillRead",
        [](DialogHandle& w) { w.Type(1082, "o"); w.Click(1083); w.Click(1107); w.Click(1107);
                              // The text in 1082 had disabled this box. Checking and unchecking
                              // 1107 enabled it again, and only then can "Pet" be typed.
                              w.Type(1005, "Pet");
                              // Both controls are now disabled, and still their values decide the
                              // result: the number goes before the first "o", giving d1og and
                              // 2owl, and "Pet" appears in no name. cat.txt has no "o", so it
                              // keeps its name and uses up no number.
                              EXPECT_FALSE(w.IsEnabled(1082)); EXPECT_FALSE(w.IsEnabled(1083)); }, 3,
        {{"cat.txt", "cat.txt"}, {"d1og.txt", "dog.txt"}, {"2owl.jpg", "owl.jpg"}}}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; });
// clang-format on

TEST_F(NameNumberDialog, RemoveNumbersIsReadFromItsCheckBox) {
    const Strings files = {"track07.mp3", "07 track.mp3"};
    TempDir dir;
    MakeFiles(dir, files);
    EXPECT_EQ(Run(files,
                  [](DialogHandle& w) {
                      w.Click(1107);
                      w.Click(1044);
                      w.Click(IDOK);
                  }),
              0);
    // The old digits go before the new number is added. "track07" becomes "track" and then "track
    // 1"; "07 track" loses only its digits, so the blank behind them stays and leads the new name
    // " track 2".
    EXPECT_EQ(Contents(dir), (FolderContents{{"track 1.mp3", "track07.mp3"}, {" track 2.mp3", "07 track.mp3"}}));
}

TEST_F(NameNumberDialog, BothCommandsNumberTheSameWayInSelectionMode) {
    struct Row {
        const char* name;
        Act settings;
        FolderContents after;
    } const rows[] = {
        {"TypedThenFullyRenameReenabled",
         [](DialogHandle& w) {
             // Typing disables Fully Rename, and the two clicks on 1107 that follow enable it
             // again without leaving the box checked. Without them the pass with command 3 would
             // click a disabled button.
             w.Type(1082, "o");
             w.Click(1107);
             w.Click(1107);
         },
         {{"cat.txt", "cat.txt"}, {"do1g.txt", "dog.txt"}, {"o2wl.jpg", "owl.jpg"}}},
        // Pasting keeps the name labels, yet the batch numbers beside the text with the last checked radio.
        {"PastedAtOnce",
         [](DialogHandle& w) { w.Paste(1082, "ow"); },
         {{"cat.txt", "cat.txt"}, {"dog.txt", "dog.txt"}, {"ow1l.jpg", "owl.jpg"}}},
    };
    for (const Row& row : rows) {
        // Both buttons must give the same folder. Each pass makes its own directory and files,
        // because the pass before has renamed the ones it used.
        for (const int command : {IDOK, 3}) {
            SCOPED_TRACE(std::string(row.name) + (command == IDOK ? " Append" : " Fully Rename"));
            const Strings files = {"cat.txt", "dog.txt", "owl.jpg"};
            TempDir dir;
            MakeFiles(dir, files);
            EXPECT_EQ(Run(files,
                          [&](DialogHandle& w) {
                              row.settings(w);
                              w.Click(command);
                          }),
                      0);
            EXPECT_EQ(Contents(dir), row.after);
        }
    }
}

TEST_F(NameNumberDialog, FailedRenameAsksAndEndsWithZeroEitherWay) {
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        TempDir dir;
        // Occupies the name that b.txt is to get as the second file. The content "taken" differs
        // from the file's name, so the comparison would show it if the file were overwritten.
        dir.Touch("b2.txt", "taken");
        const Strings files = {"a.txt", "b.txt", "c.txt"};
        MakeFiles(dir, files);
        // The answer has to be set up before the dialog runs, since the box appears in the middle
        // of the batch.
        m_driver.ExpectMessageBox(MB_YESNO, answer, kRenameErrorPrompt);
        EXPECT_EQ(Run(files, [](DialogHandle& w) { w.Click(IDOK); }), 0);
        // Yes hands the failed file's number on; No leaves the rest alone.
        FolderContents after = {{"a1.txt", "a.txt"}, {"b.txt", "b.txt"}, {"b2.txt", "taken"}};
        // After Yes, c.txt receives 2, the number that b.txt could not use, and not 3. After No it
        // keeps its name. In both cases a1.txt stays renamed: what was done before the failure is
        // not undone.
        after.insert(answer == IDYES ? FolderContents::value_type{"c2.txt", "c.txt"}
                                     : FolderContents::value_type{"c.txt", "c.txt"});
        EXPECT_EQ(Contents(dir), after);
    }
    // The driver outlives both rounds, so the count covers them together: one box in each, and
    // none for c.txt.
    EXPECT_EQ(m_driver.AskedBoxes().size(), 2u);
}

} // namespace
} // namespace corvane
