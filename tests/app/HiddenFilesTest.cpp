// Hidden files (names beginning with '.') in the two lists: left out, asked for with Ctrl+H or the menu, or
// by a mask that itself begins with '.'.
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "app/CMainDlg.h"
#include "platform/ui/Toolkit.h"
#include "tests/app/MainWindowFixture.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::DialogHandle;
using testing::MainWindowFixture;
using testing::Modifier;
using Strings = std::vector<std::string>;

// Runs the main window over a drive C: holding hidden and plain files and folders, and checks
// which of them the two lists show, how the choice is switched, and which files a batch renames.
// SetUp fills the drive before any window opens, and a test adds its own files before Run.
// GoogleTest builds a new fixture object for each test, so no files carry over between tests,
// while two Run calls within one test work on the same folders.
class HiddenFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {".bashrc", ".notes.txt", "a.txt", "b.jpg", "README"}) {
            fx.Touch(fx.DriveC(), name);
        }
        fs::create_directories(fx.DriveC() / ".config");
        fs::create_directories(fx.DriveC() / "Music");
    }

    // An empty mask types nothing, so that case tests a cleared box. Refresh is clicked last, so
    // the lists are read with the new mask in use.
    static void SetMask(DialogHandle& w, const std::string& mask) {
        w.ClearText(IDC_FILE_MASK);
        if (!mask.empty()) {
            w.Type(IDC_FILE_MASK, mask);
        }
        w.Click(IDC_REFRESH);
    }

    // Returns a copy of the entry, or nullopt when the menu lacks it. Callers pass the temporary
    // from SystemMenu, so an iterator or pointer into it would dangle after the call's statement.
    static std::optional<CMenu::Item> MenuEntry(const std::vector<CMenu::Item>& menu) {
        const auto entry =
            std::find_if(menu.begin(), menu.end(), [](const CMenu::Item& item) { return item.id == IDM_SHOW_HIDDEN; });
        return entry == menu.end() ? std::nullopt : std::optional<CMenu::Item>(*entry);
    }

    MainWindowFixture fx;
};

TEST_F(HiddenFiles, EveryMaskKindLeavesThemOutUnlessTheMaskBeginsWithADot) {
    struct Case {
        const char* mask;
        Strings shown;
        Strings shownWithHidden;
    };
    // Each row gives a mask, the files listed with hidden files off, then with them on. "*rc" and
    // "?bashrc" both match .bashrc, yet list it only when hidden files are on, since neither mask
    // begins with a dot. "*.*" also lists README, which has no dot at all.
    const Case cases[] = {
        {"", {"a.txt", "b.jpg", "README"}, {".bashrc", ".notes.txt", "a.txt", "b.jpg", "README"}},
        {"*.*", {"a.txt", "b.jpg", "README"}, {".bashrc", ".notes.txt", "a.txt", "b.jpg", "README"}},
        {"*", {"a.txt", "b.jpg", "README"}, {".bashrc", ".notes.txt", "a.txt", "b.jpg", "README"}},
        {"*.txt", {"a.txt"}, {".notes.txt", "a.txt"}},
        {"*rc", {}, {".bashrc"}},
        {"?bashrc", {}, {".bashrc"}},
        // A mask that begins with '.' asks for hidden files, and lists those that it matches.
        {".*", {".bashrc", ".notes.txt"}, {".bashrc", ".notes.txt"}},
        {".*.txt", {".notes.txt"}, {".notes.txt"}},
        {".bashrc", {".bashrc"}, {".bashrc"}},
        {"a.txt", {"a.txt"}, {"a.txt"}},
    };
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        for (const Case& c : cases) {
            SetMask(w, c.mask);
            EXPECT_EQ(MainWindowFixture::FileList(w), c.shown) << "mask '" << c.mask << "'";
        }
        // One press switches the choice on for the whole second pass; pressing inside the loop
        // would flip it at every row.
        w.PressLetter('H', Modifier::Ctrl);
        for (const Case& c : cases) {
            SetMask(w, c.mask);
            EXPECT_EQ(MainWindowFixture::FileList(w), c.shownWithHidden) << "mask '" << c.mask << "' with hidden";
        }
        // The directory list follows Ctrl+H, never the mask.
        EXPECT_EQ(MainWindowFixture::DirectoryList(w), (Strings{".config", "Music"}));
        // With the choice off again, the mask ".*" brings back hidden files but not the folder
        // .config.
        w.PressLetter('H', Modifier::Ctrl);
        SetMask(w, ".*");
        EXPECT_EQ(MainWindowFixture::DirectoryList(w), (Strings{"Music"}));
    });
}

TEST_F(HiddenFiles, CtrlHAndTheMenuEntryToggleOneCheckedChoiceThatLastsTheRun) {
    fs::create_directories(fx.DriveC() / "Music" / ".cache");
    fx.Touch(fx.DriveC(), "Music/.hidden.mp3");
    fx.Touch(fx.DriveC(), "Music/song.mp3");
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        // This copy shows the menu as it was at the start; after each toggle the menu is read
        // again.
        const std::optional<CMenu::Item> entry = MenuEntry(w.SystemMenu());
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->text.str(), "Show &Hidden Files\tCtrl+H");
        EXPECT_TRUE(entry->checkable);
        EXPECT_FALSE(entry->flags & MF_CHECKED);
        EXPECT_EQ(MainWindowFixture::DirectoryList(w), (Strings{"Music"}));

        w.PressLetter('H', Modifier::Ctrl);
        EXPECT_TRUE(MenuEntry(w.SystemMenu())->flags & MF_CHECKED);
        EXPECT_EQ(MainWindowFixture::DirectoryList(w), (Strings{".config", "Music"}));
        EXPECT_EQ(MainWindowFixture::FileList(w), (Strings{".bashrc", ".notes.txt", "a.txt", "b.jpg", "README"}));

        // The choice stays while the person moves about: into a folder, Refresh, another drive and back.
        w.ClickListItem(IDC_DIRECTORY_LIST, 1);
        // Row 1 was Music, because .config takes row 0 while hidden folders are shown.
        EXPECT_EQ(MainWindowFixture::DirectoryList(w), (Strings{".cache"}));
        EXPECT_EQ(MainWindowFixture::FileList(w), (Strings{".hidden.mp3", "song.mp3"}));
        w.Click(IDC_REFRESH);
        EXPECT_EQ(MainWindowFixture::FileList(w), (Strings{".hidden.mp3", "song.mp3"}));
        w.Click(IDC_GO_UP);
        EXPECT_EQ(MainWindowFixture::DirectoryList(w), (Strings{".config", "Music"}));

        // The menu command must undo what the key switched on, which shows that both act on one
        // state.
        w.ChooseSystemCommand(IDM_SHOW_HIDDEN);
        EXPECT_FALSE(MenuEntry(w.SystemMenu())->flags & MF_CHECKED);
        EXPECT_EQ(MainWindowFixture::DirectoryList(w), (Strings{"Music"}));
        EXPECT_EQ(MainWindowFixture::FileList(w), (Strings{"a.txt", "b.jpg", "README"}));
        // Leaves the choice on when this window closes, so the second Run would notice if it were
        // remembered.
        w.ChooseSystemCommand(IDM_SHOW_HIDDEN);
        EXPECT_TRUE(MenuEntry(w.SystemMenu())->flags & MF_CHECKED);
        EXPECT_EQ(MainWindowFixture::FileList(w), (Strings{".bashrc", ".notes.txt", "a.txt", "b.jpg", "README"}));
    });
    // Nothing is kept: the next start leaves them out again.
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        EXPECT_FALSE(MenuEntry(w.SystemMenu())->flags & MF_CHECKED);
        EXPECT_EQ(MainWindowFixture::FileList(w), (Strings{"a.txt", "b.jpg", "README"}));
    });
}

TEST_F(HiddenFiles, SelectAllSelectsWhatIsShownAndABatchLeavesHiddenFilesAlone) {
    // Both new names contain a digit, so the batch would change either one if given it. Only the
    // visible "track 7.mp3" may change in the first run.
    fx.Touch(fx.DriveC(), ".cfg2.bak");
    fx.Touch(fx.DriveC(), "track 7.mp3");
    // The question shows the names the batch is given, before it runs; once it has run, none are held.
    fx.Driver().UseMessageBoxWindows();
    // Sets the handler for the question before the click that opens it. The handler appends the
    // previewed names to given, then presses OK so that the batch goes ahead; given must therefore
    // outlive the dialog.
    const auto answerOk = [&](Strings& given) {
        fx.Driver().OnModal(ui::IDD_MESSAGE_BOX, [&given](DialogHandle& box) {
            EXPECT_EQ(box.Text(ui::IDC_MESSAGE_TEXT).str(), kRemoveNumbersQuestion);
            EXPECT_TRUE(box.Has(IDOK) && box.Has(IDCANCEL));
            for (const testing::PreviewRowText& row : box.PreviewRows()) {
                given.push_back(row.current);
            }
            box.Click(IDOK);
        });
    };
    Strings given;
    fx.Run([&](DialogHandle& w, CMainDlg& dlg) {
        w.Click(IDC_SELECT_ALL);
        // Four rows are visible: a.txt, b.jpg, README and track 7.mp3. The three hidden files take
        // up no index.
        EXPECT_EQ(w.ListSelection(IDC_FILE_LIST), (std::vector<int>{0, 1, 2, 3}));
        answerOk(given);
        w.Click(IDC_REMOVE_NUMBERS);
        EXPECT_EQ(given, (Strings{"a.txt", "b.jpg", "README", "track 7.mp3"}));
        // A capacity of 0 is stricter than an empty list: the storage must have been released too.
        EXPECT_EQ(dlg.SelectedFiles().Capacity(), 0u);
    });
    // Here capitals sort before small letters, unlike in the file list, and folders are included.
    // "track 7.mp3" lost its number and the space before it, while .cfg2.bak kept its 2.
    EXPECT_EQ(fx.Names(fx.DriveC()), (Strings{".bashrc", ".cfg2.bak", ".config", ".notes.txt", "Music", "README",
                                              "a.txt", "b.jpg", "track.mp3"}));

    // Shown, they are selected and renamed like any other.
    given.clear();
    // A new window starts with hidden files off, so Ctrl+H has to come before Select All.
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        w.PressLetter('H', Modifier::Ctrl);
        w.Click(IDC_SELECT_ALL);
        answerOk(given);
        w.Click(IDC_REMOVE_NUMBERS);
        // Calling front on an empty vector is undefined, so the callback stops here if no names
        // were previewed.
        ASSERT_FALSE(given.empty());
        EXPECT_EQ(given.front(), ".bashrc");
    });
    // .cfg2.bak, untouched by the first batch, has now lost its 2.
    EXPECT_TRUE(fs::exists(fx.DriveC() / ".cfg.bak"));
}

} // namespace
} // namespace corvane
