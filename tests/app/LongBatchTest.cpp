// Long batches: the progress window, Cancel, the failure prompt under it, and the undo of a cancelled batch.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/CMainDlg.h"
#include "engine/Batch.h"
#include "engine/RemoveNumbers.h"
#include "platform/core/Rename.h"
#include "tests/app/MainWindowFixture.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::DialogHandle;
using testing::MainWindowFixture;
using testing::Modifier;
using Strings = std::vector<std::string>;

// A medium that takes its time over every rename, as a memory card or a network share does.
RenameCalls g_fast;
int slowRename(const char* oldName, const char* newName) {
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    return g_fast.renameNoReplace(oldName, newName);
}

class SlowMedium {
  public:
    SlowMedium() {
        g_fast = SystemRenameCalls();
        RenameCalls slow = g_fast;
        slow.renameNoReplace = slowRename;
        SetRenameCallsForTesting(slow);
    }
    ~SlowMedium() { UseSystemRenameCalls(); }
    SlowMedium(const SlowMedium&) = delete;
    SlowMedium& operator=(const SlowMedium&) = delete;
};

// "aa1.mp3", "ab1.mp3", ...: names that Remove All Numbers renames without two of them meeting.
Strings numberedNames(std::size_t count) {
    Strings names;
    for (std::size_t i = 0; i < count; ++i) {
        names.push_back(std::string{static_cast<char>('a' + i / 26 % 26), static_cast<char>('a' + i % 26)} +
                        std::to_string(i / 676) + "1.mp3");
    }
    return names;
}

class LongBatch : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const std::string& name : names) {
            fx.Touch(fx.DriveC(), name);
        }
    }

    // As many files as before, each under its old name or its new one; returns how many were renamed.
    std::size_t expectEachFileOnceRenamedOrNot() {
        const Strings now = fx.Names(fx.DriveC());
        EXPECT_EQ(now.size(), names.size());
        std::size_t renamed = 0;
        for (const std::string& name : names) {
            const std::string stripped = RemoveNumbersFromName(CString(name)).str();
            const bool old = std::binary_search(now.begin(), now.end(), name);
            EXPECT_TRUE(old || std::binary_search(now.begin(), now.end(), stripped)) << name;
            renamed += old ? 0 : 1;
        }
        return renamed;
    }

    Strings names = numberedNames(400); // over a second at this speed
    MainWindowFixture fx;
    SlowMedium slow;
};

TEST_F(LongBatch, CancelStopsAfterTheCurrentFileAndUndoPutsEveryNameBack) {
    std::optional<std::string> shown;
    bool cancelled = false;
    fx.Driver().ExpectMessageBox(MB_OKCANCEL, IDOK, kRemoveNumbersQuestion);
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        w.Click(IDC_SELECT_ALL);
        // Nothing but the progress window can be used meanwhile: choosing drive D: must not move the folder.
        fx.Driver().After(300, [&] { w.ClickListItem(IDC_DRIVE_LIST, 2); });
        fx.Driver().After(900, [&] {
            shown = testing::DialogDriver::ProgressText();
            cancelled = testing::DialogDriver::CancelProgress();
        });
        w.Click(IDC_REMOVE_NUMBERS);
        EXPECT_EQ(w.Text(IDC_PATH).str(), "C:\\");
        ASSERT_TRUE(cancelled) << "no progress window was shown";
        EXPECT_FALSE(testing::DialogDriver::ProgressText()); // closed with the batch
        const std::size_t renamed = expectEachFileOnceRenamedOrNot();
        EXPECT_GT(renamed, 0u);
        EXPECT_LT(renamed, names.size());
        EXPECT_EQ(MainWindowFixture::FileList(w).size(), names.size()); // refilled, as after a No
        EXPECT_TRUE(w.ListSelection(IDC_FILE_LIST).empty());

        w.Focus(IDC_FILE_LIST);
        w.PressLetter('Z', Modifier::Ctrl);
        EXPECT_EQ(fx.Names(fx.DriveC()), names);
    });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->starts_with("Renaming ")) << *shown;
    EXPECT_TRUE(shown->ends_with(" of 400 files")) << *shown;
}

TEST_F(LongBatch, TheFailurePromptComesAsBeforeAndYesGoesOnNoStops) {
    // The last two files meet at one name, well after the progress window came up.
    fx.Touch(fx.DriveC(), "zz1.mp3");
    fx.Touch(fx.DriveC(), "zz2.mp3");
    names.push_back("zz1.mp3");
    names.push_back("zz2.mp3");
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        std::optional<std::string> shownBeforeThePrompt;
        fx.Driver().ExpectMessageBox(MB_OKCANCEL, IDOK, kRemoveNumbersQuestion);
        fx.Driver().ExpectMessageBox(MB_YESNO, answer, kRenameErrorPrompt);
        fx.Run([&](DialogHandle& w, CMainDlg&) {
            w.Click(IDC_SELECT_ALL);
            fx.Driver().After(900, [&] { shownBeforeThePrompt = testing::DialogDriver::ProgressText(); });
            w.Click(IDC_REMOVE_NUMBERS);
            EXPECT_EQ(expectEachFileOnceRenamedOrNot(), names.size() - 1); // all but the second of the pair
            w.Focus(IDC_FILE_LIST);
            w.PressLetter('Z', Modifier::Ctrl);
            EXPECT_EQ(fx.Names(fx.DriveC()), names);
        });
        EXPECT_TRUE(shownBeforeThePrompt);
    }
}

} // namespace
} // namespace corvane
