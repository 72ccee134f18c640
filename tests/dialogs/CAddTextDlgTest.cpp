/*
 * Drives the Add Text dialog through its modal loop and checks what its controls allow and which
 * file names result. Two tables hold most of the cases: one replays typing and clicks and compares
 * the enabled and checked controls, the other also presses Add and compares the folder afterwards.
 * Both hand their rows to shared helpers together with the dialog type. The remaining tests pin
 * the message map, the control bindings, the opening state and the reading of an unknown radio id.
 */
#include "dialogs/CAddTextDlg.h"

#include <gtest/gtest.h>

#include "tests/dialogs/DialogScript.h"

namespace corvane {
namespace {

using namespace testing;
using D = CAddTextDlg;

constexpr int kText = D::IDC_TEXT_TO_ADD;
constexpr int kSelected = D::IDC_SELECTED_TEXT;
constexpr int kBeginning = D::IDC_BEGINNING;
constexpr int kEnd = D::IDC_END;
constexpr int kBefore = D::IDC_BEFORE_SELECTED;
constexpr int kAfter = D::IDC_AFTER_SELECTED;
constexpr int kAdd = D::IDC_ADD;

// Results are compared as vectors, so the order of the ids in these arrays is also the order in
// which the expected lists are written.
constexpr int kRadios[] = {kBeginning, kEnd, kBefore, kAfter};
constexpr int kWatched[] = {kBeginning, kEnd, kBefore, kAfter, kAdd, kSelected, kText, IDCANCEL};
// The controls that the enable rules switch.
constexpr int kRuled[] = {kBeginning, kEnd, kBefore, kAfter, kAdd, kSelected};

// The using-declarations in a struct make these members public, so a test can call the map getter
// and take the addresses of the edit members.
struct Probe : D {
    using D::GetMessageMap;
    using D::m_editSelectedText;
    using D::m_editTextToAdd;
};

TEST(AddTextDialog, MessageMapAndBindingsAreTheDialogsOwn) {
    Probe dlg;
    // The ids are plain numbers here and not the D:: constants, so the expectation does not move
    // along when a constant is changed.
    EXPECT_EQ(EntriesOf(dlg.GetMessageMap()), (MapEntries{{BN_CLICKED, 1105},
                                                          {EN_CHANGE, 1082},
                                                          {BN_CLICKED, 1123},
                                                          {BN_CLICKED, 1124},
                                                          {BN_CLICKED, 1121},
                                                          {BN_CLICKED, 1122}}));
    DialogDriver driver;
    CheckBindings(driver, dlg, {{1104, &dlg.m_editSelectedText}, {1082, &dlg.m_editTextToAdd}});
}

TEST(AddTextDialog, OpensWithBeginningCheckedAndOnlyTheTextBoxAndCancelEnabled) {
    TempDir dir;
    MakeFiles(dir, {"report.txt"});
    DialogDriver driver;
    EXPECT_EQ(RunOnSelection<D>(driver, {"report.txt"},
                                [](DialogHandle& w) {
                                    EXPECT_EQ(w.Caption().str(), "Add Text to File Name");
                                    EXPECT_EQ(IdsWhere(kRadios, [&](int id) { return w.IsChecked(id); }),
                                              std::vector<int>{kBeginning});
                                    // Filtering the whole watched list checks both sides at once:
                                    // the text box and Cancel must be enabled, and the four
                                    // positions, Add and the selected-text box must not be.
                                    EXPECT_EQ(IdsWhere(kWatched, [&](int id) { return w.IsEnabled(id); }),
                                              (std::vector<int>{kText, IDCANCEL}));
                                    EXPECT_EQ(w.FocusedId(), kText);
                                    EXPECT_EQ(w.Text(kText).str(), "");
                                    EXPECT_EQ(w.Text(kSelected).str(), "");
                                    // Cancel ends the modal loop, and its id becomes the result of
                                    // the run compared below.
                                    w.Click(IDCANCEL);
                                }),
              IDCANCEL);
    // Cancelling must leave the selected file under its old name.
    EXPECT_EQ(Contents(dir), Unrenamed({"report.txt"}));
}

// Two rules work side by side. Whether the text box is empty switches the four positions and Add,
// while the last position clicked switches the selected-text box. Neither undoes the other: after
// "a", Before and a backspace, the five are disabled but the selected-text box stays enabled.
TEST(AddTextDialog, EnableRulesFollowTypingAndClicking) {
    const std::vector<int> five = {kBeginning, kEnd, kBefore, kAfter, kAdd};
    const std::vector<int> six = {kBeginning, kEnd, kBefore, kAfter, kAdd, kSelected};
    // Each row gives a name, the actions in order, the ids then enabled and the ids then checked.
    // For "abc", After, End, Clear: typing enables five, After adds the selected-text box, End
    // takes it away and Clear disables the five, which leaves an empty list with End still
    // checked.
    const RuleCase rows[] = {
        {"typing one character enables the four positions and Add", {Type(kText, "a")}, five, {kBeginning}},
        {"deleting it disables the five again", {Type(kText, "a"), Backspace(kText)}, {}, {kBeginning}},
        {"a blank is a text to add", {Type(kText, " ")}, five, {kBeginning}},
        {"deleting one of two characters keeps them enabled",
         {Type(kText, "ab"), Backspace(kText)},
         five,
         {kBeginning}},
        {"Before enables the selected-text box", {Type(kText, "a"), Click(kBefore)}, six, {kBefore}},
        {"After enables it as well", {Type(kText, "a"), Click(kAfter)}, six, {kAfter}},
        {"End disables it again", {Type(kText, "a"), Click(kBefore), Click(kEnd)}, five, {kEnd}},
        {"Beginning disables it again", {Type(kText, "a"), Click(kAfter), Click(kBeginning)}, five, {kBeginning}},
        {"emptying the text leaves the selected-text box as Before left it",
         {Type(kText, "a"), Click(kBefore), Backspace(kText)},
         {kSelected},
         {kBefore}},
        {"emptying the text leaves it as End left it",
         {Type(kText, "abc"), Click(kAfter), Click(kEnd), Clear(kText)},
         {},
         {kEnd}},
        {"typing again brings the five back beside the selected-text box",
         {Type(kText, "a"), Click(kAfter), Backspace(kText), Type(kText, "b")},
         six,
         {kAfter}},
        {"text in the selected-text box alone enables nothing",
         {Type(kText, "a"), Click(kBefore), Type(kSelected, "or"), Clear(kText)},
         {kSelected},
         {kBefore}},
    };
    CheckRules<D>(rows, kRuled, kRadios);
}

// Clicks always leave one position checked; nothing checked reads as the remaining case.
TEST(AddTextDialog, AnyOtherCheckedIdReadsAsAfterTheSelectedText) {
    EXPECT_EQ(D::TextPlaceFor(0), TextPlace::AfterSelectedText);
}

// Names are split at the last dot, and a leading dot counts as that split too. So "a.or.txt" has
// the base "a.or", while ".profile" has an empty base, which is why Beginning and End both give
// "X.profile".
TEST(AddTextDialog, AddRenamesTheSelectionWithWhatTheControlsHold) {
    // A row holds its name, the files to create, the selection, the actions, the answers to
    // prompts, and the folder afterwards as new name and old name. An empty selection list stands
    // for all the created files. In "banana.txt" the first "an" ends after three letters, so After
    // gives "ban" + "X" + "ana". Typing adds to what a box already holds, hence "X" and then "Y"
    // insert "XY".
    const BatchCase rows[] = {
        {"Beginning puts the text before the whole name",
         {"report.txt", "notes", ".profile"},
         {},
         {Type(kText, "X"), Click(kAdd)},
         {},
         {{"Xreport.txt", "report.txt"}, {"Xnotes", "notes"}, {"X.profile", ".profile"}}},
        {"End puts it before the extension, or at the very end without one",
         {"report.txt", "notes", ".profile"},
         {},
         {Type(kText, "X"), Click(kEnd), Click(kAdd)},
         {},
         {{"reportX.txt", "report.txt"}, {"notesX", "notes"}, {"X.profile", ".profile"}}},
        {"Before searches the base only, case-sensitive, and skips files without it",
         {"REPORT.txt", "report.txt", "a.or.txt", "color.or", "notes"},
         {},
         {Type(kText, "X"), Click(kBefore), Type(kSelected, "or"), Click(kAdd)},
         {},
         {{"REPORT.txt", "REPORT.txt"},
          {"repXort.txt", "report.txt"},
          {"a.Xor.txt", "a.or.txt"},
          {"colXor.or", "color.or"},
          {"notes", "notes"}}},
        {"After goes behind the first occurrence only",
         {"banana.txt", "plain.txt"},
         {},
         {Type(kText, "X"), Click(kAfter), Type(kSelected, "an"), Click(kAdd)},
         {},
         {{"banXana.txt", "banana.txt"}, {"plain.txt", "plain.txt"}}},
        {"a selected text found only in the extension leaves the file alone",
         {"report.txt", "txtfile.txt"},
         {},
         {Type(kText, "X"), Click(kBefore), Type(kSelected, "txt"), Click(kAdd)},
         {},
         {{"report.txt", "report.txt"}, {"Xtxtfile.txt", "txtfile.txt"}}},
        {"an empty selected text puts the text in front, as Beginning does",
         {"report.txt"},
         {},
         {Type(kText, "X"), Click(kAfter), Click(kAdd)},
         {},
         {{"Xreport.txt", "report.txt"}}},
        {"both texts are used as typed, blanks included",
         {"my file.txt"},
         {},
         {Type(kText, " - "), Click(kAfter), Type(kSelected, "my "), Click(kAdd)},
         {},
         {{"my  - file.txt", "my file.txt"}}},
        {"the controls are read when Add is pressed, not when they were first set",
         {"report.txt"},
         {},
         {Type(kText, "X"), Click(kBefore), Type(kSelected, "or"), Type(kText, "Y"), Click(kEnd), Click(kAdd)},
         {},
         {{"reportXY.txt", "report.txt"}}},
        {"a taken name prompts and Yes goes on with the rest",
         {"a.txt", "b.txt", "Xa.txt"},
         {"a.txt", "b.txt"},
         {Type(kText, "X"), Click(kAdd)},
         {IDYES},
         {{"a.txt", "a.txt"}, {"Xa.txt", "Xa.txt"}, {"Xb.txt", "b.txt"}}},
        {"No stops the batch and the dialog still ends with 0",
         {"a.txt", "b.txt", "Xa.txt"},
         {"a.txt", "b.txt"},
         {Type(kText, "X"), Click(kAdd)},
         {IDNO},
         {{"a.txt", "a.txt"}, {"Xa.txt", "Xa.txt"}, {"b.txt", "b.txt"}}},
    };
    // In the last two rows "Xa.txt" exists but is not selected, so renaming "a.txt" fails and
    // asks. Yes goes on to "b.txt", No leaves it untouched, and "a.txt" keeps its name in both.
    CheckBatches<D>(rows);
}

} // namespace
} // namespace corvane
