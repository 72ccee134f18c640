// Long batches: the progress window, Cancel, the failure prompt under it, and the undo of a cancelled batch.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/CMainDlg.h"
#include "engine/Batch.h"
#include "engine/RemoveNumbers.h"
#include "platform/core/DriveTable.h"
#include "platform/ui/Toolkit.h"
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

// "aaa1.mp3", "aab1.mp3", ...: names in sorted order that Remove All Numbers renames without two of them
// meeting.
Strings numberedNames(std::size_t count) {
    Strings names;
    for (std::size_t i = 0; i < count; ++i) {
        names.push_back(std::string{static_cast<char>('a' + i / 676 % 26), static_cast<char>('a' + i / 26 % 26),
                                    static_cast<char>('a' + i % 26)} +
                        "1.mp3");
    }
    return names;
}

// How many files the shown progress window says are done; nothing while none is shown.
std::optional<std::size_t> filesDone() {
    const std::optional<std::string> text = testing::DialogDriver::ProgressText();
    if (!text || !text->starts_with("Renaming ")) {
        return std::nullopt;
    }
    std::size_t done = 0;
    for (const char ch : text->substr(9)) {
        if (ch == ' ') {
            break;
        }
        if (ch >= '0' && ch <= '9') {
            done = done * 10 + static_cast<std::size_t>(ch - '0');
        }
    }
    return done;
}

// Whether the progress window is up and says at least count files are done.
bool doneAtLeast(std::size_t count) {
    const std::optional<std::size_t> done = filesDone();
    return done && *done >= count;
}

// C: is a slow medium, a memory card or a network share: the passthrough waits 2 ms in every rename and
// every lookup, so each file of a batch takes some 6 ms and 3,000 of them run for many seconds.
class LongBatch : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!slow.Mounted()) {
            GTEST_SKIP() << slow.Reason();
        }
        for (const std::string& name : names) {
            fx.Touch(slow.Backing(), name);
        }
        SetDriveTableForTesting({{'C', slow.Path().string()}, {'D', fx.DriveD().string()}});
    }

    // As many files as before, each under its old name or its new one; returns how many were renamed.
    std::size_t expectEachFileOnceRenamedOrNot() {
        const Strings now = fx.Names(slow.Backing());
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

    testing::CaseInsensitiveMount slow{{"--case-sensitive", "--delay-ms=2"}};
    Strings names = numberedNames(3000);
    MainWindowFixture fx;
};

TEST_F(LongBatch, CancelStopsAfterTheCurrentFileAndUndoPutsEveryNameBack) {
    std::optional<std::string> shown;
    bool cancelled = false;
    fx.Driver().ExpectMessageBox(MB_OKCANCEL, IDOK, kRemoveNumbersQuestion);
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        w.Click(IDC_SELECT_ALL);
        // Nothing but the progress window can be used meanwhile: choosing drive D: must not move the folder.
        bool clickedDrive = false;
        fx.Driver().When([] { return filesDone().has_value(); }, [&] {
            w.ClickListItem(IDC_DRIVE_LIST, 2);
            clickedDrive = true;
        });
        fx.Driver().When([&] { return clickedDrive && doneAtLeast(100); }, [&] {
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
        EXPECT_EQ(fx.Names(slow.Backing()), names);
    });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->starts_with("Renaming ")) << *shown;
    EXPECT_TRUE(shown->ends_with(" of 3,000 files")) << *shown;
}

TEST_F(LongBatch, WhatAControlRaisesDuringTheBatchWaitsUntilTheBatchIsDone) {
    fx.Touch(slow.Backing(), "notes.txt");
    names.push_back("notes.txt"); // after every other name
    bool cancelled = false;
    fx.Driver().ExpectMessageBox(MB_OKCANCEL, IDOK, kRemoveNumbersQuestion);
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        w.Click(IDC_SELECT_ALL);
        fx.Driver().When([] { return doneAtLeast(200); }, [&] { cancelled = testing::DialogDriver::CancelProgress(); });
        w.Click(IDC_REMOVE_NUMBERS);
        ASSERT_TRUE(cancelled) << "no progress window was shown";

        // The list filled for "*.mp3" (Enter in the mask box), then blanks typed there, the focus left in the
        // box, and Undo chosen from the window menu (whose popup is no loss of focus for the box; Ctrl+Z would
        // be the box's own undo). The undo's progress window takes the focus from the box, whose handler puts
        // "*.*" back and would refill the list in the middle of the undo, from a folder half put back.
        w.ClearText(IDC_FILE_MASK);
        w.TypeKeys("*.mp3");
        w.PressEnter();
        w.ClearText(IDC_FILE_MASK);
        w.TypeKeys("  ");
        const Strings before = MainWindowFixture::FileList(w);
        std::optional<std::string> maskDuringTheUndo;
        std::optional<Strings> listDuringTheUndo;
        fx.Driver().When([] { return doneAtLeast(20); }, [&] {
            ASSERT_TRUE(testing::DialogDriver::ProgressText()) << "the undo showed no progress window";
            maskDuringTheUndo = w.Text(IDC_FILE_MASK).str();
            listDuringTheUndo = MainWindowFixture::FileList(w);
        });
        w.ChooseSystemCommand(IDM_UNDO);
        EXPECT_EQ(fx.Names(slow.Backing()), names);
        ASSERT_TRUE(listDuringTheUndo);
        EXPECT_EQ(*maskDuringTheUndo, "  ");
        EXPECT_EQ(*listDuringTheUndo, before);
        // The undo refilled the list for the mask as it stood, and the box's own handler comes after it.
        EXPECT_EQ(w.Text(IDC_FILE_MASK).str(), "  ");
        EXPECT_EQ(MainWindowFixture::FileList(w), Strings{});
        ui::ProcessPendingEvents();
        EXPECT_EQ(w.Text(IDC_FILE_MASK).str(), "*.*");
        EXPECT_EQ(MainWindowFixture::FileList(w), names);
    });
}

// Alt held as the batch starts and let go while it runs: the key goes up in a window that takes no input
// meanwhile, and the access keys' underlines must still go with it. Escape, as a keyboard sends it, stops it.
TEST_F(LongBatch, AltLetGoDuringTheBatchTakesTheUnderlinesAway) {
    const res::DialogTemplate* main = res::FindTemplate(res::IDD_MAIN);
    ASSERT_TRUE(main);
    const auto goUp = std::find_if(main->controls.begin(), main->controls.end(),
                                   [](const res::ControlTemplate& c) { return c.id == IDC_GO_UP; });
    ASSERT_NE(goUp, main->controls.end());
    const auto index = static_cast<std::size_t>(goUp - main->controls.begin());
    // The Go Up button as drawn: neither the batch nor the refill changes it, only an underline would.
    const auto button = [&](const DialogHandle& w) {
        const testing::Image whole = w.Grab();
        const ui::PixelRect place = w.Geometry(index);
        std::vector<std::uint32_t> pixels;
        for (int y = place.y; y < place.y + place.height; ++y) {
            for (int x = place.x; x < place.x + place.width; ++x) {
                pixels.push_back(whole.At(x, y));
            }
        }
        return pixels;
    };
    bool cancelled = false;
    fx.Driver().ExpectMessageBox(MB_OKCANCEL, IDOK, kRemoveNumbersQuestion);
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        w.Click(IDC_SELECT_ALL);
        const auto rest = button(w);
        w.HoldAlt(true);
        ASSERT_NE(button(w), rest) << "Go Up shows no underline while Alt is held";
        std::optional<std::size_t> letGoAt;
        fx.Driver().When([] { return filesDone().has_value(); }, [&] {
            w.HoldAlt(false);
            letGoAt = filesDone();
        });
        // Escape once the batch has gone on a while after Alt went up.
        fx.Driver().When([&] { return letGoAt && doneAtLeast(*letGoAt + 50); }, [&] {
            cancelled = testing::DialogDriver::CancelProgress(testing::DialogDriver::ProgressStop::PressEscape);
        });
        w.Click(IDC_REMOVE_NUMBERS);
        ASSERT_TRUE(cancelled) << "no progress window was shown";
        EXPECT_LT(expectEachFileOnceRenamedOrNot(), names.size()) << "Escape did not stop the batch";
        ui::ProcessPendingEvents();
        EXPECT_EQ(button(w), rest) << "the underlines stayed after Alt went up";
    });
}

// The progress window's close box is its Cancel: the batch stops after the file it is renaming, and the
// window stays until the batch has stopped, as after a click on Cancel.
TEST_F(LongBatch, TheProgressWindowsCloseBoxStopsTheBatchAsCancelDoes) {
    bool closed = false;
    bool stayedUntilTheBatchStopped = false;
    fx.Driver().ExpectMessageBox(MB_OKCANCEL, IDOK, kRemoveNumbersQuestion);
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        w.Click(IDC_SELECT_ALL);
        fx.Driver().OnProgressShown([&] {
            closed = testing::DialogDriver::CancelProgress(testing::DialogDriver::ProgressStop::CloseBox);
            stayedUntilTheBatchStopped = testing::DialogDriver::ProgressText().has_value();
        });
        w.Click(IDC_REMOVE_NUMBERS);
        ASSERT_TRUE(closed) << "no progress window was shown";
        EXPECT_TRUE(stayedUntilTheBatchStopped) << "the window went before the batch had stopped";
        EXPECT_FALSE(testing::DialogDriver::ProgressText()); // closed with the batch
        const std::size_t renamed = expectEachFileOnceRenamedOrNot();
        EXPECT_GT(renamed, 0u);
        EXPECT_LT(renamed, names.size()) << "the close box did not stop the batch";
        EXPECT_EQ(MainWindowFixture::FileList(w).size(), names.size()); // refilled, as after Cancel

        w.Focus(IDC_FILE_LIST);
        w.PressLetter('Z', Modifier::Ctrl);
        EXPECT_EQ(fx.Names(slow.Backing()), names);
    });
}

// The time a failure prompt waits on the person is no time the batch ran: the two files left after it are
// renamed without a progress window flashing up (which, gone again at once, left no window with the keys).
TEST(ABatchAfterASlowAnswer, BringsUpNoProgressWindowForTheFewFilesLeft) {
    MainWindowFixture fx;
    for (const char* name : {"a.txt", "a1.txt", "b2.txt", "c3.txt"}) {
        fx.Touch(fx.DriveC(), name);
    }
    fx.Driver().UseMessageBoxWindows();
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        w.Click(IDC_SELECT_ALL);
        fx.Driver().OnModal(ui::IDD_MESSAGE_BOX, [](DialogHandle& box) { box.Click(IDOK); });
        fx.Driver().OnModal(ui::IDD_MESSAGE_BOX, [](DialogHandle& box) {
            std::this_thread::sleep_for(std::chrono::milliseconds(800)); // the person reads the prompt
            box.Click(IDYES);
        });
        w.Click(IDC_REMOVE_NUMBERS);
    });
    EXPECT_EQ(fx.Names(fx.DriveC()), (Strings{"a.txt", "a1.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(fx.Driver().ProgressWindowsShown(), 0);
}

// A batch that runs to its end, and its undo, twice: fewer files, still some seconds each.
class LongBatchWithAFailure : public LongBatch {
  protected:
    LongBatchWithAFailure() {
        names = numberedNames(500);
        // Two files that meet at one name some 300 files in, well after the progress window came up.
        names.push_back("am1.mp3");
        names.push_back("am2.mp3");
        std::sort(names.begin(), names.end());
    }
};

TEST_F(LongBatchWithAFailure, TheFailurePromptComesAsBeforeAndYesGoesOnNoStops) {
    const auto second = std::find(names.begin(), names.end(), "am2.mp3");
    const auto before = static_cast<std::size_t>(second - names.begin());
    ASSERT_GT(before, 250u);
    ASSERT_LT(before, names.size() - 100);
    fx.Driver().UseMessageBoxWindows();
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        std::optional<std::string> shownAtThePrompt;
        fx.Run([&](DialogHandle& w, CMainDlg&) {
            fx.Driver().OnModal(ui::IDD_MESSAGE_BOX, [&](DialogHandle& box) {
                EXPECT_EQ(box.Text(ui::IDC_MESSAGE_TEXT), kRemoveNumbersQuestion);
                box.Click(IDOK);
            });
            fx.Driver().OnModal(ui::IDD_MESSAGE_BOX, [&](DialogHandle& box) {
                EXPECT_EQ(box.Text(ui::IDC_MESSAGE_TEXT), kRenameErrorPrompt);
                shownAtThePrompt = testing::DialogDriver::ProgressText();
                box.Click(answer);
            });
            w.Click(IDC_SELECT_ALL);
            w.Click(IDC_REMOVE_NUMBERS);
            EXPECT_FALSE(testing::DialogDriver::ProgressText());
            // Yes: every file but the second of the pair; No: those before it, and none after.
            const std::size_t renamed = expectEachFileOnceRenamedOrNot();
            EXPECT_EQ(renamed, answer == IDYES ? names.size() - 1 : before);
            if (answer == IDNO) {
                const Strings now = fx.Names(slow.Backing());
                EXPECT_TRUE(std::includes(now.begin(), now.end(), second, names.end()));
            }
            w.Focus(IDC_FILE_LIST);
            w.PressLetter('Z', Modifier::Ctrl);
            EXPECT_EQ(fx.Names(slow.Backing()), names);
        });
        // The prompt came over the progress window, which said how far the batch was.
        ASSERT_TRUE(shownAtThePrompt);
        EXPECT_TRUE(shownAtThePrompt->starts_with("Renaming ")) << *shownAtThePrompt;
    }
}

} // namespace
} // namespace corvane
