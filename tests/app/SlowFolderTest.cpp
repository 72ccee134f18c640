// The main window on a slow medium: a FUSE passthrough that waits in every directory call, so that reading
// the folder takes long. The list must come out exactly as from the folder itself, the windows must keep
// handling their events meanwhile, and nothing the user does then may run a handler.
#include <algorithm>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/CMainDlg.h"
#include "engine/FileOrder.h"
#include "engine/RemoveNumbers.h"
#include "platform/core/DriveTable.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/Toolkit.h"
#include "platform/ui/testing/Ticker.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/platform/core/CaseInsensitiveMount.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::DialogHandle;
using testing::MainWindowFixture;
using Strings = std::vector<std::string>;

// Names that tie under both orders (letter-case twins, equal extensions), so any slip in the order shows.
Strings TiedNames(std::size_t count) {
    static const char* const stems[] = {"photo", "Photo", "PHOTO", "track", "Track", "notes", "a"};
    static const char* const extensions[] = {".jpg", ".JPG", ".txt", "", ".", ".tar.gz"};
    std::mt19937 rng(13);
    std::set<std::string> seen;
    Strings names;
    while (names.size() < count) {
        std::string name = stems[rng() % std::size(stems)];
        name += " " + std::to_string(rng() % 300) + extensions[rng() % std::size(extensions)];
        if (seen.insert(name).second) {
            names.push_back(name);
        }
    }
    return names;
}

// What the file list must show for folder: its files in the order readdir gives them, sorted by the
// file-list order.
Strings ExpectedList(const fs::path& folder, SortOrder order) {
    std::vector<CString> names;
    DIR* directory = ::opendir(folder.c_str());
    while (const dirent* entry = ::readdir(directory)) {
        if (!fs::is_directory(folder / entry->d_name)) {
            names.emplace_back(entry->d_name);
        }
    }
    ::closedir(directory);
    SortFileNames(names, order);
    Strings shown;
    for (const CString& name : names) {
        shown.push_back(name.str());
    }
    return shown;
}

TEST(SlowFolder, FillsExactlyAsFromTheFolderWhileTheWindowsKeepHandlingEvents) {
    // 20 ms in each directory call: reading the folder takes several hundred milliseconds.
    testing::CaseInsensitiveMount slow({"--case-sensitive", "--delay-ms=20"});
    if (!slow.Mounted()) {
        GTEST_SKIP() << slow.Reason();
    }
    for (const std::string& name : TiedNames(1500)) {
        std::ofstream(slow.Backing() / name) << name;
    }
    fs::create_directories(slow.Backing() / "Albums");
    fs::create_directories(slow.Backing() / "backup");

    MainWindowFixture fx;
    SetDriveTableForTesting({{'C', slow.Path().string()}, {'D', slow.Backing().string()}});
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        EXPECT_EQ(MainWindowFixture::FileList(w), ExpectedList(slow.Backing(), SortOrder::Alphabetical));
        EXPECT_EQ(MainWindowFixture::DirectoryList(w), (Strings{"Albums", "backup"}));
        w.Click(IDC_SORT_BY_EXTENSION);
        EXPECT_EQ(MainWindowFixture::FileList(w), ExpectedList(slow.Backing(), SortOrder::ByExtension));

        // Enter in the mask box refreshes, the focus staying there. While that reads the folder: a click on
        // the other sort order, and the focus moved to the list; either handler would refill the list from
        // inside this fill if it ran at once.
        w.Focus(IDC_FILE_MASK);
        int busyTicks = 0;
        bool acted = false;
        testing::Ticker ticker(std::chrono::milliseconds(10), [&] {
            if (!testing::BusyCursorShown()) {
                return;
            }
            ++busyTicks;
            if (!acted) {
                acted = true;
                w.Click(IDC_SORT_ALPHABETICALLY);
                w.Focus(IDC_FILE_LIST);
            }
        });
        w.PressEnter();
        EXPECT_TRUE(acted) << "the slow fill handled no event with the busy cursor shown";
        EXPECT_GT(busyTicks, 1);
        EXPECT_FALSE(testing::BusyCursorShown());
        EXPECT_TRUE(w.IsChecked(IDC_SORT_BY_EXTENSION)) << "the click during the fill reached its button";
        EXPECT_EQ(MainWindowFixture::FileList(w), ExpectedList(slow.Backing(), SortOrder::ByExtension));
        EXPECT_EQ(w.Text(IDC_FILE_MASK).str(), "");

        // The focus did leave the mask box: its handler runs once the fill is over, and refills.
        ui::ProcessPendingEvents();
        EXPECT_EQ(w.Text(IDC_FILE_MASK).str(), "*.*");
        EXPECT_EQ(MainWindowFixture::FileList(w), ExpectedList(slow.Backing(), SortOrder::ByExtension));

        // The same folder without the slow medium lists the same, in the same order.
        const Strings slowList = MainWindowFixture::FileList(w);
        w.ClickListItem(IDC_DRIVE_LIST, 2); // D:, the backing folder itself
        EXPECT_EQ(w.Text(IDC_PATH).str(), "D:\\");
        EXPECT_EQ(MainWindowFixture::FileList(w), slowList);
    });
}

// The text of the system menu's entry id.
std::string MenuText(const DialogHandle& w, unsigned id) {
    const std::vector<CMenu::Item> menu = w.SystemMenu();
    const auto entry = std::find_if(menu.begin(), menu.end(), [&](const CMenu::Item& item) { return item.id == id; });
    return entry == menu.end() ? std::string() : entry->text.str();
}

// Remove All Numbers on a slow medium: reading the folder for its question, keeping the batch and filling the
// list again after it, and the same around its undo, take a while. The windows handle their events meanwhile,
// with the busy cursor; a click then reaches no button, and question, batch, menu and undo come as ever.
TEST(SlowFolder, RemoveAllNumbersAndItsUndoHoldInputWhileTheyReadAndActAsBefore) {
    testing::CaseInsensitiveMount slow({"--case-sensitive", "--delay-ms=20"});
    if (!slow.Mounted()) {
        GTEST_SKIP() << slow.Reason();
    }
    Strings names;
    for (int i = 0; i < 40; ++i) {
        names.push_back(std::string{"photo "} + static_cast<char>('a' + i / 26) + static_cast<char>('a' + i % 26) +
                        " " + std::to_string(i) + ".jpg");
    }
    for (const std::string& name : names) {
        std::ofstream(slow.Backing() / name) << name;
    }
    Strings stripped;
    for (const std::string& name : names) {
        stripped.push_back(RemoveNumbersFromName(CString(name)).str());
    }
    std::sort(names.begin(), names.end());
    std::sort(stripped.begin(), stripped.end());

    MainWindowFixture fx;
    fx.Driver().UseMessageBoxWindows();
    SetDriveTableForTesting({{'C', slow.Path().string()}});
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        ASSERT_EQ(MainWindowFixture::FileList(w), names);
        w.Click(IDC_SELECT_ALL);
        // In each busy stretch, once: a click on the other sort order, which would refill the list at once.
        // After OK the busy cursor is back at once; the batch's progress window marks the stretch after it.
        enum Stretch { BeforeTheQuestion, AfterOK, AfterTheBatch, AfterTheUndo, Stretches };
        int stretch = BeforeTheQuestion;
        bool clicked[Stretches] = {};
        testing::Ticker ticker(std::chrono::milliseconds(5), [&] {
            if (stretch == AfterOK && testing::DialogDriver::ProgressText()) {
                stretch = AfterTheBatch;
            }
            if (testing::BusyCursorShown() && stretch < Stretches && !clicked[stretch]) {
                clicked[stretch] = true;
                w.Click(IDC_SORT_BY_EXTENSION);
            }
        });
        bool asked = false;
        fx.Driver().OnModal(ui::IDD_MESSAGE_BOX, [&](DialogHandle& box) {
            asked = true;
            EXPECT_EQ(box.Text(ui::IDC_MESSAGE_TEXT).str(), kRemoveNumbersQuestion);
            EXPECT_FALSE(testing::BusyCursorShown());
            EXPECT_EQ(box.PreviewSummary().substr(0, 30), "40 will change, 0 unchanged, 0");
            stretch = AfterOK;
            box.Click(IDOK);
        });
        w.Click(IDC_REMOVE_NUMBERS);
        EXPECT_TRUE(asked);
        EXPECT_TRUE(clicked[BeforeTheQuestion]) << "no busy cursor while the question was foreseen";
        EXPECT_TRUE(clicked[AfterTheBatch]) << "no busy cursor after the batch";
        EXPECT_FALSE(testing::BusyCursorShown());
        EXPECT_TRUE(w.IsChecked(IDC_SORT_ALPHABETICALLY)) << "a click while busy reached its button";
        EXPECT_EQ(fx.Names(slow.Backing()), stripped);
        EXPECT_EQ(MainWindowFixture::FileList(w), stripped);
        EXPECT_EQ(MenuText(w, IDM_UNDO), "&Undo Remove All Numbers in C:\\ (40 files)\tCtrl+Z");

        stretch = AfterTheUndo;
        w.ChooseSystemCommand(IDM_UNDO);
        EXPECT_TRUE(clicked[AfterTheUndo]) << "no busy cursor after the undo";
        EXPECT_FALSE(testing::BusyCursorShown());
        EXPECT_TRUE(w.IsChecked(IDC_SORT_ALPHABETICALLY)) << "a click while busy reached its button";
        EXPECT_EQ(fx.Names(slow.Backing()), names);
        EXPECT_EQ(MainWindowFixture::FileList(w), names);
        EXPECT_EQ(MenuText(w, IDM_REDO), "R&edo Remove All Numbers in C:\\ (40 files)\tCtrl+Shift+Z");
        stretch = Stretches;
    });
}

} // namespace
} // namespace corvane
