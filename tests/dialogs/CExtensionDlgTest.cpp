// The Extension dialog driven through its real modal loop on real temporary folders.
#include "dialogs/CExtensionDlg.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Batch.h"
#include "platform/core/CList.h"
#include "platform/ui/testing/DialogDriver.h"
#include "res/Templates.h"
#include "tests/dialogs/OptionDialogFixture.h"

namespace corvane {
namespace {

using testing::DialogDriver;
using testing::DialogHandle;
using testing::FolderContents;
using Dlg = CExtensionDlg;
using testing::CheckedAmong;
using testing::Ids;

constexpr std::initializer_list<int> kActionRadios = {Dlg::IDC_ADD_EXTENSION, Dlg::IDC_CHANGE_EXTENSION,
                                                      Dlg::IDC_REMOVE_EXTENSION};
constexpr std::initializer_list<int> kWhenAddingRadios = {Dlg::IDC_DONT_ADD_NEW, Dlg::IDC_ADD_NEW,
                                                          Dlg::IDC_ADD_IF_DIFFERENT, Dlg::IDC_OVERWRITE};

/// The When Adding radios that are enabled.
Ids enabledWhenAdding(const DialogHandle& w) {
    return testing::EnabledAmong(w, kWhenAddingRadios);
}

const Ids kAllWhenAdding(kWhenAddingRadios);

class ExtensionDialog : public testing::OptionDialogFixture<CExtensionDlg, res::IDD_EXTENSION> {};

TEST_F(ExtensionDialog, OpensEmptyAtChangeExtensionWithTheWhenAddingRadiosDisabled) {
    EXPECT_EQ(Run([](DialogHandle& w) {
                  EXPECT_EQ(w.Caption().str(), "Extension");
                  EXPECT_EQ(w.Text(Dlg::IDC_EXTENSION).str(), "");
                  EXPECT_EQ(w.FocusedId(), Dlg::IDC_EXTENSION);
                  EXPECT_EQ(CheckedAmong(w, kActionRadios), Ids{Dlg::IDC_CHANGE_EXTENSION});
                  EXPECT_EQ(CheckedAmong(w, kWhenAddingRadios), Ids{Dlg::IDC_DONT_ADD_NEW});
                  for (const int id : kActionRadios) {
                      EXPECT_TRUE(w.IsEnabled(id)) << id;
                  }
                  EXPECT_EQ(enabledWhenAdding(w), Ids{});
                  w.Click(IDCANCEL);
              }),
              IDCANCEL);
}

TEST_F(ExtensionDialog, WhenAddingRadiosAreEnabledExactlyWhileAddExtensionIsChosen) {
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
        EXPECT_EQ(Run([&](DialogHandle& w) {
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
    EXPECT_EQ(Dlg::ExtensionActionFor(0), ExtensionAction::Change);
    EXPECT_EQ(Dlg::WhenAddingFor(0), WhenAdding::Overwrite);
}

TEST_F(ExtensionDialog, ChangeRenamesByTheTypedTextAndTheChosenRadiosThenEndsWithZero) {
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
        testing::TempDir dir;
        m_selection.RemoveAll();
        for (const char* name : {"a.doc", "b.tar.gz", "readme"}) {
            dir.Touch(name);
            m_selection.AddTail(CString(name));
        }
        EXPECT_EQ(Run([&](DialogHandle& w) {
                      w.Type(Dlg::IDC_EXTENSION, c.typed);
                      for (const int id : c.clicks) {
                          w.Click(id);
                      }
                      w.Click(Dlg::IDC_CHANGE);
                      EXPECT_FALSE(w.IsOpen());
                  }),
                  0);
        EXPECT_EQ(testing::Contents(dir), c.after);
    }
    EXPECT_TRUE(m_driver.AskedBoxes().empty());
}

TEST_F(ExtensionDialog, OnlyIfDifferentComparesLetterCase) {
    Select({"a.TXT", "b.txt"});
    EXPECT_EQ(Run([](DialogHandle& w) {
                  w.Type(Dlg::IDC_EXTENSION, "txt");
                  w.Click(Dlg::IDC_ADD_EXTENSION);
                  w.Click(Dlg::IDC_ADD_IF_DIFFERENT);
                  w.Click(Dlg::IDC_CHANGE);
              }),
              0);
    EXPECT_EQ(Contents(), (FolderContents{{"a.TXT.txt", "a.TXT"}, {"b.txt", "b.txt"}}));
}

TEST_F(ExtensionDialog, TheWhenAddingChoiceIsReadWhileDisabled) {
    Select({"a.doc"});
    EXPECT_EQ(Run([](DialogHandle& w) {
                  w.Type(Dlg::IDC_EXTENSION, "txt");
                  w.Click(Dlg::IDC_ADD_EXTENSION);
                  w.Click(Dlg::IDC_OVERWRITE);
                  for (const int id : kWhenAddingRadios) {
                      w.Dialog().GetDlgItem(id)->EnableWindow(false);
                  }
                  w.Click(Dlg::IDC_CHANGE);
              }),
              0);
    EXPECT_EQ(Contents(), (FolderContents{{"a.txt", "a.doc"}}));
}

TEST_F(ExtensionDialog, NoAtThePromptStopsThePassAndStillEndsWithZero) {
    // "a.txt" is taken, so the first rename fails; No leaves the rest alone.
    Select({"a.doc", "b.doc"});
    m_dir.Touch("a.txt", "blocker");
    m_driver.ExpectMessageBox(MB_YESNO, IDNO, kRenameErrorPrompt);
    EXPECT_EQ(Run([](DialogHandle& w) {
                  w.Type(Dlg::IDC_EXTENSION, "txt");
                  w.Click(Dlg::IDC_CHANGE);
              }),
              0);
    EXPECT_EQ(Contents(), (FolderContents{{"a.doc", "a.doc"}, {"a.txt", "blocker"}, {"b.doc", "b.doc"}}));
}

} // namespace
} // namespace corvane
