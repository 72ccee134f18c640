// The dialog layer on its own test template, driven headless through real DoModal calls.
#include <algorithm>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/CWinApp.h"
#include "platform/ui/Toolkit.h"
#include "platform/ui/testing/DialogDriver.h"
#include "tests/platform/ui/TestDialog.h"

namespace corvane {
namespace {

using testing::CTestDlg;
using testing::DialogDriver;
using testing::DialogHandle;
using testing::IDD_TEST;
using testing::ListKey;
using testing::Modifier;
using namespace testing; // control ids of the test template

using Log = std::vector<std::string>;

// Shared base of the tests below. A test queues what the user does as a step, lets a real DoModal
// run it, and then reads `m_log`, where the dialog records each notice as text such as "clicked
// 302" or "cancel". The same dialog object is used inside the step and after it, so the log
// survives the closing of the window.
class DialogToolkit : public ::testing::Test {
  protected:
    testing::TestTemplate m_template;
    DialogDriver m_driver;
    CTestDlg m_dialog;

    // The step is queued before DoModal because DoModal returns only once the dialog has ended, so
    // nothing could be driven afterwards. The step therefore has to end the dialog itself, usually
    // with Escape. The value returned is that of DoModal, such as IDOK or IDCANCEL.
    int Run(DialogDriver::Step step) {
        m_driver.OnModal(IDD_TEST, std::move(step));
        return m_dialog.DoModal();
    }
};

// Gives the checked ids in the fixed order of the list below, not in the order they were clicked.
// Expected values must follow it: clicking IDC_EXTRA and then IDC_BETA yields {IDC_BETA,
// IDC_EXTRA}. IDC_EXTRA is a check box, included to show that the groups leave it alone.
std::vector<int> checkedRadios(const DialogHandle& dialog) {
    std::vector<int> checked;
    for (const int id : {IDC_ALPHA, IDC_BETA, IDC_GAMMA, IDC_ONE, IDC_TWO, IDC_EXTRA}) {
        if (dialog.IsChecked(id)) {
            checked.push_back(id);
        }
    }
    return checked;
}

// One row of the radio table: `clicks` is played in order, while `checked` is the final state in
// the order of checkedRadios.
struct RadioCase {
    const char* name;
    std::vector<int> clicks;
    std::vector<int> checked;
};
// googletest finds this overload through the argument's namespace and uses it to print the
// parameter; without it a failing row would be shown as raw bytes.
void PrintTo(const RadioCase& row, std::ostream* out) {
    *out << row.name;
}

// WithParamInterface is added rather than TestWithParam because DialogToolkit already derives from
// ::testing::Test, and a second Test base would be ambiguous.
class RadioGroups : public DialogToolkit, public ::testing::WithParamInterface<RadioCase> {};

TEST_P(RadioGroups, ClickingChecksWithinItsGroupOnly) {
    const RadioCase& row = GetParam();
    Run([&](DialogHandle& dialog) {
        for (const int id : row.clicks) {
            dialog.Click(id);
        }
        EXPECT_EQ(checkedRadios(dialog), row.checked);
        dialog.PressEscape();
    });
    // Every click must be logged, even one that changes no state: clicking IDC_ONE twice expects
    // "clicked 311" two times and then the "cancel" of the closing Escape.
    Log expected;
    for (const int id : row.clicks) {
        expected.push_back("clicked " + std::to_string(id));
    }
    expected.push_back("cancel");
    EXPECT_EQ(m_dialog.m_log, expected);
}

// The name function turns each row's `name` into part of the test's name, so names must be unique
// and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, RadioGroups,
    ::testing::Values(RadioCase{"NoneCheckedAtStart", {}, {}}, RadioCase{"OneClick", {IDC_BETA}, {IDC_BETA}},
                      RadioCase{"LaterClickClearsEarlierInGroup", {IDC_ALPHA, IDC_GAMMA}, {IDC_GAMMA}},
                      RadioCase{"OtherGroupUntouched", {IDC_ALPHA, IDC_TWO}, {IDC_ALPHA, IDC_TWO}},
                      RadioCase{"CheckBoxInsideGroupIsNoRadio", {IDC_EXTRA, IDC_BETA}, {IDC_BETA, IDC_EXTRA}},
                      RadioCase{"CheckedRadioClickedAgainStaysAndNotifies", {IDC_ONE, IDC_ONE}, {IDC_ONE}},
                      RadioCase{"CheckBoxTogglesOff", {IDC_EXTRA, IDC_EXTRA}, {}}),
    [](const ::testing::TestParamInfo<RadioCase>& info) { return info.param.name; });

TEST_F(DialogToolkit, CheckRadioButtonWorksByIdRangeAndNoneIsRepresentable) {
    Run([&](DialogHandle& dialog) {
        // 0 stands for "none checked", which is the state in which the dialog opens.
        EXPECT_EQ(m_dialog.GetCheckedRadioButton(IDC_ALPHA, IDC_GAMMA), 0);
        dialog.Click(IDC_BETA);
        dialog.Click(IDC_ONE);
        // The range bounds what is cleared: IDC_BETA lies within it and loses its check to
        // IDC_GAMMA, while IDC_ONE lies outside and keeps its own.
        m_dialog.CheckRadioButton(IDC_ALPHA, IDC_GAMMA, IDC_GAMMA);
        EXPECT_EQ(checkedRadios(dialog), (std::vector<int>{IDC_GAMMA, IDC_ONE}));
        EXPECT_EQ(m_dialog.GetCheckedRadioButton(IDC_ALPHA, IDC_GAMMA), IDC_GAMMA);
        // The lowest checked id of a range that spans both groups.
        EXPECT_EQ(m_dialog.GetCheckedRadioButton(IDC_ALPHA, IDC_TWO), IDC_GAMMA);
        EXPECT_EQ(m_dialog.GetCheckedRadioButton(IDC_ONE, IDC_TWO), IDC_ONE);
        // A range that holds only ids outside the checked one clears every radio button in it.
        m_dialog.CheckRadioButton(IDC_ONE, IDC_TWO, 0);
        EXPECT_EQ(m_dialog.GetCheckedRadioButton(IDC_ONE, IDC_TWO), 0);
        dialog.PressEscape();
    });
    EXPECT_EQ(m_dialog.m_log, (Log{"clicked 302", "clicked 311", "cancel"})); // the program's calls notify nothing
}

TEST_F(DialogToolkit, DisabledControlKeepsItsStateAndIsStillRead) {
    Run([&](DialogHandle& dialog) {
        dialog.Type(IDC_NAME, "kept");
        dialog.Click(IDC_EXTRA);
        // One control is disabled through GetDlgItem and the next through its member object, so
        // both ways of reaching a control are exercised.
        m_dialog.GetDlgItem(IDC_NAME)->EnableWindow(false);
        EXPECT_FALSE(m_dialog.m_extra.EnableWindow(false)); // it was enabled before
        dialog.Click(IDC_EXTRA);                            // a disabled control takes no click
        CString text;
        m_dialog.m_name.GetWindowText(text);
        EXPECT_EQ(text, "kept");
        // Had the click on the disabled box got through, it would have toggled the check off. The
        // next line reads the same state by message instead of through the member.
        EXPECT_EQ(m_dialog.m_extra.GetCheck(), BST_CHECKED);
        EXPECT_EQ(m_dialog.GetDlgItem(IDC_EXTRA)->SendMessage(BM_GETCHECK), BST_CHECKED);
        EXPECT_FALSE(dialog.IsEnabled(IDC_EXTRA));
        dialog.PressEscape();
    });
}

// One row of the Enter table: where the focus is put first, whether IDOK is disabled, and the
// outcome. `log` covers the whole run, including the "cancel" of the Escape that closes a dialog
// still open after Enter.
struct EnterCase {
    const char* name;
    int focus;
    bool disableDefault;
    int result; ///< -1: the dialog is still open after Enter
    Log log;
};
void PrintTo(const EnterCase& row, std::ostream* out) {
    *out << row.name;
}

class EnterKey : public DialogToolkit, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterKey, PressesTheFocusedPushButtonElseTheDefaultButton) {
    const EnterCase& row = GetParam();
    const int result = Run([&](DialogHandle& dialog) {
        if (row.disableDefault) {
            // Disabled before Enter is pressed, so that Enter finds a default button it cannot
            // press.
            m_dialog.GetDlgItem(IDOK)->EnableWindow(false);
        }
        dialog.Focus(row.focus);
        dialog.PressEnter();
        // Enter may already have ended the dialog. Only if it has not does the step close it with
        // Escape, so that DoModal can return.
        if (dialog.IsOpen()) {
            dialog.PressEscape();
        }
    });
    // A row with -1 was closed by that Escape, so DoModal then gives IDCANCEL.
    EXPECT_EQ(result, row.result == -1 ? IDCANCEL : row.result);
    EXPECT_EQ(m_dialog.m_log, row.log);
}

// The focus starts in the edit box, 201, so rows that focus IDC_NAME log no loss of focus and the
// others begin with "killfocus 201". In OnPushButtonPressesIt the focus moves to 501, Enter logs
// "clicked 501" and leaves the dialog open, and Escape adds "cancel".
INSTANTIATE_TEST_SUITE_P(
    Table, EnterKey,
    ::testing::Values(EnterCase{"InEditPressesDefault", IDC_NAME, false, IDOK, {"ok"}},
                      EnterCase{"InListPressesDefault", IDC_MULTI, false, IDOK, {"killfocus 201", "ok"}},
                      EnterCase{
                          "OnPushButtonPressesIt", IDC_APPLY, false, -1, {"killfocus 201", "clicked 501", "cancel"}},
                      EnterCase{"OnCancelCancels", IDCANCEL, false, IDCANCEL, {"killfocus 201", "cancel"}},
                      EnterCase{"DisabledDefaultDoesNothing", IDC_NAME, true, -1, {"cancel"}}),
    [](const ::testing::TestParamInfo<EnterCase>& info) { return info.param.name; });

// The action is a pointer to a DialogHandle member function without arguments, so a new way of
// closing needs only a new row.
struct CloseCase {
    const char* name;
    void (DialogHandle::*action)();
};
void PrintTo(const CloseCase& row, std::ostream* out) {
    *out << row.name;
}

class Closing : public DialogToolkit, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, GoesToOnCancel) {
    // The outer parentheses are needed because a call binds tighter than `.*`.
    const int result = Run([&](DialogHandle& dialog) { (dialog.*GetParam().action)(); });
    EXPECT_EQ(result, IDCANCEL);
    // Only the last entry is compared, so a way of closing may log other notices before it.
    EXPECT_EQ(m_dialog.m_log.back(), "cancel");
}

INSTANTIATE_TEST_SUITE_P(Table, Closing,
                         ::testing::Values(CloseCase{"Escape", &DialogHandle::PressEscape},
                                           CloseCase{"CloseBox", &DialogHandle::CloseBox}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

TEST_F(DialogToolkit, EditNotifiesEveryChangeIncludingTheProgramsOwn) {
    Run([&](DialogHandle& dialog) {
        m_dialog.m_name.SetWindowText("set");
        EXPECT_EQ(m_dialog.m_log, (Log{"change 201"}));
        // Cleared so that the next comparison counts only the user's edits.
        m_dialog.m_log.clear();
        dialog.Type(IDC_NAME, "ab");
        dialog.Paste(IDC_NAME, "cd");
        dialog.Backspace(IDC_NAME);
        // Four notices fit one for each of the two typed characters, one for the whole paste and
        // one for the backspace. The text goes from "set" to "setabcd" and then loses its last
        // character.
        EXPECT_EQ(m_dialog.m_log, (Log{"change 201", "change 201", "change 201", "change 201"}));
        EXPECT_EQ(dialog.Text(IDC_NAME), "setabc");
        dialog.ClearText(IDC_NAME);
        EXPECT_EQ(dialog.Text(IDC_NAME), "");
        m_dialog.m_name.SetWindowText("gr\xc3\xbc\xc3\x9f"); // UTF-8 in, UTF-8 out
        EXPECT_EQ(dialog.Text(IDC_NAME), "gr\xc3\xbc\xc3\x9f");
        // 40000 lies above 32767, the largest signed 16-bit value, so a length kept in 16 bits
        // would show up here.
        const std::string longText(40000, 'x'); // no length limit
        m_dialog.m_name.SetWindowText(CString(longText));
        EXPECT_EQ(m_dialog.m_name.GetWindowTextLength(), 40000);
        dialog.PressEscape();
    });
}

TEST_F(DialogToolkit, FocusStartsOnFirstTabStopAndTabFollowsTemplateOrder) {
    // Set before Run because the hook is called while DoModal opens the dialog. The disabled list
    // must then be missing from the tab order.
    m_dialog.m_onInit = [](CTestDlg& dialog) { dialog.GetDlgItem(IDC_SINGLE)->EnableWindow(false); };
    Run([&](DialogHandle& dialog) {
        std::vector<int> order{dialog.FocusedId()};
        // Six tabs from the first stop pass the five others and wrap round to the start, giving
        // seven entries. Neither the radio buttons nor the disabled IDC_SINGLE are among them.
        for (int i = 0; i < 6; ++i) {
            dialog.PressTab();
            order.push_back(dialog.FocusedId());
        }
        EXPECT_EQ(order, (std::vector<int>{IDC_NAME, IDC_EXTRA, IDC_MULTI, IDC_APPLY, IDOK, IDCANCEL, IDC_NAME}));
        dialog.PressShiftTab();
        EXPECT_EQ(dialog.FocusedId(), IDCANCEL);
        dialog.PressEscape();
    });
    // Leaving the edit box notified its loss of focus; coming back did not.
    EXPECT_EQ(m_dialog.m_log, (Log{"killfocus 201", "killfocus 201", "cancel"}));
}

TEST_F(DialogToolkit, ProgramsListCallsNeverNotifyButUserSelectionDoes) {
    Run([&](DialogHandle& dialog) {
        m_dialog.m_single.AddString("b");
        m_dialog.m_single.AddString("a");
        m_dialog.m_single.SetCurSel(1);
        m_dialog.m_multi.ResetContent();
        for (const char* name : {"x", "y", "z"}) {
            m_dialog.m_multi.AddString(name);
        }
        // The range runs past the three rows and is cut to them: rows 0 to 2 are selected, and
        // dropping row 1 leaves {0, 2}.
        m_dialog.m_multi.SelItemRangeEx(0, 5);
        m_dialog.m_multi.SetSel(1, false);
        m_dialog.m_single.ResetContent();
        // Adding, selecting and clearing have all happened by now, and the log must still be
        // empty. This is unlike the edit box, which also reports the program's own changes.
        EXPECT_EQ(m_dialog.m_log, Log{});
        EXPECT_EQ(m_dialog.m_multi.GetSelItems(), (std::vector<int>{0, 2}));
        // A plain click replaces the selection {0, 2} with {1}, which is one change and so one
        // notice.
        dialog.ClickListItem(IDC_MULTI, 1);
        dialog.ClickListItem(IDC_MULTI, 1); // the same selection again: no change, no notice
        // The first click took the focus from the edit box, which says so.
        EXPECT_EQ(m_dialog.m_log, (Log{"killfocus 201", "selchange 402"}));
        EXPECT_EQ(m_dialog.m_multi.GetSelItems(), (std::vector<int>{1}));
        dialog.PressEscape();
    });
}

// The count comes from the selection's runs, which the program's calls and the mouse leave overlapping, split
// and out of order: it must always be the number of rows selected.
TEST_F(DialogToolkit, TheSelectionCountIsTheNumberOfRowsSelectedHoweverTheRunsLie) {
    Run([&](DialogHandle& dialog) {
        for (int i = 0; i < 12; ++i) {
            m_dialog.m_multi.AddString(CString("n" + std::to_string(i)));
        }
        CListBox& list = m_dialog.m_multi;
        // Compares the count with the rows actually listed. The fixed numbers checked beside it
        // catch the case where both are wrong in the same way.
        const auto expectCount = [&](const char* after) {
            EXPECT_EQ(list.GetSelCount(), static_cast<int>(list.GetSelItems().size())) << after;
        };
        expectCount("nothing selected");
        list.SelItemRangeEx(6, 9);
        list.SelItemRangeEx(0, 3);
        // SelectItems adds to what is selected. With 6-9 and 0-3 already there, the union is {0,
        // 1, 2, 3, 4, 6, 7, 8, 9, 11}: 10 rows, although the lengths of the pieces add up to 13.
        list.SelectItems({2, 3, 4, 8, 11});
        expectCount("overlapping runs");
        EXPECT_EQ(list.GetSelCount(), 10);
        // Removing 3 and 7 cuts runs in two, and adding 10 closes the gap between 9 and 11. 10 - 2
        // + 1 leaves 9 rows.
        list.SetSel(3, false);
        list.SetSel(7, false);
        list.SetSel(10, true);
        expectCount("runs split and joined");
        EXPECT_EQ(list.GetSelCount(), 9);
        // Ctrl+click toggles a row: 5 goes on, 1 and 9 go off, so 9 becomes 8.
        dialog.ClickListItem(IDC_MULTI, 5, Modifier::Ctrl);
        dialog.ClickListItem(IDC_MULTI, 1, Modifier::Ctrl);
        dialog.ClickListItem(IDC_MULTI, 9, Modifier::Ctrl);
        expectCount("Ctrl+clicks");
        EXPECT_EQ(list.GetSelCount(), 8);
        // Covers every earlier run at once; the count must be 12, with no row counted twice.
        list.SelItemRangeEx(0, 11);
        expectCount("everything");
        EXPECT_EQ(list.GetSelCount(), 12);
        dialog.PressEscape();
    });
}

// One user action and the full selection expected after it, in ascending order. With an index of 0
// or more it is a click on that row and `key` is not read; with -1 it is a key press.
struct SelectionStep {
    int index; ///< -1 for a key
    Modifier modifier;
    ListKey key;
    std::vector<int> selected;
};

struct SelectionCase {
    const char* name;
    std::vector<SelectionStep> steps;
};
void PrintTo(const SelectionCase& row, std::ostream* out) {
    *out << row.name;
}

class ExtendedSelection : public DialogToolkit, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(ExtendedSelection, MouseAndKeysSelectAndNotifyOncePerStep) {
    Run([&](DialogHandle& dialog) {
        for (const char* name : {"n0", "n1", "n2", "n3", "n4", "n5"}) {
            m_dialog.m_multi.AddString(name);
        }
        // Signed like the result of std::count, which it is compared with below.
        std::ptrdiff_t notices = 0;
        for (const SelectionStep& step : GetParam().steps) {
            if (step.index >= 0) {
                dialog.ClickListItem(IDC_MULTI, step.index, step.modifier);
            } else {
                dialog.PressListKey(IDC_MULTI, step.key, step.modifier);
            }
            EXPECT_EQ(dialog.ListSelection(IDC_MULTI), step.selected) << "after step " << notices;
            // The increment is safe within the macro because EXPECT_EQ evaluates its arguments
            // once. The log is never cleared, so after the third step it must hold exactly three
            // notices. A row of the table may therefore hold no step that leaves the selection as
            // it was.
            EXPECT_EQ(std::count(m_dialog.m_log.begin(), m_dialog.m_log.end(), "selchange 402"), ++notices)
                << "every step changed the selection once";
        }
        const std::vector<int> last = GetParam().steps.back().selected;
        EXPECT_EQ(m_dialog.m_multi.GetSelCount(), static_cast<int>(last.size()));
        dialog.PressEscape();
    });
}

// Fills the key field of click steps, where it is not read.
constexpr ListKey kNoKey = ListKey::Down;

// In the first row Ctrl+click on 3 also moves the anchor there, so Shift+click on 5 selects 3 to 5
// and drops row 1. In the second the anchor stays at 2 while Shift+arrows move the other end: down
// to 3, down to 4, then up again, which shrinks the range. Home without Shift leaves row 0 alone.
INSTANTIATE_TEST_SUITE_P(Table, ExtendedSelection,
                         ::testing::Values(SelectionCase{"ClickCtrlClickShiftClick",
                                                         {{1, Modifier::None, kNoKey, {1}},
                                                          {3, Modifier::Ctrl, kNoKey, {1, 3}},
                                                          {5, Modifier::Shift, kNoKey, {3, 4, 5}},
                                                          {4, Modifier::Ctrl, kNoKey, {3, 5}}}},
                                           SelectionCase{"ShiftArrowsExtendFromTheAnchor",
                                                         {{2, Modifier::None, kNoKey, {2}},
                                                          {-1, Modifier::Shift, ListKey::Down, {2, 3}},
                                                          {-1, Modifier::Shift, ListKey::Down, {2, 3, 4}},
                                                          {-1, Modifier::Shift, ListKey::Up, {2, 3}},
                                                          {-1, Modifier::None, ListKey::Home, {0}}}},
                                           SelectionCase{
                                               "CtrlASelectsEverything",
                                               {{4, Modifier::None, kNoKey, {4}},
                                                {-1, Modifier::None, ListKey::SelectAll, {0, 1, 2, 3, 4, 5}}}}),
                         [](const ::testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });

TEST_F(DialogToolkit, ListEntriesKeepTheirExactBytesAndSortedListsIgnoreCase) {
    // The first and third names are not valid UTF-8, so any conversion on the way in or out of the
    // list would alter their bytes.
    const std::vector<std::string> names{"caf\xe9.txt", "na\xc3\xafve.txt", "\xff\xfe", "plain"};
    Run([&](DialogHandle& dialog) {
        for (const std::string& name : names) {
            m_dialog.m_multi.AddString(CString(name));
        }
        for (int i = 0; i < static_cast<int>(names.size()); ++i) {
            CString text;
            // The length is in bytes, not characters: the second name has 9 characters but gives
            // 10.
            EXPECT_EQ(m_dialog.m_multi.GetText(i, text), static_cast<int>(names[static_cast<std::size_t>(i)].size()));
            EXPECT_EQ(text.str(), names[static_cast<std::size_t>(i)]);
            char buffer[256];
            m_dialog.m_multi.GetText(i, buffer);
            EXPECT_EQ(std::string(buffer), names[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(dialog.ListDisplay(IDC_MULTI, 0), "caf\xc3\xa9.txt"); // shown as Latin-1 when not UTF-8
        EXPECT_EQ(dialog.ListDisplay(IDC_MULTI, 1), "na\xc3\xafve.txt");
        CString untouched("old");
        // The list has four rows, so 9 is out of range: the call gives LB_ERR and leaves the
        // caller's string as it was.
        EXPECT_EQ(m_dialog.m_multi.GetText(9, untouched), LB_ERR);
        EXPECT_EQ(untouched, "old");

        for (const char* name : {"beta", "Alpha", "gamma", "alpha2", "Beta"}) {
            m_dialog.m_single.AddString(name);
        }
        std::vector<std::string> sorted;
        for (int i = 0; i < m_dialog.m_single.GetCount(); ++i) {
            sorted.push_back(dialog.ListText(IDC_SINGLE, i).str());
        }
        // Plain byte order would put both capitalised names first. "beta" and "Beta" are equal
        // when case is ignored and stay in the order in which they were added.
        EXPECT_EQ(sorted, (std::vector<std::string>{"Alpha", "alpha2", "beta", "Beta", "gamma"}));
        dialog.ClickListItem(IDC_SINGLE, 2);
        dialog.ClickListItem(IDC_SINGLE, 3, Modifier::Ctrl); // a single-selection list keeps one entry
        EXPECT_EQ(m_dialog.m_single.GetCurSel(), 3);
        EXPECT_EQ(m_dialog.m_log, (Log{"killfocus 201", "selchange 401", "selchange 401"}));
        dialog.PressEscape();
    });
}

TEST_F(DialogToolkit, SystemMenuCommandsReachOnSysCommand) {
    // The menu is extended while the dialog opens, before the step looks at it. ASSERT_NE returns
    // from this lambda alone, which works because it returns void.
    m_dialog.m_onInit = [](CTestDlg& dialog) {
        CMenu* menu = dialog.GetSystemMenu(false);
        ASSERT_NE(menu, nullptr);
        menu->AppendMenu(MF_SEPARATOR);
        // Windows uses the low four bits of a system command internally, so a program's own ids
        // leave them zero, as 0x10 does.
        menu->AppendMenu(MF_STRING, 0x10, "&About...");
    };
    const int result = Run([&](DialogHandle& dialog) {
        const std::vector<CMenu::Item> items = dialog.SystemMenu();
        // Guards the `items.size() - 2` below, which would wrap round to a huge index if the menu
        // had fewer than two entries.
        ASSERT_GE(items.size(), 2u);
        EXPECT_EQ(items.back().text, "&About...");
        EXPECT_EQ(items[items.size() - 2].flags, MF_SEPARATOR);
        dialog.ChooseSystemCommand(0x10);
        EXPECT_TRUE(dialog.IsOpen());
        dialog.ChooseSystemCommand(SC_CLOSE);
    });
    EXPECT_EQ(result, IDCANCEL);
    // 0x10 is logged in decimal as 16. SC_CLOSE passes through the same handler first and only
    // then leads to "cancel".
    EXPECT_EQ(m_dialog.m_log, (Log{"syscommand 16", "syscommand " + std::to_string(SC_CLOSE), "cancel"}));
}

TEST_F(DialogToolkit, NestedDialogDisablesItsOwnerWhileOpen) {
    CTestDlg nested;
    int nestedResult = 0;
    // DoModal for the nested dialog runs inside the outer dialog's click, so the result is stored
    // before that click returns.
    m_dialog.m_onApply = [&](CTestDlg&) { nestedResult = nested.DoModal(); };
    // Run queues just one step, so this test queues two itself. Both dialogs use the same template
    // id, which leaves the order of queueing to decide which step each one gets.
    m_driver.OnModal(IDD_TEST, [&](DialogHandle& dialog) {
        EXPECT_TRUE(m_dialog.IsWindowEnabled());
        dialog.Click(IDC_APPLY); // returns once the nested dialog has ended
        EXPECT_TRUE(m_dialog.IsWindowEnabled());
        dialog.PressEscape();
    });
    // Queued second, it runs inside the nested loop while the first step waits in its click.
    m_driver.OnModal(IDD_TEST, [&](DialogHandle& dialog) {
        EXPECT_FALSE(m_dialog.IsWindowEnabled());
        EXPECT_FALSE(dialog.IsOwnerEnabled());
        // Enter ends only the nested dialog, with IDOK. Control then returns to the first step's
        // click, and Escape ends the outer one with IDCANCEL.
        dialog.PressEnter();
    });
    EXPECT_EQ(m_dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(nestedResult, IDOK);
    EXPECT_EQ(m_driver.Opened(), (std::vector<unsigned>{IDD_TEST, IDD_TEST}));
}

TEST_F(DialogToolkit, ObjectAndAccessibleNamesAreIdAndText) {
    Run([&](DialogHandle& dialog) {
        // The argument is a control's position in the template, not its id: position 12 holds the
        // button with id 501.
        EXPECT_EQ(dialog.ObjectName(12), "501");
        EXPECT_EQ(dialog.AccessibleName(12), "Apply");
        m_dialog.GetDlgItem(IDC_APPLY)->SetWindowText("Again");
        // The accessible name follows the current text rather than the one given in the template.
        EXPECT_EQ(dialog.AccessibleName(12), "Again");
        // Position 0 holds a control with id -1, the value Windows templates give to controls the
        // program does not address.
        EXPECT_EQ(dialog.ObjectName(0), "-1");
        dialog.PressEscape();
    });
}

} // namespace
} // namespace corvane
