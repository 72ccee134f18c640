// The Case and Space dialog driven through its real modal loop on real temporary folders.
#include "dialogs/CCaseSpaceDlg.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/Batch.h"
#include "tests/dialogs/DialogScript.h"

namespace corvane {
namespace {

using namespace testing;
using Dlg = CCaseSpaceDlg;

// The ids of one exclusive group. Checks filter this list by the checked state and expect exactly
// one id back, so a second checked radio fails as surely as a missing one.
constexpr int kCaseRadios[] = {Dlg::IDC_CASE_NO_CHANGE, Dlg::IDC_LOWERCASE, Dlg::IDC_UPPERCASE, Dlg::IDC_CAPITALIZE};
// Kept apart from the case radios because the two groups are independent: a click in one must not
// clear the choice in the other.
constexpr int kSpacingRadios[] = {Dlg::IDC_SPACE_NO_CHANGE, Dlg::IDC_ADD_SPACES_BETWEEN_CAPS,
                                  Dlg::IDC_REMOVE_SPACES,   Dlg::IDC_REMOVE_SPACES_AND_CAPITALIZE,
                                  Dlg::IDC_TRIM_SPACES,     Dlg::IDC_SINGLE_SPACING};

TEST(CaseSpaceDialog, OpensAtNoChangeWithAndNumbersUntickedAndDisabled) {
    DialogDriver driver;
    // The selection is empty because only the controls matter here; the handler runs inside the
    // modal loop and has to close the dialog itself.
    EXPECT_EQ(RunOnSelection<Dlg>(driver, {},
                                  [](DialogHandle& w) {
                                      EXPECT_EQ(w.Caption().str(), "Case and Space");
                                      EXPECT_EQ(CheckedAmong(w, kCaseRadios), Ids{Dlg::IDC_CASE_NO_CHANGE});
                                      EXPECT_EQ(CheckedAmong(w, kSpacingRadios), Ids{Dlg::IDC_SPACE_NO_CHANGE});
                                      // Ticked and enabled are checked separately, since And
                                      // Numbers can be ticked while it is disabled, as the next
                                      // test shows.
                                      EXPECT_FALSE(w.IsChecked(Dlg::IDC_AND_NUMBERS));
                                      EXPECT_FALSE(w.IsEnabled(Dlg::IDC_AND_NUMBERS));
                                      EXPECT_FALSE(w.IsChecked(Dlg::IDC_EVERY_LANGUAGE));
                                      EXPECT_TRUE(w.IsEnabled(Dlg::IDC_EVERY_LANGUAGE));
                                      for (const int id : kCaseRadios) {
                                          EXPECT_TRUE(w.IsEnabled(id)) << id;
                                      }
                                      for (const int id : kSpacingRadios) {
                                          EXPECT_TRUE(w.IsEnabled(id)) << id;
                                      }
                                      // The radios have no tab stop and And Numbers is disabled, so the first stop is
                                      // "Change".
                                      EXPECT_EQ(w.FocusedId(), Dlg::IDC_CHANGE);
                                      w.Click(IDCANCEL);
                                  }),
              IDCANCEL);
}

// The enabled state follows the spacing radio alone. The tick is independent of it: disabling the
// box neither clears the tick nor hides it from a later look.
TEST(CaseSpaceDialog, AndNumbersIsEnabledExactlyWhileAddSpacesBetweenCapsIsChosen) {
    // Clicks are plain control ids, replayed in order. 1062 is Add Spaces Between Caps, 1043 the
    // spacing group's No Change and 1082 And Numbers. For {1062, 1082, 1063, 1062} the box is
    // enabled, ticked, disabled by Remove Spaces and enabled again, with the tick still there. In
    // {1082} alone the click meets a disabled box and changes nothing.
    struct {
        const char* name;
        Ids clicks;
        int spacingChecked;
        bool enabled;
        bool ticked;
    } const cases[] = {
        {"Add Spaces Between Caps enables it", {1062}, 1062, true, false},
        {"No Change disables it", {1062, 1043}, 1043, false, false},
        {"Remove Spaces disables it", {1062, 1063}, 1063, false, false},
        {"Remove Spaces and Capitalize disables it", {1062, 1065}, 1065, false, false},
        {"Trim disables it", {1062, 1066}, 1066, false, false},
        {"Single Spacing disables it", {1062, 1067}, 1067, false, false},
        {"a case radio leaves it enabled", {1062, 1101}, 1062, true, false},
        {"a case radio leaves it disabled", {1106}, 1043, false, false},
        {"a click on it while disabled does nothing", {1082}, 1043, false, false},
        {"it can be ticked once enabled", {1062, 1082}, 1062, true, true},
        {"its tick survives while disabled", {1062, 1082, 1065}, 1065, false, true},
        {"it comes back ticked", {1062, 1082, 1063, 1062}, 1062, true, true},
        {"it can be unticked again", {1062, 1082, 1082}, 1062, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new driver and dialog for each row, so no tick or radio choice carries over from the
        // row before.
        DialogDriver driver;
        EXPECT_EQ(RunOnSelection<Dlg>(driver, {},
                                      [&](DialogHandle& w) {
                                          for (const int id : c.clicks) {
                                              w.Click(id);
                                          }
                                          EXPECT_EQ(CheckedAmong(w, kSpacingRadios), Ids{c.spacingChecked});
                                          EXPECT_EQ(w.IsEnabled(Dlg::IDC_AND_NUMBERS), c.enabled);
                                          EXPECT_EQ(w.IsChecked(Dlg::IDC_AND_NUMBERS), c.ticked);
                                          w.Click(IDCANCEL);
                                      }),
                  IDCANCEL);
    }
}

// The added check box stands below both groups, last in the tab order, with its own access key and its
// caption as its accessible name.
TEST(CaseSpaceDialog, LettersOfEveryLanguageStandsBelowTheGroupsWithAKeyAndAName) {
    // These are positions in the dialog template, counted from zero, and not control ids. Adding,
    // removing or moving a template entry before the check box means these numbers have to change
    // as well.
    constexpr std::size_t kChangeCase = 0;
    constexpr std::size_t kChangeSpace = 5;
    constexpr std::size_t kEveryLanguage = 15;
    DialogDriver driver;
    EXPECT_EQ(RunOnSelection<Dlg>(driver, {},
                                  [&](DialogHandle& w) {
                                      EXPECT_EQ(w.AccessibleName(kEveryLanguage), "Letters of every language");
                                      const char key = w.AccessKey(kEveryLanguage);
                                      // Zero means the check box has no access key. The assertion
                                      // leaves the handler at once, since the comparisons and the
                                      // key press below need a real key.
                                      ASSERT_NE(key, 0);
                                      // Covers the entries before the check box, so that its key
                                      // is not shared with an earlier control, which could
                                      // otherwise take the key press.
                                      for (std::size_t i = 0; i < kEveryLanguage; ++i) {
                                          EXPECT_NE(w.AccessKey(i), key) << "template index " << i;
                                      }
                                      const ui::PixelRect box = w.Geometry(kEveryLanguage);
                                      for (const std::size_t group : {kChangeCase, kChangeSpace}) {
                                          const ui::PixelRect above = w.Geometry(group);
                                          // Vertical positions grow downwards, so the top edge of
                                          // the box must be at or below the bottom edge of each
                                          // group. Touching edges are allowed.
                                          EXPECT_GE(box.y, above.y + above.height);
                                      }
                                      const ui::PixelRect client = w.ClientRect();
                                      // The bottom edge has to fit in the client area, or the
                                      // dialog would cut the box off.
                                      EXPECT_LE(box.y + box.height, client.height);
                                      EXPECT_EQ(w.FocusedId(), Dlg::IDC_CHANGE);
                                      // The box opens unticked, so a tick after Alt and the key
                                      // shows that the key reached this control.
                                      w.PressAlt(key);
                                      EXPECT_TRUE(w.IsChecked(Dlg::IDC_EVERY_LANGUAGE));
                                      w.Click(IDCANCEL);
                                  }),
              IDCANCEL);
}

// Clicks always leave one radio of each group checked; nothing checked, and the Change button that lies inside
// the spacing group's id range, read as No Change.
TEST(CaseSpaceDialogGroups, AnyOtherCheckedIdReadsAsNoChange) {
    // The group readers are called directly with 0, standing for no checked radio, because clicks
    // in the running dialog cannot bring about that state.
    EXPECT_EQ(Dlg::CaseRuleFor(0), CaseRule::NoChange);
    EXPECT_EQ(Dlg::SpacingRuleFor(0), SpacingRule::NoChange);
    EXPECT_EQ(Dlg::SpacingRuleFor(Dlg::IDC_CHANGE), SpacingRule::NoChange);
}

// Change runs the case pass first and the spacing pass on its result. "my file.TXT" with
// Capitalize and Remove Spaces becomes "My File.txt" and then "MyFile.txt". In the other order the
// space would be gone before Capitalize could see the second word.
TEST(CaseSpaceDialog, ChangeRenamesByTheChosenRadiosThenEndsWithZero) {
    // 1101, 1102 and 1106 are Lowercase, Uppercase and Capitalize, and 1107 is the box for letters
    // of every language. Only the last click in a group counts, so {1102, 1101, 1063, 1043} means
    // Lowercase with No Change. With 1107 unticked, an apostrophe starts a new word ("It'S") and É
    // does not count as a capital to split at. Lowercase and Uppercase handle such letters without
    // the box.
    struct {
        const char* name;
        std::string file;
        Ids clicks;
        std::string renamed;
    } const cases[] = {
        {"Lowercase", "My File.TXT", {1101}, "my file.txt"},
        {"Uppercase", "My File.txt", {1102}, "MY FILE.TXT"},
        {"Capitalize", "MY FILE.TXT", {1106}, "My File.txt"},
        {"Add Spaces Between Caps without numbers", "Track01Intro.mp3", {1062}, "Track01Intro.mp3"},
        {"Add Spaces Between Caps and Numbers", "Track01Intro.mp3", {1062, 1082}, "Track 01 Intro.mp3"},
        {"And Numbers ticked, another rule, then back", "Win32API.h", {1062, 1082, 1063, 1062}, "Win 32 API.h"},
        {"Remove Spaces", "My File Name.txt", {1063}, "MyFileName.txt"},
        {"Remove Spaces and Capitalize", "my  2nd file.doc", {1065}, "My2ndFile.doc"},
        {"Trim", "  my file  .txt", {1066}, "my file.txt"},
        {"Single Spacing", "my   file.txt", {1067}, "my file.txt"},
        {"the case pass, then the spacing pass from its result", "my file.TXT", {1106, 1063}, "MyFile.txt"},
        {"the last radio clicked counts", "My File.txt", {1102, 1101, 1063, 1043}, "my file.txt"},
        {"Lowercase of every language", "ÉCOLE.TXT", {1101}, "école.txt"},
        {"Uppercase of every language", "straße.txt", {1102}, "STRASSE.TXT"},
        {"Capitalize with ASCII words", "école normale.TXT", {1106}, "école Normale.txt"},
        {"Capitalize with words of every language", "école normale.TXT", {1106, 1107}, "École Normale.txt"},
        {"Capitalize with apostrophes inside words", "l'été d'it's.txt", {1106, 1107}, "L'été D'it's.txt"},
        {"the box ticked and unticked again", "it's.txt", {1106, 1107, 1107}, "It'S.txt"},
        {"Add Spaces Between Caps with ASCII capitals", "NormaleÉcole.txt", {1062}, "NormaleÉcole.txt"},
        {"Add Spaces Between Caps with capitals of every language", "NormaleÉcole.txt", {1062, 1107},
         "Normale École.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.Touch(c.file);
        DialogDriver driver;
        EXPECT_EQ(RunOnSelection<Dlg>(driver, {c.file},
                                      [&](DialogHandle& w) {
                                          for (const int id : c.clicks) {
                                              w.Click(id);
                                          }
                                          w.Click(Dlg::IDC_CHANGE);
                                          // The handler never clicks Cancel, so Change itself must
                                          // have closed the dialog.
                                          EXPECT_FALSE(w.IsOpen());
                                      }),
                  0);
        // The file holds its old name as content. The pair therefore proves that this very file
        // got the new name, and comparing the whole folder would show a leftover under the old
        // one.
        EXPECT_EQ(Contents(dir), (FolderContents{{c.renamed, c.file}}));
        // A failed rename would ask the user, so an empty list shows that both passes went through
        // without an error.
        EXPECT_TRUE(driver.AskedBoxes().empty());
    }
}

TEST(CaseSpaceDialog, BothGroupsAtNoChangeAttemptNoRenameAndStillEndWithZero) {
    // A rename request for a file that is not there would fail and ask; nothing may ask here.
    TempDir dir;
    DialogDriver driver;
    // "gone.txt" is selected but never created, and the radios stay at their opening choices.
    EXPECT_EQ(RunOnSelection<Dlg>(driver, {"gone.txt"}, [](DialogHandle& w) { w.Click(Dlg::IDC_CHANGE); }), 0);
    EXPECT_TRUE(driver.AskedBoxes().empty());
}

TEST(CaseSpaceDialog, AndNumbersIsReadWhileDisabled) {
    TempDir dir;
    MakeFiles(dir, {"Win32API.h"});
    DialogDriver driver;
    EXPECT_EQ(RunOnSelection<Dlg>(driver, {"Win32API.h"},
                                  [](DialogHandle& w) {
                                      w.Click(Dlg::IDC_ADD_SPACES_BETWEEN_CAPS);
                                      w.Click(Dlg::IDC_AND_NUMBERS);
                                      // Disabled directly on the control, because choosing another
                                      // spacing radio would also change the rule being tested. It
                                      // has to come after the tick, as a click on a disabled box
                                      // does nothing.
                                      w.Dialog().GetDlgItem(Dlg::IDC_AND_NUMBERS)->EnableWindow(false);
                                      w.Click(Dlg::IDC_CHANGE);
                                  }),
              0);
    // The spaces around 32 appear only if the tick was read despite the disabled state.
    EXPECT_EQ(Contents(dir), (FolderContents{{"Win 32 API.h", "Win32API.h"}}));
}

TEST(CaseSpaceDialog, NoInTheCasePassStillRunsTheSpacingPassFromTheHeadAndEndsWithZero) {
    // "C D.TXT" is taken, so the second entry's case rename fails; No leaves the third entry's case alone,
    // and the spacing pass renames every entry from the name it has.
    const Strings files = {"a b.txt", "c d.txt", "e f.txt"};
    // The folder needs a file system that tells upper and lower case apart, since "c d.txt" and "C
    // D.TXT" must exist side by side.
    TempDir dir;
    MakeFiles(dir, files);
    dir.Touch("C D.TXT", "blocker");
    DialogDriver driver;
    // The answer is set up before the modal loop starts, because the prompt appears while Change
    // is still being handled. One prompt is expected: the spacing pass meets no taken name.
    driver.ExpectMessageBox(MB_YESNO, IDNO, kRenameErrorPrompt);
    EXPECT_EQ(RunOnSelection<Dlg>(driver, files,
                                  [](DialogHandle& w) {
                                      w.Click(Dlg::IDC_UPPERCASE);
                                      w.Click(Dlg::IDC_REMOVE_SPACES);
                                      w.Click(Dlg::IDC_CHANGE);
                                  }),
              0);
    // The case pass gives "A B.TXT", fails on "c d.txt" and never reaches "e f.txt". The spacing
    // pass then starts again at the first entry and turns the names "A B.TXT", "c d.txt" and "e
    // f.txt" into the three shown here. The blocker was not selected, so its space stays.
    EXPECT_EQ(
        Contents(dir),
        (FolderContents{{"AB.TXT", "a b.txt"}, {"cd.txt", "c d.txt"}, {"ef.txt", "e f.txt"}, {"C D.TXT", "blocker"}}));
}

} // namespace
} // namespace corvane
