// The Extension dialog driven through its real modal loop on real temporary folders.
#include "dialogs/CExtensionDlg.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/Batch.h"
#include "tests/dialogs/DialogScript.h"

namespace corvane {
namespace {

using namespace testing;
using Dlg = CExtensionDlg;

constexpr int kActionRadios[] = {Dlg::IDC_ADD_EXTENSION, Dlg::IDC_CHANGE_EXTENSION, Dlg::IDC_REMOVE_EXTENSION};
// The order matters: the filtered ids are compared with kAllWhenAdding, which is copied from this
// array.
constexpr int kWhenAddingRadios[] = {Dlg::IDC_DONT_ADD_NEW, Dlg::IDC_ADD_NEW, Dlg::IDC_ADD_IF_DIFFERENT,
                                     Dlg::IDC_OVERWRITE};

/// The When Adding radios that are enabled.
Ids enabledWhenAdding(const DialogHandle& w) {
    return EnabledAmong(w, kWhenAddingRadios);
}

// An Ids copy of the array, so that table rows can use it as an expected value.
const Ids kAllWhenAdding(std::begin(kWhenAddingRadios), std::end(kWhenAddingRadios));

TEST(ExtensionDialog, OpensEmptyAtChangeExtensionWithTheWhenAddingRadiosDisabled) {
    DialogDriver driver;
    EXPECT_EQ(RunOnSelection<Dlg>(driver, {},
                                  [](DialogHandle& w) {
                                      EXPECT_EQ(w.Caption().str(), "Extension");
                                      EXPECT_EQ(w.Text(Dlg::IDC_EXTENSION).str(), "");
                                      EXPECT_EQ(w.FocusedId(), Dlg::IDC_EXTENSION);
                                      EXPECT_EQ(CheckedAmong(w, kActionRadios), Ids{Dlg::IDC_CHANGE_EXTENSION});
                                      // Don't Add New is checked from the start although the group
                                      // is disabled, so the group has a defined choice as soon as
                                      // Add Extension enables it.
                                      EXPECT_EQ(CheckedAmong(w, kWhenAddingRadios), Ids{Dlg::IDC_DONT_ADD_NEW});
                                      for (const int id : kActionRadios) {
                                          EXPECT_TRUE(w.IsEnabled(id)) << id;
                                      }
                                      // An empty list means that none of the four is enabled.
                                      EXPECT_EQ(enabledWhenAdding(w), Ids{});
                                      w.Click(IDCANCEL);
                                  }),
              IDCANCEL);
}

// The action radio switches the whole When Adding group on and off but leaves its checked radio
// alone, so a choice made earlier is there again when Add Extension comes back.
TEST(ExtensionDialog, WhenAddingRadiosAreEnabledExactlyWhileAddExtensionIsChosen) {
    // Ids belong to one dialog: 1066 is Add Extension here but Trim in the Case and Space dialog.
    // 1067 and 1068 are Change and Remove, and 1072 to 1075 are the When Adding radios in array
    // order. For {1066, 1074, 1068, 1066} the group is enabled, 1074 chosen, the group disabled
    // and enabled again, with 1074 still checked.
    struct {
        const char* name;
        Ids clicks;
        int actionChecked;
        Ids enabled;
        int whenAddingChecked;
    } const cases[] = {
        {"Add Extension enables all four", {1066}, 1066, kAllWhenAdding, 1072},
        {"Change Extension disables them again", {1066, 1067}, 1067, {}, 1072},
        {"Remove Extension disables them again", {1066, 1068}, 1068, {}, 1072},
        {"Remove Extension at once keeps them disabled", {1068}, 1068, {}, 1072},
        {"a click on a disabled one does nothing", {1075}, 1067, {}, 1072},
        {"a choice can be made once enabled", {1066, 1073}, 1066, kAllWhenAdding, 1073},
        {"a choice survives Change Extension", {1066, 1075, 1067}, 1067, {}, 1075},
        {"a choice survives Remove Extension and comes back", {1066, 1074, 1068, 1066}, 1066, kAllWhenAdding, 1074},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogDriver driver;
        EXPECT_EQ(RunOnSelection<Dlg>(driver, {},
                                      [&](DialogHandle& w) {
                                          for (const int id : c.clicks) {
                                              w.Click(id);
                                          }
                                          EXPECT_EQ(CheckedAmong(w, kActionRadios), Ids{c.actionChecked});
                                          EXPECT_EQ(enabledWhenAdding(w), c.enabled);
                                          EXPECT_EQ(CheckedAmong(w, kWhenAddingRadios), Ids{c.whenAddingChecked});
                                          w.Click(IDCANCEL);
                                      }),
                  IDCANCEL);
    }
}

// Clicks always leave one radio of each group checked; nothing checked reads as these.
TEST(ExtensionDialogGroups, AnyOtherCheckedIdReadsAsChangeAndOverwrite) {
    // These fallbacks differ from the opening state in the second group, which starts at Don't Add
    // New and not at Overwrite.
    EXPECT_EQ(Dlg::ExtensionActionFor(0), ExtensionAction::Change);
    EXPECT_EQ(Dlg::WhenAddingFor(0), WhenAdding::Overwrite);
}

// The typed text may come with blanks around it and with or without a dot: " txt " and ".txt" both
// lead to names ending in ".txt". An empty box with Change Extension takes the extension off.
TEST(ExtensionDialog, ChangeRenamesByTheTypedTextAndTheChosenRadiosThenEndsWithZero) {
    const Strings files = {"a.doc", "b.tar.gz", "readme"};
    // The three files cover one extension, two dots and no extension. Only the part after the last
    // dot counts, so Change turns "b.tar.gz" into "b.tar.txt". Remove with ".tar.gz" typed takes
    // just ".gz" off that file and leaves "a.doc", whose extension does not match. In the last row
    // Add New is chosen first, yet Change still gives "a.txt" and not "a.doc.txt".
    struct {
        const char* name;
        std::string typed;
        Ids clicks;
        FolderContents after; ///< each file holds its old name
    } const cases[] = {
        {"the opening choices and an empty box remove every extension",
         "",
         {},
         {{"a", "a.doc"}, {"b.tar", "b.tar.gz"}, {"readme", "readme"}}},
        {"Change Extension with blanks and no dot typed",
         " txt ",
         {},
         {{"a.txt", "a.doc"}, {"b.tar.txt", "b.tar.gz"}, {"readme.txt", "readme"}}},
        {"Don't add new", "txt", {1066}, {{"a.doc", "a.doc"}, {"b.tar.gz", "b.tar.gz"}, {"readme.txt", "readme"}}},
        {"Add new extension",
         ".txt",
         {1066, 1073},
         {{"a.doc.txt", "a.doc"}, {"b.tar.gz.txt", "b.tar.gz"}, {"readme.txt", "readme"}}},
        {"only if different compares the tail",
         "gz",
         {1066, 1074},
         {{"a.doc.gz", "a.doc"}, {"b.tar.gz", "b.tar.gz"}, {"readme.gz", "readme"}}},
        {"Overwrite", "txt", {1066, 1075}, {{"a.txt", "a.doc"}, {"b.tar.txt", "b.tar.gz"}, {"readme.txt", "readme"}}},
        {"Remove Extension with several dots typed",
         ".tar.gz",
         {1068},
         {{"a.doc", "a.doc"}, {"b.tar", "b.tar.gz"}, {"readme", "readme"}}},
        {"a When Adding choice is ignored by Change Extension",
         "txt",
         {1066, 1073, 1067},
         {{"a.txt", "a.doc"}, {"b.tar.txt", "b.tar.gz"}, {"readme.txt", "readme"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        MakeFiles(dir, files);
        DialogDriver driver;
        // Zero is the result after Change; closing with Cancel would return IDCANCEL, as in the
        // tests above.
        EXPECT_EQ(RunOnSelection<Dlg>(driver, files,
                                      [&](DialogHandle& w) {
                                          w.Type(Dlg::IDC_EXTENSION, c.typed);
                                          for (const int id : c.clicks) {
                                              w.Click(id);
                                          }
                                          w.Click(Dlg::IDC_CHANGE);
                                          EXPECT_FALSE(w.IsOpen());
                                      }),
                  0);
        // Compares the whole folder, so files that a rule should leave alone are checked along
        // with the renamed ones.
        EXPECT_EQ(Contents(dir), c.after);
        EXPECT_TRUE(driver.AskedBoxes().empty());
    }
}

// "TXT" and "txt" count as different, so "a.TXT" gets a second extension, while "b.txt" already
// ends in the typed one and stays as it is.
TEST(ExtensionDialog, OnlyIfDifferentComparesLetterCase) {
    TempDir dir;
    MakeFiles(dir, {"a.TXT", "b.txt"});
    DialogDriver driver;
    EXPECT_EQ(RunOnSelection<Dlg>(driver, {"a.TXT", "b.txt"},
                                  [](DialogHandle& w) {
                                      w.Type(Dlg::IDC_EXTENSION, "txt");
                                      w.Click(Dlg::IDC_ADD_EXTENSION);
                                      w.Click(Dlg::IDC_ADD_IF_DIFFERENT);
                                      w.Click(Dlg::IDC_CHANGE);
                                  }),
              0);
    EXPECT_EQ(Contents(dir), (FolderContents{{"a.TXT.txt", "a.TXT"}, {"b.txt", "b.txt"}}));
}

TEST(ExtensionDialog, TheWhenAddingChoiceIsReadWhileDisabled) {
    TempDir dir;
    MakeFiles(dir, {"a.doc"});
    DialogDriver driver;
    EXPECT_EQ(RunOnSelection<Dlg>(driver, {"a.doc"},
                                  [](DialogHandle& w) {
                                      w.Type(Dlg::IDC_EXTENSION, "txt");
                                      w.Click(Dlg::IDC_ADD_EXTENSION);
                                      w.Click(Dlg::IDC_OVERWRITE);
                                      // The radios are disabled directly, because switching to
                                      // another action would disable them but also stop the When
                                      // Adding choice from being used.
                                      for (const int id : kWhenAddingRadios) {
                                          w.Dialog().GetDlgItem(id)->EnableWindow(false);
                                      }
                                      w.Click(Dlg::IDC_CHANGE);
                                  }),
              0);
    // Overwrite replaces ".doc". Had the disabled choice been read as the opening Don't Add New,
    // the file would still be "a.doc".
    EXPECT_EQ(Contents(dir), (FolderContents{{"a.txt", "a.doc"}}));
}

TEST(ExtensionDialog, NoAtThePromptStopsThePassAndStillEndsWithZero) {
    // "a.txt" is taken, so the first rename fails; No leaves the rest alone.
    TempDir dir;
    MakeFiles(dir, {"a.doc", "b.doc"});
    dir.Touch("a.txt", "blocker");
    DialogDriver driver;
    // Only one prompt is prepared, since No ends the pass before "b.doc" is tried.
    driver.ExpectMessageBox(MB_YESNO, IDNO, kRenameErrorPrompt);
    EXPECT_EQ(RunOnSelection<Dlg>(driver, {"a.doc", "b.doc"},
                                  [](DialogHandle& w) {
                                      // The action stays at its opening choice, Change Extension,
                                      // so the first rename asks for the taken name "a.txt".
                                      w.Type(Dlg::IDC_EXTENSION, "txt");
                                      w.Click(Dlg::IDC_CHANGE);
                                  }),
              0);
    // The content "blocker" under "a.txt" shows that the existing file was not overwritten by the
    // failed rename.
    EXPECT_EQ(Contents(dir), (FolderContents{{"a.doc", "a.doc"}, {"a.txt", "blocker"}, {"b.doc", "b.doc"}}));
}

} // namespace
} // namespace corvane
