/*
 * Drives the trim dialog as a person would and compares its controls, and the real files it
 * renames, with fixed expectations. Most tests go through RunOnSelection, which shows the dialog
 * on a borrowed list of names and hands a DialogHandle to a step that has to close the dialog
 * itself. The rule table inspects enabled controls, radios and box texts and then cancels; the
 * batch table presses Change and compares the folder afterwards.
 */
#include "dialogs/CTrimDlg.h"

#include <gtest/gtest.h>

#include "tests/dialogs/DialogScript.h"

namespace corvane {
namespace {

using namespace testing;
using D = CTrimDlg;

constexpr int kLeft = D::IDC_TRIM_LEFT;
constexpr int kRight = D::IDC_TRIM_RIGHT;
constexpr int kMiddle = D::IDC_TRIM_MIDDLE;
constexpr int kHowMany = D::IDC_HOW_MANY;
constexpr int kFrom = D::IDC_FROM;
constexpr int kTo = D::IDC_TO;
constexpr int kChange = IDOK;

// IdsWhere returns ids in the order of the array it is given, and the expected lists are compared
// element by element, so reordering these arrays means reordering the expectations too.
constexpr int kRadios[] = {kLeft, kRight, kMiddle};
constexpr int kBoxes[] = {kHowMany, kFrom, kTo};
constexpr int kWatched[] = {kLeft, kRight, kMiddle, kHowMany, kFrom, kTo, kChange, IDCANCEL};

// The using-declarations make these inherited members public, so a test can read the map and take
// the addresses of the edit controls.
struct Probe : D {
    using D::GetMessageMap;
    using D::m_editFrom;
    using D::m_editHowMany;
    using D::m_editTo;
};

TEST(TrimDialog, MessageMapAndBindingsAreTheDialogsOwn) {
    Probe dlg;
    // The 113x ids are spelled as numbers instead of the constants above, so changing one of those
    // constants fails here. EntriesOf keeps table order, so a reordered map fails as well.
    EXPECT_EQ(EntriesOf(dlg.GetMessageMap()), (MapEntries{{BN_CLICKED, IDOK},
                                                          {BN_CLICKED, 1132},
                                                          {BN_CLICKED, 1130},
                                                          {BN_CLICKED, 1131},
                                                          {EN_CHANGE, 1133},
                                                          {EN_CHANGE, 1134},
                                                          {EN_CHANGE, 1135}}));
    DialogDriver driver;
    // The helper compares the pointers inside the modal step and then leaves with Escape, so
    // Change is not pressed on a dialog that was given no selection list.
    CheckBindings(driver, dlg, {{1135, &dlg.m_editTo}, {1134, &dlg.m_editFrom}, {1133, &dlg.m_editHowMany}});
}

TEST(TrimDialog, OpensWithNoChoiceAndOnlyHowManyOfTheBoxesEnabled) {
    TempDir dir;
    MakeFiles(dir, {"abcdef.txt"});
    DialogDriver driver;
    EXPECT_EQ(RunOnSelection<D>(driver, {"abcdef.txt"},
                                [](DialogHandle& w) {
                                    EXPECT_EQ(w.Caption().str(), "Trim");
                                    EXPECT_EQ(IdsWhere(kRadios, [&](int id) { return w.IsChecked(id); }),
                                              std::vector<int>{});
                                    // The list is exact: kFrom, kTo and kChange are in kWatched
                                    // but not here, so they must start disabled.
                                    EXPECT_EQ(IdsWhere(kWatched, [&](int id) { return w.IsEnabled(id); }),
                                              (std::vector<int>{kLeft, kRight, kMiddle, kHowMany, IDCANCEL}));
                                    EXPECT_EQ(w.FocusedId(), kHowMany);
                                    for (const int box : kBoxes) {
                                        EXPECT_EQ(w.Text(box).str(), "");
                                    }
                                    // Change is the default button; disabled, it leaves Enter without effect.
                                    w.PressEnter();
                                    // Since Enter must leave the dialog open, the step still has
                                    // to end it; the Cancel click that follows supplies the
                                    // IDCANCEL expected outside.
                                    EXPECT_TRUE(w.IsOpen());
                                    w.Click(IDCANCEL);
                                }),
              IDCANCEL);
    EXPECT_EQ(Contents(dir), Unrenamed({"abcdef.txt"}));
}

TEST(TrimDialog, EnableRulesFollowTypingAndClicking) {
    const int radios[] = {kLeft, kRight, kMiddle};
    const int boxesAndChange[] = {kHowMany, kFrom, kTo, kChange};
    // The columns are name, actions, enabled ids, checked radios and optional texts in kBoxes
    // order; without texts the boxes are not compared. Radio clicks leave Change as it was, and
    // edits re-evaluate it. After 2 in How Many and a click on Trim Middle it stays enabled, until
    // typing 2 into From finds To empty and disables it. Likewise, 2 in From, 3 in To and a click
    // on Trim Left leave it enabled although How Many is empty.
    const RuleCase rows[] = {
        {"typing into How Many enables Change", {Type(kHowMany, "2")}, {kHowMany, kChange}, {}, {"2", "", ""}},
        {"emptying How Many disables Change again",
         {Type(kHowMany, "2"), Backspace(kHowMany)},
         {kHowMany},
         {},
         {"", "", ""}},
        {"Trim Middle swaps the boxes and leaves Change alone", {Click(kMiddle)}, {kFrom, kTo}, {kMiddle}},
        {"Trim Middle after How Many leaves Change enabled with From and To empty",
         {Type(kHowMany, "2"), Click(kMiddle)},
         {kFrom, kTo, kChange},
         {kMiddle},
         {"2", "", ""}},
        {"an edit of From with To empty disables Change",
         {Type(kHowMany, "2"), Click(kMiddle), Type(kFrom, "2")},
         {kFrom, kTo},
         {kMiddle}},
        {"From and To both filled enable Change",
         {Click(kMiddle), Type(kFrom, "2"), Type(kTo, "3")},
         {kFrom, kTo, kChange},
         {kMiddle}},
        {"emptying To disables Change again",
         {Click(kMiddle), Type(kFrom, "2"), Type(kTo, "3"), Backspace(kTo)},
         {kFrom, kTo},
         {kMiddle}},
        {"back to Trim Left: How Many enabled, From and To disabled with their text kept",
         {Click(kMiddle), Type(kFrom, "2"), Type(kTo, "3"), Click(kLeft)},
         {kHowMany, kChange},
         {kLeft},
         {"", "2", "3"}},
        {"Trim Right does the same as Trim Left", {Click(kMiddle), Click(kRight)}, {kHowMany}, {kRight}},
        {"a choice clears the other two", {Click(kLeft), Click(kMiddle), Click(kRight)}, {kHowMany}, {kRight}},
    };
    CheckRules<D>(rows, boxesAndChange, radios, kBoxes);
}

// Nothing checked, as on opening, and any id outside the group read as the middle rule.
TEST(TrimDialog, AnyOtherCheckedIdReadsAsTheMiddleRule) {
    // The batch row that presses Change before any choice depends on this fallback, because typing
    // into How Many enables Change while no radio is checked.
    EXPECT_EQ(D::TrimChoiceFor(0), TrimChoice::Middle);
    EXPECT_EQ(D::TrimChoiceFor(kHowMany), TrimChoice::Middle);
}

TEST(TrimDialog, ChangeTrimsTheSelectionWithWhatTheControlsHold) {
    // The extension starts at the last dot and is not trimmed. With How Many 2, the base x.tar
    // becomes tar from the left and x.t from the right; ab.txt ends as .txt, and .profile, which
    // has no base, keeps its name. From 2 to 3 counts from one and includes both ends: abcdef
    // becomes adef, and ab, lacking a third character, becomes a.
    const Strings examples = {"abcdef.txt", "readme", "x.tar.gz", "ab.txt", ".profile"};
    // Names the middle rule with From 0 and To 0 keeps; the vanished one shows that a rename was still asked.
    const Strings withGone = {"abcdef.txt", "gone.txt", "readme"};
    const FolderContents unchanged = {{"abcdef.txt", "abcdef.txt"}, {"readme", "readme"}};
    // An empty selection column selects all the row's files. With How Many 1, abc.txt would become
    // bc.txt, which is taken, so it prompts: Yes goes on and turns xyz.txt into yz.txt, No leaves
    // xyz.txt alone. With How Many 9, ab.txt becomes .txt, but readme would have no name left, so
    // it prompts and stays.
    const BatchCase rows[] = {
        {"Trim Left",
         examples,
         {},
         {Click(kLeft), Type(kHowMany, "2"), Click(kChange)},
         {},
         {{"cdef.txt", "abcdef.txt"},
          {"adme", "readme"},
          {"tar.gz", "x.tar.gz"},
          {".txt", "ab.txt"},
          {".profile", ".profile"}}},
        {"Trim Right",
         examples,
         {},
         {Click(kRight), Type(kHowMany, "2"), Click(kChange)},
         {},
         {{"abcd.txt", "abcdef.txt"},
          {"read", "readme"},
          {"x.t.gz", "x.tar.gz"},
          {".txt", "ab.txt"},
          {".profile", ".profile"}}},
        {"Trim Middle",
         examples,
         {},
         {Click(kMiddle), Type(kFrom, "2"), Type(kTo, "3"), Click(kChange)},
         {},
         {{"adef.txt", "abcdef.txt"},
          {"rdme", "readme"},
          {"xar.gz", "x.tar.gz"},
          {"a.txt", "ab.txt"},
          {".profile", ".profile"}}},
        {"Enter presses Change, the default button",
         {"abcdef.txt"},
         {},
         {Click(kLeft), Type(kHowMany, "2"), Enter()},
         {},
         {{"cdef.txt", "abcdef.txt"}}},
        {"Change before any choice runs the middle rule with 0 and 0: names kept, renames still asked",
         {"abcdef.txt", "readme"},
         withGone,
         {Type(kHowMany, "2"), Click(kChange)},
         {IDYES},
         unchanged},
        {"Trim Middle chosen after How Many, From and To empty, keeps every name",
         {"abcdef.txt", "readme"},
         withGone,
         {Type(kHowMany, "2"), Click(kMiddle), Click(kChange)},
         {IDYES},
         unchanged},
        {"back from Trim Middle to Trim Left trims by How Many",
         {"abcdef.txt"},
         {},
         {Click(kMiddle), Type(kFrom, "2"), Type(kTo, "3"), Click(kLeft), Type(kHowMany, "1"), Click(kChange)},
         {},
         {{"bcdef.txt", "abcdef.txt"}}},
        {"How Many is the number in front of any other text",
         {"abcdef.txt"},
         {},
         {Click(kLeft), Type(kHowMany, "3 files"), Click(kChange)},
         {},
         {{"def.txt", "abcdef.txt"}}},
        {"How Many 0 keeps every name",
         {"abcdef.txt"},
         {},
         {Click(kLeft), Type(kHowMany, "0"), Click(kChange)},
         {},
         {{"abcdef.txt", "abcdef.txt"}}},
        {"a negative How Many keeps every name",
         {"abcdef.txt"},
         {},
         {Click(kRight), Type(kHowMany, "-2"), Click(kChange)},
         {},
         {{"abcdef.txt", "abcdef.txt"}}},
        {"a How Many without digits keeps every name",
         {"abcdef.txt"},
         {},
         {Click(kLeft), Type(kHowMany, "two"), Click(kChange)},
         {},
         {{"abcdef.txt", "abcdef.txt"}}},
        {"How Many past the base leaves the extension; a name without one would be empty and prompts",
         {"ab.txt", "readme"},
         {},
         {Click(kLeft), Type(kHowMany, "9"), Click(kChange)},
         {IDYES},
         {{".txt", "ab.txt"}, {"readme", "readme"}}},
        {"a taken name prompts and Yes goes on with the rest",
         {"abc.txt", "bc.txt", "xyz.txt"},
         {"abc.txt", "xyz.txt"},
         {Click(kLeft), Type(kHowMany, "1"), Click(kChange)},
         {IDYES},
         {{"abc.txt", "abc.txt"}, {"bc.txt", "bc.txt"}, {"yz.txt", "xyz.txt"}}},
        {"No stops the batch and the dialog still ends with 0",
         {"abc.txt", "bc.txt", "xyz.txt"},
         {"abc.txt", "xyz.txt"},
         {Click(kLeft), Type(kHowMany, "1"), Click(kChange)},
         {IDNO},
         {{"abc.txt", "abc.txt"}, {"bc.txt", "bc.txt"}, {"xyz.txt", "xyz.txt"}}},
    };
    // Each row gets its own folder and dialog, and its last action must close the dialog, because
    // the step checks that before the result and the folder are compared.
    CheckBatches<D>(rows);
}

} // namespace
} // namespace corvane
