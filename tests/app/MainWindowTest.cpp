/*
 * Works the main window through its buttons, lists and keys, and checks both what it then shows
 * and which names lie on disk. A test puts files on the temporary drives first and then calls Run,
 * whose step acts while the window is open. Each Run opens a new window, but the folders stay as
 * the last one left them. A dialog or message box that a click brings up has its answer queued on
 * the driver before that click, since the click comes back only after the box has closed.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/CGoToFolderDlg.h"
#include "app/CMainDlg.h"
#include "dialogs/CAddTextDlg.h"
#include "dialogs/CCaseSpaceDlg.h"
#include "dialogs/CExtensionDlg.h"
#include "dialogs/CNameNumberDlg.h"
#include "dialogs/CReplaceDlg.h"
#include "dialogs/CTrimDlg.h"
#include "engine/Batch.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/Toolkit.h"
#include "res/Templates.h"
#include "tests/app/MainWindowFixture.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::DialogHandle;
using testing::MainWindowFixture;
using testing::Modifier;
using Strings = std::vector<std::string>;

// The test framework builds this anew for each test, so no files carry over. Loops that rename in
// every round make a local fixture instead; its destructor puts the system's drive table back, so
// fx must not be run after one in the same test.
class MainWindow : public ::testing::Test {
  protected:
    MainWindowFixture fx;
};

TEST_F(MainWindow, OpensAtTheRootOfDriveCWithEveryFileAlphabetically) {
    for (const char* name :
         {"Readme", "notes.TXT", "b.doc", "a.txt", ".profile", "archive.", "Zeta.Doc", "alpha.doc"}) {
        fx.Touch(fx.DriveC(), name);
    }
    fs::create_directories(fx.DriveC() / "Music");
    fs::create_directories(fx.DriveC() / ".config");
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        EXPECT_EQ(w.Text(IDC_PATH).str(), "C:\\");
        EXPECT_FALSE(w.IsEnabled(IDC_GO_UP));
        // The mask box starts out blank, and a blank mask that nobody has touched lists every
        // file.
        EXPECT_EQ(w.Text(IDC_FILE_MASK).str(), "");
        EXPECT_TRUE(w.IsChecked(IDC_SORT_ALPHABETICALLY));
        EXPECT_FALSE(w.IsChecked(IDC_SORT_BY_EXTENSION));
        EXPECT_EQ(w.FocusedId(), IDC_DRIVE_LIST);
        // A: is in the list although the drive table names only C: and D:. It takes row 0, so C:
        // is row 1 and D: is row 2 wherever a test clicks a drive.
        EXPECT_EQ(w.ListCount(IDC_DRIVE_LIST), 3);
        EXPECT_EQ(w.ListText(IDC_DRIVE_LIST, 0).str(), "A:");
        EXPECT_EQ(w.ListText(IDC_DRIVE_LIST, 1).str(), "C:");
        EXPECT_EQ(w.ListText(IDC_DRIVE_LIST, 2).str(), "D:");
        // Hidden files and folders stay out until Ctrl+H asks for them.
        EXPECT_EQ(MainWindowFixture::DirectoryList(w), (Strings{"Music"}));
        // The order takes no account of case: "notes.TXT" comes before "Readme", where an order by
        // bytes would put the capital R first.
        EXPECT_EQ(MainWindowFixture::FileList(w),
                  (Strings{"a.txt", "alpha.doc", "archive.", "b.doc", "notes.TXT", "Readme", "Zeta.Doc"}));
        w.PressLetter('H', Modifier::Ctrl);
        EXPECT_EQ(MainWindowFixture::DirectoryList(w), (Strings{".config", "Music"}));
        EXPECT_EQ(MainWindowFixture::FileList(w),
                  (Strings{".profile", "a.txt", "alpha.doc", "archive.", "b.doc", "notes.TXT", "Readme", "Zeta.Doc"}));

        // Names sort by extension first, again without regard to case, then by name. "Readme" has
        // no dot and comes before "archive.", whose extension is empty. ".profile" counts as
        // having the extension "profile", so it falls between the doc and the txt files.
        w.Click(IDC_SORT_BY_EXTENSION);
        EXPECT_EQ(MainWindowFixture::FileList(w),
                  (Strings{"Readme", "archive.", "alpha.doc", "b.doc", "Zeta.Doc", ".profile", "a.txt", "notes.TXT"}));
        // Clicking the checked radio refills too, which clears the selection.
        w.ClickListItem(IDC_FILE_LIST, 2);
        w.Click(IDC_SORT_BY_EXTENSION);
        EXPECT_TRUE(w.ListSelection(IDC_FILE_LIST).empty());
    });
}

TEST_F(MainWindow, ANameWiderThanTheListCanBeScrolledTo) {
    fx.Touch(fx.DriveC(), "short.txt");
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        EXPECT_EQ(w.ListScrollWidth(IDC_FILE_LIST), 0);
        // The file appears while the window is open, so only Refresh brings it into the list. The
        // name has 204 bytes, within the 255 that Linux file systems commonly allow.
        fx.Touch(fx.DriveC(), std::string(200, 'W') + ".txt");
        w.Click(IDC_REFRESH);
        EXPECT_GT(w.ListScrollWidth(IDC_FILE_LIST), 500) << "the long name reaches far past the list's width";
        fs::remove(fx.DriveC() / (std::string(200, 'W') + ".txt"));
        // The scroll width must shrink again once the long name is gone, not stay at the widest
        // name ever listed.
        w.Click(IDC_REFRESH);
        EXPECT_EQ(w.ListScrollWidth(IDC_FILE_LIST), 0);
    });
}

TEST_F(MainWindow, MaskRules) {
    for (const char* name : {"a.txt", "b.doc", "noext", "QVT"}) {
        fx.Touch(fx.DriveC(), name);
    }
    // Each case starts in a new window with a blank mask box. Nothing is renamed, so all of them
    // can share the same four files.
    struct {
        const char* name;
        const char* typed;
        bool enter; ///< Enter (Refresh) instead of leaving the box
        const char* boxAfter;
        Strings listed;
    } const cases[] = {
        {"blank mask becomes *.* on leaving", "   ", false, "*.*", {"a.txt", "b.doc", "noext", "QVT"}},
        {"blank mask used as it is on Enter", "   ", true, "   ", {}},
        {"blanks at the ends are kept and used", " *.txt", false, " *.txt", {}},
        {"a plain mask", "*.txt", false, "*.txt", {"a.txt"}},
        {"*.* lists names without a dot", "*.*", true, "*.*", {"a.txt", "b.doc", "noext", "QVT"}},
        {"the code word", " 417053QUARTZBLOOM ", false, "QVT", {"QVT"}},
        {"the code word is not trimmed on Enter", "417053QUARTZBLOOM", true, "417053QUARTZBLOOM", {}},
    };
    // The two ways of using a mask differ. Leaving the box first tidies its text, so three blanks
    // turn into "*.*" and list all four files; Enter takes the text as it stands, so the same
    // blanks match nothing.
    for (const auto& c : cases) {
        fx.Run([&](DialogHandle& w, CMainDlg&) {
            w.Type(IDC_FILE_MASK, c.typed);
            if (c.enter) {
                w.PressEnter();
                // The focus staying in the box is what keeps the leaving rules from running, so
                // the text checked below is still the one typed.
                EXPECT_EQ(w.FocusedId(), IDC_FILE_MASK) << c.name;
            } else {
                w.PressTab();
            }
            EXPECT_EQ(w.Text(IDC_FILE_MASK).str(), c.boxAfter) << c.name;
            EXPECT_EQ(MainWindowFixture::FileList(w), c.listed) << c.name;
        });
    }
}

TEST_F(MainWindow, LeavingAnUnchangedMaskKeepsTheSelectionAndAChangedOneRefillsTheList) {
    for (const char* name : {"a.txt", "b.txt", "c.doc"}) {
        fx.Touch(fx.DriveC(), name);
    }
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        // Tabbing from the file list through the (empty) mask to a renaming button keeps what was picked.
        w.ClickListItem(IDC_FILE_LIST, 1);
        w.Focus(IDC_FILE_MASK);
        w.PressTab();
        // The text went from blank to "*.*", yet both list every file, so this must not count as a
        // changed mask: a refill would drop the selection.
        EXPECT_EQ(w.Text(IDC_FILE_MASK).str(), "*.*");
        EXPECT_EQ(w.ListSelection(IDC_FILE_LIST), (std::vector<int>{1}));
        w.Focus(IDC_FILE_MASK);
        w.PressTab();
        EXPECT_EQ(w.ListSelection(IDC_FILE_LIST), (std::vector<int>{1}));

        // A changed mask refills on leaving; a click that takes the focus from it lands on the new list.
        w.ClearText(IDC_FILE_MASK);
        w.Type(IDC_FILE_MASK, "*.doc");
        // Row 0 is a.txt when the mouse goes down. The focus leaves the mask box first, the list
        // is refilled for "*.doc", and the click then picks row 0 of the new list, c.doc.
        w.ClickListItem(IDC_FILE_LIST, 0);
        EXPECT_EQ(MainWindowFixture::FileList(w), Strings{"c.doc"});
        EXPECT_EQ(w.ListSelection(IDC_FILE_LIST), (std::vector<int>{0}));

        w.ClearText(IDC_FILE_MASK);
        w.Type(IDC_FILE_MASK, "*.txt");
        // The same in the other direction: the list grows from one row to two before the click
        // takes effect, and row 0 is now a.txt.
        w.ClickListItem(IDC_FILE_LIST, 0, Modifier::None);
        EXPECT_EQ(MainWindowFixture::FileList(w), (Strings{"a.txt", "b.txt"}));
        EXPECT_EQ(w.ListSelection(IDC_FILE_LIST), (std::vector<int>{0}));
    });
}

TEST_F(MainWindow, SelectAllCapturesEveryNameInTheOrderShown) {
    for (const char* name : {"b.doc", "a.txt", "c.txt"}) {
        fx.Touch(fx.DriveC(), name);
    }
    fx.Run([&](DialogHandle& w, CMainDlg& dlg) {
        // By extension the list reads b.doc, a.txt, c.txt. That differs from the alphabetical
        // order, so the check below can tell the order shown from a plain sort of the names.
        w.Click(IDC_SORT_BY_EXTENSION);
        w.Click(IDC_SELECT_ALL);
        EXPECT_EQ(w.ListSelection(IDC_FILE_LIST), (std::vector<int>{0, 1, 2}));
        // Called directly, so that the capture can be looked at without opening a dialog or
        // renaming anything.
        dlg.CaptureSelection();
        EXPECT_EQ(MainWindowFixture::Captured(dlg), (Strings{"b.doc", "a.txt", "c.txt"}));
        // Picked bottom-up, captured top to bottom.
        w.ClickListItem(IDC_FILE_LIST, 2);
        w.ClickListItem(IDC_FILE_LIST, 0, Modifier::Ctrl);
        dlg.CaptureSelection();
        EXPECT_EQ(MainWindowFixture::Captured(dlg), (Strings{"b.doc", "c.txt"}));
    });
}

TEST_F(MainWindow, SelectAllOnAnEmptyListChangesNothing) {
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        w.Click(IDC_SELECT_ALL);
        EXPECT_EQ(w.ListCount(IDC_FILE_LIST), 0);
        EXPECT_TRUE(w.ListSelection(IDC_FILE_LIST).empty());
    });
}

// One file is present but not picked, so the refusal is due to the empty selection and not to an
// empty list.
TEST_F(MainWindow, EveryRenamingButtonRefusesAnEmptySelection) {
    fx.Touch(fx.DriveC(), "a1.txt");
    for (const int button : {IDC_NAME_AND_NUMBER, IDC_CASE_AND_SPACE, IDC_ADD_TEXT, IDC_CHANGE_EXTENSION, IDC_REPLACE,
                             IDC_TRIM, IDC_REMOVE_NUMBERS}) {
        // One message is queued for each button, and each button gets a window of its own, so no
        // selection or focus is left from the button before.
        fx.Driver().ExpectMessageBox(MB_OK, IDOK, kNoSelectionMessage);
        fx.Run([&](DialogHandle& w, CMainDlg&) { w.Click(button); });
    }
    EXPECT_EQ(fx.Names(fx.DriveC()), Strings{"a1.txt"});
    // Seven buttons give seven windows, so the main dialog seven times over is the whole record.
    // An option dialog would add its own id to it.
    EXPECT_EQ(fx.Driver().Opened(), std::vector<unsigned>(7, res::IDD_MAIN)) << "no option dialog opened";
}

TEST_F(MainWindow, RemoveAllNumbersAsksFirstAndRefillsTheList) {
    for (const char* name : {"Track 07.mp3", "01 - Intro.wav", "keep 3.txt"}) {
        fx.Touch(fx.DriveC(), name);
    }
    // Cancel at the confirmation: nothing captured or renamed, the selection stays.
    fx.Driver().ExpectMessageBox(MB_OKCANCEL, IDCANCEL, kRemoveNumbersQuestion);
    // The captured names are still empty after Cancel: the question comes before the capture, so a
    // refusal leaves nothing to clear up.
    fx.Run([&](DialogHandle& w, CMainDlg& dlg) {
        w.Click(IDC_SELECT_ALL);
        w.Click(IDC_REMOVE_NUMBERS);
        EXPECT_EQ(w.ListSelection(IDC_FILE_LIST), (std::vector<int>{0, 1, 2}));
        EXPECT_TRUE(dlg.SelectedFiles().IsEmpty());
    });
    // The names on disk come in byte order, with capitals before small letters, so "Track 07.mp3"
    // stands before "keep 3.txt" here but after it in the window.
    EXPECT_EQ(fx.Names(fx.DriveC()), (Strings{"01 - Intro.wav", "Track 07.mp3", "keep 3.txt"}));

    fx.Driver().ExpectMessageBox(MB_OKCANCEL, IDOK, kRemoveNumbersQuestion);
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        // Rows 0 and 2 are "01 - Intro.wav" and "Track 07.mp3"; "keep 3.txt" between them is not
        // picked and must keep its number.
        w.ClickListItem(IDC_FILE_LIST, 0);
        w.ClickListItem(IDC_FILE_LIST, 2, Modifier::Ctrl);
        w.Click(IDC_REMOVE_NUMBERS);
        // The blank left before an extension goes with the number, so "Track 07.mp3" becomes
        // "Track.mp3". The blank at the front of " - Intro.wav" stays, and puts that name first.
        EXPECT_EQ(MainWindowFixture::FileList(w), (Strings{" - Intro.wav", "keep 3.txt", "Track.mp3"}));
        EXPECT_TRUE(w.ListSelection(IDC_FILE_LIST).empty());
    });
}

TEST_F(MainWindow, NamesThatAreNotUtf8AreRenamedByteForByte) {
    // The byte e9 alone is not valid UTF-8, so turning the name into text and back would change
    // it. In such a literal the escape takes in every hex digit after it, so the next character
    // must not be a digit or a letter from a to f.
    fx.Touch(fx.DriveC(), "caf\xe9 1.txt"); // a legacy single-byte name
    fx.Driver().ExpectMessageBox(MB_OKCANCEL, IDOK, kRemoveNumbersQuestion);
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        w.Click(IDC_SELECT_ALL);
        w.Click(IDC_REMOVE_NUMBERS);
    });
    EXPECT_EQ(fx.Names(fx.DriveC()), Strings{"caf\xe9.txt"});
}

TEST_F(MainWindow, RemoveAllNumbersCollisionNeverOverwrites) {
    // "Song 1.txt" becomes "Song.txt", and "Song 2.txt" then finds that name taken, which brings
    // up the prompt. Yes goes on to "Tune 3.txt"; No stops there and leaves it as it was. After
    // either answer "Song 2.txt" keeps its name.
    for (const int answer : {IDYES, IDNO}) {
        // Both answers need the three names as they were at first, hence a new pair of drives in
        // each round.
        MainWindowFixture local;
        for (const char* name : {"Song 1.txt", "Song 2.txt", "Tune 3.txt"}) {
            local.Touch(local.DriveC(), name);
        }
        local.Driver().ExpectMessageBox(MB_OKCANCEL, IDOK);
        local.Driver().ExpectMessageBox(MB_YESNO, answer, kRenameErrorPrompt);
        local.Run([&](DialogHandle& w, CMainDlg&) {
            w.Click(IDC_SELECT_ALL);
            w.Click(IDC_REMOVE_NUMBERS);
            const Strings expected = answer == IDYES ? Strings{"Song 2.txt", "Song.txt", "Tune.txt"}
                                                     : Strings{"Song 2.txt", "Song.txt", "Tune 3.txt"};
            EXPECT_EQ(MainWindowFixture::FileList(w), expected);
        });
        // Three files before and three after: had one been renamed over another, only two would be
        // left.
        EXPECT_EQ(local.Names(local.DriveC()).size(), 3u);
    }
}

// One row for each dialog that a renaming button opens, so that a single test can put all of them
// through the same steps.
struct OptionDialogCase {
    const char* name;
    int button;
    unsigned templateId;
    std::function<void(DialogHandle&)> command; ///< fills the dialog as a person would and runs its command
    const char* renamed;                        ///< what "Photo 1.jpg" becomes
};

// The commands rely on the settings each dialog opens with. Append, for instance, is clicked with
// nothing else set and puts a 1 after the name proper, so "Photo 1.jpg" becomes "Photo 11.jpg".
const OptionDialogCase kOptionDialogs[] = {
    {"Name and Number", IDC_NAME_AND_NUMBER, res::IDD_NAME_NUMBER,
     [](DialogHandle& d) { d.Click(CNameNumberDlg::IDC_APPEND); }, "Photo 11.jpg"},
    {"Case and Space", IDC_CASE_AND_SPACE, res::IDD_CASE_SPACE,
     [](DialogHandle& d) {
         // Upper case applies to the extension as well, hence "JPG" in the expected name.
         d.Click(CCaseSpaceDlg::IDC_UPPERCASE);
         d.Click(CCaseSpaceDlg::IDC_CHANGE);
     },
     "PHOTO 1.JPG"},
    {"Add Text", IDC_ADD_TEXT, res::IDD_ADD_TEXT,
     [](DialogHandle& d) {
         d.Type(CAddTextDlg::IDC_TEXT_TO_ADD, "X");
         d.Click(CAddTextDlg::IDC_ADD);
     },
     "XPhoto 1.jpg"},
    {"Change Extension", IDC_CHANGE_EXTENSION, res::IDD_EXTENSION,
     [](DialogHandle& d) {
         // The extension is typed without its dot; the one in the name is kept.
         d.Type(CExtensionDlg::IDC_EXTENSION, "png");
         d.Click(CExtensionDlg::IDC_CHANGE);
     },
     "Photo 1.png"},
    {"Replace", IDC_REPLACE, res::IDD_REPLACE,
     [](DialogHandle& d) {
         d.Type(CReplaceDlg::IDC_EDIT_REPLACE, "Photo");
         d.Type(CReplaceDlg::IDC_EDIT_WITH, "Pic");
         d.Click(CReplaceDlg::IDC_CHANGE);
     },
     "Pic 1.jpg"},
    {"Trim", IDC_TRIM, res::IDD_TRIM,
     [](DialogHandle& d) {
         // Two characters cut from the left take "Ph" away. This dialog runs its command from
         // IDOK, which the others do not use here.
         d.Click(CTrimDlg::IDC_TRIM_LEFT);
         d.Type(CTrimDlg::IDC_HOW_MANY, "2");
         d.Click(IDOK);
     },
     "oto 1.jpg"},
};

// Two visits to each dialog: the first is given up with Escape, the second runs the command. Only
// the second may refill the list, which shows in the selection being cleared.
TEST_F(MainWindow, EachOptionDialogRefillsTheListOnlyWhenItsCommandRan) {
    for (const OptionDialogCase& c : kOptionDialogs) {
        MainWindowFixture local;
        local.Touch(local.DriveC(), "keep.txt");
        local.Touch(local.DriveC(), "Photo 1.jpg");
        local.Run([&](DialogHandle& w, CMainDlg& dlg) {
            // Row 1 is "Photo 1.jpg", since "keep.txt" sorts before it.
            w.ClickListItem(IDC_FILE_LIST, 1);
            local.Driver().OnModal(c.templateId, [&](DialogHandle& d) {
                EXPECT_FALSE(d.IsOwnerEnabled());
                // Looked at while the dialog is open, because the captured names last only as long
                // as it does.
                EXPECT_EQ(MainWindowFixture::Captured(dlg), Strings{"Photo 1.jpg"}) << c.name;
                d.PressEscape();
            });
            w.Click(c.button);
            // A capacity of zero shows that the memory was given back; a list that was merely
            // emptied could still hold it.
            EXPECT_EQ(dlg.SelectedFiles().Capacity(), 0u) << c.name << ": the closed dialog's names are let go";
            EXPECT_EQ(w.ListSelection(IDC_FILE_LIST), std::vector<int>{1}) << c.name << ": cancel keeps the selection";

            // Nothing is picked again for this second visit: it works on the selection that the
            // cancelled one left in place.
            local.Driver().OnModal(c.templateId, c.command);
            w.Click(c.button);
            EXPECT_TRUE(w.ListSelection(IDC_FILE_LIST).empty()) << c.name;
            const Strings listed = MainWindowFixture::FileList(w);
            EXPECT_NE(std::find(listed.begin(), listed.end(), c.renamed), listed.end()) << c.name;
        });
        EXPECT_EQ(local.Names(local.DriveC()).size(), 2u) << c.name;
    }
}

TEST_F(MainWindow, AboutBoxFromTheButtonAndTheSystemMenu) {
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        // The program's entries: a separator, the About entry, then Undo and Redo below it.
        const std::vector<CMenu::Item> menu = w.SystemMenu();
        const auto about =
            std::find_if(menu.begin(), menu.end(), [](const auto& item) { return item.id == IDM_ABOUTBOX; });
        ASSERT_NE(about, menu.end());
        ASSERT_GE(about - menu.begin(), 1);
        // The checks below look one entry before About and two after it. These two asserts make
        // sure those entries exist before they are read.
        ASSERT_GE(menu.end() - about, 3);
        EXPECT_EQ((about - 1)->flags, MF_SEPARATOR);
        EXPECT_EQ(about->text.str(), "&About Corvane...");
        EXPECT_EQ((about + 1)->id, IDM_UNDO);
        EXPECT_EQ((about + 2)->id, IDM_REDO);

        fx.Driver().OnModal(res::IDD_ABOUTBOX, [](DialogHandle& about) {
            EXPECT_FALSE(about.IsOwnerEnabled());
            about.Click(IDOK);
        });
        // In the main window IDOK is the About button, so clicking it, or pressing Enter on it,
        // must open the box and leave the window open.
        w.Click(IDOK);
        fx.Driver().OnModal(res::IDD_ABOUTBOX, [](DialogHandle& about) { about.PressEscape(); });
        w.ChooseSystemCommand(IDM_ABOUTBOX);
        fx.Driver().OnModal(res::IDD_ABOUTBOX, [](DialogHandle& about) { about.PressEnter(); });
        w.Focus(IDOK);
        w.PressEnter(); // Enter on a push button presses that button
        EXPECT_TRUE(w.IsOpen());
    });
    // The main window and then three About boxes, one each for the button, the system menu and
    // Enter on the button.
    EXPECT_EQ(fx.Driver().Opened(),
              (std::vector<unsigned>{res::IDD_MAIN, res::IDD_ABOUTBOX, res::IDD_ABOUTBOX, res::IDD_ABOUTBOX}));
}

TEST_F(MainWindow, EntersFoldersAndGoesUp) {
    fs::create_directories(fx.DriveC() / "WORK" / "inner");
    fs::create_directories(fx.DriveC() / "WORK" / "plain");
    fx.Touch(fx.DriveC(), "WORK/plain/x.txt");
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        // The mask is typed before moving about, so that it can be seen to last through two
        // folders down and two up.
        w.Type(IDC_FILE_MASK, "*.txt");
        w.ClickListItem(IDC_DIRECTORY_LIST, 0);
        EXPECT_EQ(w.Text(IDC_PATH).str(), "C:\\WORK\\");
        EXPECT_TRUE(w.IsEnabled(IDC_GO_UP));
        EXPECT_EQ(MainWindowFixture::DirectoryList(w), (Strings{"inner", "plain"}));
        w.ClickListItem(IDC_DIRECTORY_LIST, 1);
        EXPECT_EQ(w.Text(IDC_PATH).str(), "C:\\WORK\\plain\\");
        // A folder without subfolders shows one line saying so. The list is disabled along with
        // it, so that line cannot be clicked as if it were a folder.
        EXPECT_EQ(MainWindowFixture::DirectoryList(w), Strings{kNoSubdirectories});
        EXPECT_FALSE(w.IsEnabled(IDC_DIRECTORY_LIST));
        EXPECT_EQ(MainWindowFixture::FileList(w), Strings{"x.txt"});
        w.Click(IDC_GO_UP);
        w.Click(IDC_GO_UP);
        EXPECT_EQ(w.Text(IDC_PATH).str(), "C:\\");
        EXPECT_FALSE(w.IsEnabled(IDC_GO_UP));
        EXPECT_EQ(w.Text(IDC_FILE_MASK).str(), "*.txt") << "moving keeps the mask";
    });
}

// The first press enters "a", and the list then holds that folder's own subfolders. The second
// press must therefore enter "a1"; a list still on the old rows would have gone on to "b".
TEST_F(MainWindow, ArrowKeysEnterAFolderAtEachPress) {
    fs::create_directories(fx.DriveC() / "a" / "a1" / "a2");
    fs::create_directories(fx.DriveC() / "b");
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        w.PressListKey(IDC_DIRECTORY_LIST, testing::ListKey::Down);
        EXPECT_EQ(w.Text(IDC_PATH).str(), "C:\\a\\");
        w.PressListKey(IDC_DIRECTORY_LIST, testing::ListKey::Down);
        EXPECT_EQ(w.Text(IDC_PATH).str(), "C:\\a\\a1\\");
    });
}

TEST_F(MainWindow, ChoosingADriveResetsTheMask) {
    fs::create_directories(fx.DriveC() / "WORK");
    fx.Touch(fx.DriveD(), "photo.jpg");
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        w.ClickListItem(IDC_DIRECTORY_LIST, 0);
        w.Type(IDC_FILE_MASK, "*.txt");
        // The mask is reset even though the drive could not be opened and the folder stayed the
        // same.
        w.ClickListItem(IDC_DRIVE_LIST, 0); // A: is never ready: nothing moves
        EXPECT_EQ(w.Text(IDC_PATH).str(), "C:\\WORK\\");
        EXPECT_EQ(w.Text(IDC_FILE_MASK).str(), "*.*");
        // With an x in the mask photo.jpg would not match, so its showing up on D: proves that the
        // list was filled with the reset mask.
        w.Type(IDC_FILE_MASK, "x");
        w.ClickListItem(IDC_DRIVE_LIST, 2);
        EXPECT_EQ(w.Text(IDC_PATH).str(), "D:\\");
        EXPECT_EQ(w.Text(IDC_FILE_MASK).str(), "*.*");
        EXPECT_EQ(MainWindowFixture::FileList(w), Strings{"photo.jpg"});
    });
}

TEST_F(MainWindow, RefreshAfterTheFolderWasDeletedGoesToTheFirstRoot) {
    fs::create_directories(fx.DriveC() / "gone");
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        w.ClickListItem(IDC_DIRECTORY_LIST, 0);
        EXPECT_EQ(w.Text(IDC_PATH).str(), "C:\\gone\\");
        // Deleted behind the window's back while it is the folder shown; the window notices only
        // when Refresh reads it again.
        fs::remove(fx.DriveC() / "gone");
        w.Click(IDC_REFRESH);
        EXPECT_EQ(w.Text(IDC_PATH).str(), "C:\\");
        // "gone" was the only folder on the drive, so the root now shows the line for no
        // subfolders.
        EXPECT_EQ(MainWindowFixture::DirectoryList(w), Strings{kNoSubdirectories});
    });
}

TEST_F(MainWindow, AFolderDeletedAfterListingIsNotEnteredAndTheListIsReadAgain) {
    fs::create_directories(fx.DriveC() / "gone");
    fs::create_directories(fx.DriveC() / "kept");
    fx.Touch(fx.DriveC(), "file.txt");
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        // The window has already listed "gone" as row 0, so the click below lands on an entry
        // whose folder no longer exists.
        fs::remove(fx.DriveC() / "gone");
        w.ClickListItem(IDC_DIRECTORY_LIST, 0);
        EXPECT_EQ(w.Text(IDC_PATH).str(), "C:\\");
        EXPECT_EQ(MainWindowFixture::DirectoryList(w), Strings{"kept"});
        EXPECT_EQ(MainWindowFixture::FileList(w), Strings{"file.txt"});
    });
}

TEST_F(MainWindow, ADeepFolderSurvivesRefresh) {
    fs::path deep = fx.DriveC();
    std::string view = "C:\\";
    // Six names of 60 characters, each with a backslash, and "C:\" in front make 3 + 6 * 61 = 369
    // characters. Each single name stays well within what a file system takes; only the whole path
    // is long.
    for (int level = 0; level < 6; ++level) {
        const std::string name(60, static_cast<char>('a' + level));
        deep /= name;
        view += name + "\\";
    }
    fs::create_directories(deep);
    ASSERT_GT(view.size(), 255u);
    fx.Touch(deep, "deep.txt");
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        for (int level = 0; level < 6; ++level) {
            // Each level holds just one folder, so row 0 is the way down every time.
            w.ClickListItem(IDC_DIRECTORY_LIST, 0);
        }
        EXPECT_EQ(w.Text(IDC_PATH).str(), view);
        w.Click(IDC_REFRESH);
        EXPECT_EQ(w.Text(IDC_PATH).str(), view);
        EXPECT_EQ(MainWindowFixture::FileList(w), Strings{"deep.txt"});
    });
}

TEST_F(MainWindow, AFolderNameWithABackslashShowsWholeInThePath) {
    // On Linux a backslash is an ordinary character in a name, so this makes one folder called
    // "a\b", not a folder inside another.
    fs::create_directories(fx.DriveC() / "a\\b");
    fx.Touch(fx.DriveC(), "a\\b/x.txt");
    fx.Touch(fx.DriveC(), "a\\b/p\\q.txt"); // a name holding a backslash must not cut the path
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        w.ClickListItem(IDC_DIRECTORY_LIST, 0);
        EXPECT_EQ(w.Text(IDC_PATH).str(), "C:\\a\\b\\");
        EXPECT_EQ(MainWindowFixture::FileList(w), (Strings{"p\\q.txt", "x.txt"}));
        w.Click(IDC_REFRESH);
        EXPECT_EQ(w.Text(IDC_PATH).str(), "C:\\a\\b\\");
        // The path reads the same as for two nested folders. One step up that lands at the root
        // shows that the window still knows it as one.
        w.Click(IDC_GO_UP);
        EXPECT_EQ(w.Text(IDC_PATH).str(), "C:\\");
    });
}

TEST_F(MainWindow, AFolderNamedLikeADriveIsEnteredAsTheFolderItIs) {
    // Both names look like a drive when read as text. The file inside each one, and the one on the
    // real drive D:, tell which place was entered.
    for (const char* name : {"D:", "C:\\"}) {
        fs::create_directories(fx.DriveC() / name);
        fx.Touch(fx.DriveC(), std::string(name) + "/inside " + name + ".txt");
    }
    fx.Touch(fx.DriveD(), "on drive d.txt");
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        for (const std::string name : {"D:", "C:\\"}) {
            const Strings folders = MainWindowFixture::DirectoryList(w);
            // The row is looked up by name, so the test does not depend on how such odd names
            // sort.
            const auto at = std::find(folders.begin(), folders.end(), name);
            // A failed assert leaves only this step, not the whole test; Run still closes the
            // window afterwards.
            ASSERT_NE(at, folders.end()) << name;
            w.ClickListItem(IDC_DIRECTORY_LIST, static_cast<int>(at - folders.begin()));
            // For the folder "C:\" the path ends in two backslashes, one from the name and one
            // that closes the path.
            EXPECT_EQ(w.Text(IDC_PATH).str(), "C:\\" + name + "\\") << name;
            EXPECT_EQ(MainWindowFixture::FileList(w), Strings{"inside " + name + ".txt"}) << name;
            w.Click(IDC_GO_UP);
            EXPECT_EQ(w.Text(IDC_PATH).str(), "C:\\");
        }
    });
}

TEST_F(MainWindow, UndoAndRedoFromTheKeysAndTheSystemMenuInTheFolderWhereTheBatchRan) {
    fs::create_directories(fx.DriveC() / "music");
    for (const char* name : {"Track 07.mp3", "Track 08.ogg"}) {
        fx.Touch(fx.DriveC(), std::string("music/") + name);
    }
    // Reads the menu afresh at each call, because the texts and the grey state change with every
    // batch, undo and redo. An entry that is not there fails the test and gives an empty item, so
    // the checks after it still run.
    const auto menuItem = [](DialogHandle& w, unsigned id) {
        for (const CMenu::Item& item : w.SystemMenu()) {
            if (item.id == id) {
                return item;
            }
        }
        ADD_FAILURE() << "no system menu entry " << id;
        return CMenu::Item{};
    };
    fx.Driver().ExpectMessageBox(MB_OKCANCEL, IDOK, kRemoveNumbersQuestion);
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        EXPECT_EQ(menuItem(w, IDM_UNDO).text.str(), "&Undo\tCtrl+Z");
        EXPECT_TRUE(menuItem(w, IDM_UNDO).flags & MF_GRAYED);
        EXPECT_TRUE(menuItem(w, IDM_REDO).flags & MF_GRAYED);
        w.ClickListItem(IDC_DIRECTORY_LIST, 0);
        w.Click(IDC_SELECT_ALL);
        w.Click(IDC_REMOVE_NUMBERS);
        EXPECT_EQ(MainWindowFixture::FileList(w), (Strings{"Track.mp3", "Track.ogg"}));
        // The entry names the command, the folder it ran in and the number of files, so it can be
        // understood from any other folder.
        EXPECT_EQ(menuItem(w, IDM_UNDO).text.str(), "&Undo Remove All Numbers in C:\\music\\ (2 files)\tCtrl+Z");
        EXPECT_FALSE(menuItem(w, IDM_UNDO).flags & MF_GRAYED);

        w.Click(IDC_GO_UP); // the main window now shows another folder
        // The focus must be off the mask box, where Ctrl+Z would undo typing instead of the batch.
        w.Focus(IDC_FILE_LIST);
        w.PressLetter('Z', Modifier::Ctrl);
        EXPECT_EQ(fx.Names(fx.DriveC() / "music"), (Strings{"Track 07.mp3", "Track 08.ogg"}));
        // An undo that acted in another folder goes there and shows what it did.
        EXPECT_EQ(w.Text(IDC_PATH).str(), "C:\\music\\");
        EXPECT_EQ(MainWindowFixture::FileList(w), (Strings{"Track 07.mp3", "Track 08.ogg"}));
        EXPECT_TRUE(menuItem(w, IDM_UNDO).flags & MF_GRAYED);
        EXPECT_EQ(menuItem(w, IDM_REDO).text.str(), "R&edo Remove All Numbers in C:\\music\\ (2 files)\tCtrl+Shift+Z");

        w.Click(IDC_GO_UP);
        // Redo answers to Ctrl+Y as well as to the Ctrl+Shift+Z that its menu entry shows; the
        // latter is pressed at the end.
        w.PressLetter('Y', Modifier::Ctrl);
        EXPECT_EQ(fx.Names(fx.DriveC() / "music"), (Strings{"Track.mp3", "Track.ogg"}));
        EXPECT_EQ(w.Text(IDC_PATH).str(), "C:\\music\\");
        EXPECT_EQ(MainWindowFixture::FileList(w), (Strings{"Track.mp3", "Track.ogg"}));
        // The menu entry must do the same as the key. This time the window is already in the
        // folder concerned.
        w.ChooseSystemCommand(IDM_UNDO);
        EXPECT_EQ(fx.Names(fx.DriveC() / "music"), (Strings{"Track 07.mp3", "Track 08.ogg"}));
        w.PressLetter('Z', Modifier::CtrlShift);
        EXPECT_EQ(fx.Names(fx.DriveC() / "music"), (Strings{"Track.mp3", "Track.ogg"}));
    });
}

// One test, not two: the guide lies beside the test program's own folder, which two processes would share.
TEST_F(MainWindow, F1OpensTheInstalledUserGuideSaysWhereItIsWithoutAViewerAndDoesNothingWithoutOne) {
    std::vector<std::string> opened;
    bool viewer = true; // false: as on a system without xdg-open, nothing can start to show the file
    // The opener is shared by the whole program and this one refers to variables of this test, so
    // the previous one has to be put back before the test ends.
    const ui::DocumentOpener previous = ui::SetDocumentOpener([&](const std::string& path) {
        if (viewer) {
            opened.push_back(path);
        }
        return viewer;
    });
    // Installed as the package installs it: share/doc/corvane beside the program's bin folder.
    const fs::path prefix = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    const fs::path guide = prefix / "share" / "doc" / "corvane" / "Corvane.txt";
    fs::create_directories(guide.parent_path());
    std::ofstream(guide) << "the guide";
    // One message is queued for three presses of F1: the second has a guide but no viewer. The
    // first opens the guide, and the third, with no guide, must stay silent.
    fx.Driver().ExpectMessageBox(MB_OK, IDOK, std::string(kNoGuideViewerMessage) + fs::canonical(guide).string() + ".");
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        w.PressFunctionKey(1);
        EXPECT_EQ(opened, Strings{fs::canonical(guide).string()});
        viewer = false;
        w.PressFunctionKey(1);
        EXPECT_TRUE(w.IsOpen());
        // With the viewer back, an attempt to open the missing guide would be recorded, so a count
        // of still one shows that none was made.
        viewer = true;
        fs::remove_all(prefix / "share");
        w.PressFunctionKey(1);
        EXPECT_EQ(opened.size(), 1u);
    });
    // Does nothing when the step has already removed the folder.
    fs::remove_all(prefix / "share");
    ui::SetDocumentOpener(previous);
}

// What the window shows of where it is: as navigating by clicks leaves it, so must Go to Folder.
struct Place {
    int drive;
    Strings directories;
    std::string path;
    std::string mask;
    Strings files;
    // The default comparison covers every field, so one added later is compared without further
    // work.
    friend bool operator==(const Place&, const Place&) = default;
};

Place placeShown(DialogHandle& w) {
    // The values are given in the order of the fields in Place, so a new field needs its value at
    // the same position.
    return {w.ListCurrent(IDC_DRIVE_LIST), MainWindowFixture::DirectoryList(w), w.Text(IDC_PATH).str(),
            w.Text(IDC_FILE_MASK).str(), MainWindowFixture::FileList(w)};
}

TEST_F(MainWindow, GoToFolderLeavesTheWindowAsClickingThereWouldAndRefusesWhatIsNoFolder) {
    // Drive C: also serves as the home folder here, which is why "~/Pictures" and the click on
    // Pictures must end at the same place.
    fs::create_directories(fx.DriveC() / "Pictures" / "2024");
    fs::create_directories(fx.DriveD() / "DCIM" / "100CANON");
    fx.Touch(fx.DriveC(), "Pictures/2024/beach.jpg");
    fx.Touch(fx.DriveC(), "notes.txt");
    fx.Touch(fx.DriveD(), "DCIM/IMG_0001.JPG");
    // Each row pairs a text for the dialog with the clicks that lead to the same folder. Rows that
    // name no folder have no clicks, because the window must then stay where it was.
    struct Row {
        const char* name;
        std::string typed;
        int driveClick;       ///< the drive list entry clicked first, -1 for none
        Strings folderClicks; ///< then the folders clicked, from the top of that drive
        bool isFolder;
    } const rows[] = {
        {"a path on disk, on another drive", (fx.DriveD() / "DCIM").string(), 2, {"DCIM"}, true},
        {"the drive form", "C:\\Pictures\\2024\\", -1, {"Pictures", "2024"}, true},
        {"the home folder", "~/Pictures", -1, {"Pictures"}, true},
        {"pasted with a line end", "  ~/Pictures/2024\n", -1, {"Pictures", "2024"}, true},
        {"a file", (fx.DriveC() / "notes.txt").string(), -1, {}, false},
        {"a missing folder", (fx.DriveC() / "Pictures" / "1999").string(), -1, {}, false},
    };
    // Every row runs two windows, one led by clicks and one by the dialog, and compares where they
    // end up.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Place byClicks;
        fx.Run([&](DialogHandle& w, CMainDlg&) {
            // Both windows start with the same mask, so its handling is compared too. The first
            // row changes the drive, which resets the mask to "*.*"; the other rows keep "*.jpg".
            w.Type(IDC_FILE_MASK, "*.jpg");
            w.PressEnter();
            if (row.driveClick >= 0) {
                w.ClickListItem(IDC_DRIVE_LIST, row.driveClick);
            }
            for (const std::string& folder : row.folderClicks) {
                const Strings listed = MainWindowFixture::DirectoryList(w);
                const auto at = std::find(listed.begin(), listed.end(), folder);
                ASSERT_NE(at, listed.end()) << folder;
                w.ClickListItem(IDC_DIRECTORY_LIST, static_cast<int>(at - listed.begin()));
            }
            byClicks = placeShown(w);
        });
        if (!row.isFolder) {
            // Queued before the dialog opens, as the message comes up between the first dialog and
            // the one that asks again.
            fx.Driver().ExpectMessageBox(MB_OK, IDOK, kNoSuchFolderMessage);
        }
        fx.Run([&](DialogHandle& w, CMainDlg&) {
            w.Type(IDC_FILE_MASK, "*.jpg");
            w.PressEnter();
            const Place before = placeShown(w);
            fx.Driver().OnModal(res::IDD_GO_TO_FOLDER, [&](DialogHandle& ask) {
                EXPECT_EQ(ask.Text(CGoToFolderDlg::IDC_FOLDER_PATH).str(), "");
                // The text goes in exactly as the row has it. In the fourth row that includes the
                // blanks in front and the line end, and the folder must be found all the same.
                ask.Paste(CGoToFolderDlg::IDC_FOLDER_PATH, row.typed);
                ask.PressEnter();
            });
            if (!row.isFolder) {
                // Asked again, with the path as typed, to be mended; Escape gives up.
                fx.Driver().OnModal(res::IDD_GO_TO_FOLDER, [&](DialogHandle& ask) {
                    EXPECT_EQ(ask.Text(CGoToFolderDlg::IDC_FOLDER_PATH).str(), row.typed);
                    ask.PressEscape();
                });
            }
            w.Focus(IDC_FILE_LIST);
            w.PressLetter('L', Modifier::Ctrl);
            // After a refusal the drive, folders, path, mask and files must all be as they were
            // before Ctrl+L.
            EXPECT_EQ(placeShown(w), row.isFolder ? byClicks : before);
        });
    }
}

TEST_F(MainWindow, AFolderDroppedFromAFileManagerIsEntered) {
    fs::create_directories(fx.DriveD() / "DCIM");
    fx.Touch(fx.DriveD(), "DCIM/IMG_0001.JPG");
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        // A file manager hands over a path on disk; the window has to find the drive it lies on
        // and show it in the drive form.
        w.DropFiles({(fx.DriveD() / "DCIM").string()});
        EXPECT_EQ(w.Text(IDC_PATH).str(), "D:\\DCIM\\");
        // The temporary folder may itself be reached through a link, so the expected path is
        // resolved first.
        EXPECT_EQ(w.ToolTip(IDC_PATH).str(), fs::canonical(fx.DriveD() / "DCIM").string()); // the real path
        EXPECT_EQ(MainWindowFixture::FileList(w), Strings{"IMG_0001.JPG"});
    });
}

} // namespace
} // namespace corvane
