// A batch on a volume that is taken out afterwards: the history holds nothing open on it, and undo finds it
// again or says it is gone.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/CMainDlg.h"
#include "engine/Batch.h"
#include "engine/History.h"
#include "platform/core/DriveTable.h"
#include "platform/core/MessageBox.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/platform/core/CaseInsensitiveMount.h"

namespace corvane {
namespace {

using testing::DialogHandle;
using testing::MainWindowFixture;
using testing::Modifier;
using Strings = std::vector<std::string>;

const Strings kOldNames{"a1.jpg", "b2.jpg", "c3.jpg"};
const Strings kNewNames{"a.jpg", "b.jpg", "c.jpg"};

// D: is a memory card: a FUSE volume the test mounts, and can take out and put back.
class RemovableVolume : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!card.Mounted()) {
            GTEST_SKIP() << card.Reason();
        }
        for (const std::string& name : kOldNames) {
            fx.Touch(card.Backing(), name);
        }
        SetDriveTableForTesting({{'C', fx.DriveC().string()}, {'D', card.Path().string()}});
    }

    // Remove All Numbers over every file of D:, then back to C:.
    void renameOnTheCardAndLeaveIt(DialogHandle& w) {
        w.ClickListItem(IDC_DRIVE_LIST, 2);
        ASSERT_EQ(w.Text(IDC_PATH).str(), "D:\\");
        w.Click(IDC_SELECT_ALL);
        w.Click(IDC_REMOVE_NUMBERS);
        ASSERT_EQ(fx.Names(card.Backing()), kNewNames);
        w.ClickListItem(IDC_DRIVE_LIST, 1);
        ASSERT_EQ(w.Text(IDC_PATH).str(), "C:\\");
    }

    static CMenu::Item undoItem(DialogHandle& w) {
        for (const CMenu::Item& item : w.SystemMenu()) {
            if (item.id == IDM_UNDO) {
                return item;
            }
        }
        ADD_FAILURE() << "no Undo in the system menu";
        return {};
    }

    testing::CaseInsensitiveMount card{{"--case-sensitive"}};
    MainWindowFixture fx;
};

TEST_F(RemovableVolume, UndoFromAnotherFolderRestoresEveryNameAndShowsTheCard) {
    fx.Driver().ExpectMessageBox(MB_OKCANCEL, IDOK, kRemoveNumbersQuestion);
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        renameOnTheCardAndLeaveIt(w);
        EXPECT_EQ(undoItem(w).text.str(), "&Undo Remove All Numbers in D:\\ (3 files)\tCtrl+Z");
        w.Focus(IDC_FILE_LIST);
        w.PressLetter('Z', Modifier::Ctrl);
        EXPECT_EQ(fx.Names(card.Backing()), kOldNames);
        EXPECT_EQ(w.Text(IDC_PATH).str(), "D:\\");
        EXPECT_EQ(MainWindowFixture::FileList(w), kOldNames);
    });
}

TEST_F(RemovableVolume, LeftAfterABatchItUnmountsAndUndoLosesNothingWhenItComesBack) {
    fx.Driver().ExpectMessageBox(MB_OKCANCEL, IDOK, kRemoveNumbersQuestion);
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        renameOnTheCardAndLeaveIt(w);
        // Nothing of the program's holds the card: it can be taken out while the batch stays on the history.
        ASSERT_TRUE(card.UnmountNow()) << "the card is still busy";
        EXPECT_FALSE(undoItem(w).flags & MF_GRAYED);
        ASSERT_TRUE(card.MountAgain());

        // The card back in: where the system gives it its old device number the folder and files are the same
        // ones and go back; where it gives another, the folder is no longer that one and one message says so.
        std::vector<std::string> asked;
        const MessageBoxHandler previous = SetMessageBoxHandler([&](const CString& text, UINT) {
            asked.push_back(text.str());
            return IDOK;
        });
        w.Focus(IDC_FILE_LIST);
        w.PressLetter('Z', Modifier::Ctrl);
        SetMessageBoxHandler(previous);
        if (asked.empty()) {
            EXPECT_EQ(fx.Names(card.Backing()), kOldNames);
            EXPECT_EQ(w.Text(IDC_PATH).str(), "D:\\");
        } else {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_TRUE(asked[0].starts_with(kFolderGoneMessage)) << asked[0];
            EXPECT_EQ(fx.Names(card.Backing()), kNewNames);
            EXPECT_FALSE(undoItem(w).flags & MF_GRAYED); // kept, to be undone once the card is found again
            EXPECT_EQ(w.Text(IDC_PATH).str(), "C:\\");
        }
    });
}

} // namespace
} // namespace corvane
