// Name from Details from the main window: the selection test, the batch with its undo, and the read of a slow
// folder's details with its progress window and Cancel.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/CMainDlg.h"
#include "dialogs/CNameFromDetailsDlg.h"
#include "platform/core/DriveTable.h"
#include "res/Templates.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/platform/core/CaseInsensitiveMount.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::DialogHandle;
using testing::MainWindowFixture;
using testing::Modifier;
using Strings = std::vector<std::string>;
using D = CNameFromDetailsDlg;

// Makes a 4x4 JPEG with ImageMagick's convert, then writes its Exif capture time with exiv2, so
// both tools must be on the path. The date keeps Exif's own form, with colons between year, month
// and day. The file's path is put in single quotes for the shell, so it must not contain one.
void photo(const fs::path& path, const char* taken) {
    const std::string command = "convert -size 4x4 xc:red '" + path.string() +
                                "' && exiv2 -q -M'set Exif.Photo.DateTimeOriginal Ascii " + taken + "' '" +
                                path.string() + "' >/dev/null 2>&1";
    // A failed assertion here returns from this helper only; the calling test is marked failed but
    // runs on.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(NameFromDetailsInTheMainWindow, RenamesTheSelectionAndUndoesIt) {
    MainWindowFixture fx;
    photo(fx.DriveC() / "IMG_1.JPG", "2024:07:14 10:23:45");
    photo(fx.DriveC() / "IMG_2.JPG", "2023:01:02 03:04:05");
    fx.Driver().ExpectMessageBox(MB_OK, IDOK, kNoSelectionMessage);
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        EXPECT_EQ(w.Text(IDC_NAME_FROM_DETAILS).str(), "Name from Details...");
        w.Click(IDC_NAME_FROM_DETAILS); // nothing selected: the message, and no dialog
        w.Click(IDC_SELECT_ALL);
        fx.Driver().OnModal(res::IDD_NAME_FROM_DETAILS, [](DialogHandle& d) {
            d.ClearText(D::IDC_PATTERN);
            // The pattern has no extension, yet the files keep theirs: 2024:07:14 10:23:45 gives
            // 2024-07-14.JPG.
            d.Type(D::IDC_PATTERN, "{taken:%Y-%m-%d}");
            d.PressEnter(); // Rename is the default button
        });
        w.Click(IDC_NAME_FROM_DETAILS);
        // IMG_2 has the earlier date, so it now comes first in the sorted list.
        EXPECT_EQ(MainWindowFixture::FileList(w), (Strings{"2023-01-02.JPG", "2024-07-14.JPG"}));
        // Reads the menu afresh at each call; without an Undo item the empty string fails the
        // comparison below.
        const auto undo = [&] {
            for (const CMenu::Item& item : w.SystemMenu()) {
                if (item.id == IDM_UNDO) {
                    return item.text.str();
                }
            }
            return std::string();
        };
        EXPECT_EQ(undo(), "&Undo Name from Details in C:\\ (2 files)\tCtrl+Z");
        w.Focus(IDC_FILE_LIST);
        w.PressLetter('Z', Modifier::Ctrl);
        EXPECT_EQ(fx.Names(fx.DriveC()), (Strings{"IMG_1.JPG", "IMG_2.JPG"}));
    });
}

TEST(NameFromDetailsInTheMainWindow, ASlowReadShowsItsProgressAndCancelOpensNoDialog) {
    // 20 ms in each look at a file: reading the details of a few hundred photos takes seconds.
    testing::CaseInsensitiveMount slow({"--case-sensitive", "--delay-ms=20"});
    if (!slow.Mounted()) {
        GTEST_SKIP() << slow.Reason();
    }
    // Written through the backing folder, as are the copies, so that the setup does not pay the
    // mount's delay.
    photo(slow.Backing() / "IMG_0000.JPG", "2024:07:14 10:23:45");
    Strings names{"IMG_0000.JPG"};
    for (int i = 1; i < 400; ++i) {
        // Pads to four digits, 7 to IMG_0007.JPG, so the names are built in sorted order and can
        // be compared with the folder's listing at the end.
        names.push_back("IMG_" + std::string(4 - std::to_string(i).size(), '0') + std::to_string(i) + ".JPG");
        fs::copy_file(slow.Backing() / names.front(), slow.Backing() / names.back());
    }
    MainWindowFixture fx;
    SetDriveTableForTesting({{'C', slow.Path().string()}});
    std::optional<std::string> shown;
    bool cancelled = false;
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        w.Click(IDC_REFRESH);
        w.Click(IDC_SELECT_ALL);
        // Set before the click, which does not return until the read ends. One look at each of 400
        // files in turn would take 8 s, so 900 ms falls well inside it.
        fx.Driver().After(900, [&] {
            shown = testing::DialogDriver::ProgressText();
            cancelled = testing::DialogDriver::CancelProgress();
        });
        w.Click(IDC_NAME_FROM_DETAILS);
        // Leaves only the lambda, so the drive table is still put back below.
        ASSERT_TRUE(cancelled) << "no progress window was shown";
        // rfind from position 0 is a prefix test, leaving the rest of the text free.
        EXPECT_EQ(shown.value_or("").rfind("Reading the details of ", 0), 0u) << shown.value_or("");
        EXPECT_FALSE(testing::DialogDriver::ProgressText());
        EXPECT_EQ(w.ListSelection(IDC_FILE_LIST).size(), names.size()) << "a cancelled dialog keeps the selection";
    });
    EXPECT_EQ(fx.Names(slow.Backing()), names);
    UseSystemDriveTable();
}

} // namespace
} // namespace corvane
