// The main window on a slow medium: a FUSE passthrough that waits in every directory call, so that reading
// the folder takes long. The list must come out exactly as from the folder itself, the windows must keep
// handling their events meanwhile, and nothing the user does then may run a handler.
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
#include "platform/core/DriveTable.h"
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

} // namespace
} // namespace corvane
