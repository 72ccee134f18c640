// The confirmation of Remove All Numbers shows what the batch will do under its text; its text, buttons
// and answer stay what they were, and the prompts of the batch itself show no preview.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/CMainDlg.h"
#include "dialogs/COptionDlg.h"
#include "platform/ui/Toolkit.h"
#include "tests/app/MainWindowFixture.h"

namespace corvane {
namespace {

using testing::DialogHandle;
using testing::MainWindowFixture;
using Strings = std::vector<std::string>;
using Rows = std::vector<testing::PreviewRowText>;

// Runs Remove All Numbers through the real main window on files in a temporary folder, then holds
// the preview in its question against what the batch does on disk. Each pass creates files,
// selects rows by clicks, queues a handler for each box it expects, and only then clicks the
// button, because the boxes open and are answered inside that click. Handlers for the same kind of
// box are used up in the order they were queued, so the question's handler comes first. A new
// fixture per pass keeps one pass's renames out of the next.
TEST(RemoveNumbersPreview, TheQuestionShowsEachNewNameAndTheFailuresToCome) {
    for (const int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer == IDOK ? "OK" : "Cancel");
        MainWindowFixture fx;
        for (const char* name : {"Song 1.txt", "Song 2.txt", "Tune 3.txt", "notes.txt", "Take 4.mp3"}) {
            fx.Touch(fx.DriveC(), name);
        }
        // Take.mp3 exists on disk but stays out of the selection. Take 4.mp3 therefore meets a
        // file outside the batch, whereas Song 2.txt meets the name that Song 1.txt takes within
        // it.
        fx.Touch(fx.DriveC(), "Take.mp3");
        // Keyed by the old name; each row holds the old name, the new name and the reason for a
        // failure. A rename that will fail shows the mark and the old name, since the file keeps
        // it.
        const std::map<std::string, testing::PreviewRowText> foreseen{
            {"Song 1.txt", {"Song 1.txt", "Song.txt", ""}},
            {"Song 2.txt", {"Song 2.txt", "\xE2\x9C\x97 Song 2.txt", "\"Song.txt\" is taken by a selected file"}},
            {"Tune 3.txt", {"Tune 3.txt", "Tune.txt", ""}},
            {"notes.txt", {"notes.txt", "notes.txt", ""}},
            {"Take 4.mp3", {"Take 4.mp3", "\xE2\x9C\x97 Take 4.mp3", "\"Take.mp3\" is taken by a file not selected"}},
        };
        fx.Driver().UseMessageBoxWindows();
        Strings listed;
        fx.Run([&](DialogHandle& w, CMainDlg& dlg) {
            // Every file but Take.mp3, whose name Take 4.mp3 cannot then take.
            const Strings all = MainWindowFixture::FileList(w);
            for (std::size_t i = 0; i < all.size(); ++i) {
                if (all[i] != "Take.mp3") {
                    // The first click has no modifier and starts the selection; later ones hold
                    // Ctrl so that they add to it. The test for an empty list must come before the
                    // push_back below.
                    w.ClickListItem(IDC_FILE_LIST, static_cast<int>(i),
                                    listed.empty() ? testing::Modifier::None : testing::Modifier::Ctrl);
                    listed.push_back(all[i]);
                }
            }
            fx.Driver().OnModal(ui::IDD_MESSAGE_BOX, [&](DialogHandle& box) {
                EXPECT_EQ(box.Text(ui::IDC_MESSAGE_TEXT).str(), kRemoveNumbersQuestion);
                EXPECT_TRUE(box.Has(IDOK) && box.Has(IDCANCEL));
                Rows expected;
                // The expected rows follow the order of the list window, not that of the map,
                // which goes by bytes and would put notes.txt last because capitals sort before
                // small letters.
                for (const std::string& name : listed) {
                    if (foreseen.contains(name)) {
                        expected.push_back(foreseen.at(name));
                    }
                }
                EXPECT_EQ(box.PreviewRows(), expected);
                // Song 1 and Tune 3 change, notes.txt has no number to lose, and Song 2 and Take 4
                // run into taken names: 2, 1 and 2 of the five selected files.
                EXPECT_EQ(box.PreviewSummary(),
                          "2 will change, 1 unchanged, 2 will fail. At each \xE2\x9C\x97 the batch "
                          "stops to ask \"Attempt to Rename the Rest of the Files?\"");
                if (answer == IDCANCEL) {
                    // Resized, the text stays, the buttons keep to the bottom edge and the middle, and the
                    // preview takes the rest.
                    const ui::PixelRect opened = box.ClientRect();
                    // Geometry counts the box's controls in order: 0 the text, 1 OK, 2 Cancel.
                    // They are read before ResizeTo, which would otherwise leave nothing to
                    // compare with.
                    const ui::PixelRect text = box.Geometry(0);
                    const ui::PixelRect ok = box.Geometry(1);
                    const ui::PixelRect cancel = box.Geometry(2);
                    const ui::PixelRect pane = box.PreviewGeometry();
                    // The lower size limit is the size the box opens with, so the layout is tried
                    // by growing it.
                    EXPECT_EQ(box.SizeLimits().first, opened);
                    box.ResizeTo(opened.width + 200, opened.height + 100);
                    EXPECT_EQ(box.Geometry(0), text);
                    // The buttons stay centred as a pair, so 200 more pixels of width move each by
                    // half, 100; the 100 more of height move them down in full.
                    EXPECT_EQ(box.Geometry(1), (ui::PixelRect{ok.x + 100, ok.y + 100, ok.width, ok.height}));
                    EXPECT_EQ(box.Geometry(2),
                              (ui::PixelRect{cancel.x + 100, cancel.y + 100, cancel.width, cancel.height}));
                    EXPECT_EQ(box.PreviewGeometry(),
                              (ui::PixelRect{pane.x, pane.y, pane.width + 200, pane.height + 100}));
                }
                box.Click(answer);
            });
            if (answer == IDOK) {
                // One prompt each for Song 2.txt and Take 4.mp3. Yes goes on with the batch, which
                // is why Tune 3.txt, later in the list, still gets its new name.
                for (int i = 0; i < 2; ++i) {
                    fx.Driver().OnModal(ui::IDD_MESSAGE_BOX, [](DialogHandle& box) {
                        EXPECT_FALSE(box.HasPreview()) << "the prompt of a failed rename shows no preview";
                        box.Click(IDYES);
                    });
                }
            }
            w.Click(IDC_REMOVE_NUMBERS);
            if (answer == IDCANCEL) {
                EXPECT_TRUE(dlg.SelectedFiles().IsEmpty()) << "nothing captured";
            }
        });
        // Written in byte order: a space (0x20) sorts before a dot (0x2E), so "Song 2.txt"
        // precedes "Song.txt", and notes.txt comes after the capitals. After OK the two failed
        // files keep their old names.
        const Strings after =
            answer == IDOK ? Strings{"Song 2.txt", "Song.txt", "Take 4.mp3", "Take.mp3", "Tune.txt", "notes.txt"}
                           : Strings{"Song 1.txt", "Song 2.txt", "Take 4.mp3", "Take.mp3", "Tune 3.txt", "notes.txt"};
        EXPECT_EQ(fx.Names(fx.DriveC()), after);
    }
}

// Removing numbers never frees a name for another file of the batch (every new name is one the rule leaves
// alone), so making way has nothing to change; skipping leaves the foreseen failures alone without a prompt,
// and the main window then says how many it skipped.
TEST(RemoveNumbersPreview, TheQuestionsCheckBoxesChangeThePreviewAndTheBatchAlike) {
    const std::string kMark = "\xE2\x9C\x97 ";
    struct {
        const char* name;
        bool skip;
        // Only the beginning of the summary. The check below cuts the shown text to this length,
        // so the rest of the question in the asking case need not be repeated.
        std::string summary;
        // In list order. A file to be skipped shows its plain old name, without the mark that a
        // failure to be asked about carries.
        Strings newNames;
        int prompts;
    } const cases[] = {
        {"asking",
         false,
         "2 will change, 0 unchanged, 2 will fail. At each \xE2\x9C\x97 the batch stops to ask",
         {"Song.txt", kMark + "Song 2.txt", kMark + "Take 4.mp3", "Tune.txt"},
         2},
        {"skipping",
         true,
         "2 will change, 0 unchanged, 2 will be skipped without asking.",
         {"Song.txt", "Song 2.txt", "Take 4.mp3", "Tune.txt"},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowFixture fx;
        // No file here is without a number except the unselected Take.mp3, so both summaries count
        // 0 unchanged.
        for (const char* name : {"Song 1.txt", "Song 2.txt", "Take 4.mp3", "Take.mp3", "Tune 3.txt"}) {
            fx.Touch(fx.DriveC(), name);
        }
        fx.Driver().UseMessageBoxWindows();
        fx.Run([&](DialogHandle& w, CMainDlg&) {
            const Strings all = MainWindowFixture::FileList(w);
            bool first = true;
            for (std::size_t i = 0; i < all.size(); ++i) {
                if (all[i] != "Take.mp3") {
                    w.ClickListItem(IDC_FILE_LIST, static_cast<int>(i),
                                    first ? testing::Modifier::None : testing::Modifier::Ctrl);
                    first = false;
                }
            }
            fx.Driver().OnModal(ui::IDD_MESSAGE_BOX, [&](DialogHandle& box) {
                EXPECT_EQ(box.Text(ui::IDC_MESSAGE_TEXT).str(), kRemoveNumbersQuestion);
                EXPECT_EQ(box.PreviewChoiceText(0), kMakeWayChoice);
                EXPECT_EQ(box.PreviewChoiceText(1), kSkipChoice);
                EXPECT_FALSE(box.PreviewChoiceChecked(0));
                EXPECT_FALSE(box.PreviewChoiceChecked(1));
                EXPECT_FALSE(box.PreviewChoiceEnabled(0));
                EXPECT_TRUE(box.PreviewChoiceEnabled(1));
                if (c.skip) {
                    // The tick takes effect while the box is open: the summary and rows read below
                    // already follow it, before OK is clicked.
                    box.ClickPreviewChoice(1);
                    EXPECT_TRUE(box.PreviewChoiceChecked(1));
                    EXPECT_FALSE(box.PreviewChoiceEnabled(0));
                }
                EXPECT_EQ(box.PreviewSummary().substr(0, c.summary.size()), c.summary);
                Strings newNames;
                for (const testing::PreviewRowText& row : box.PreviewRows()) {
                    newNames.push_back(row.newName);
                }
                EXPECT_EQ(newNames, c.newNames);
                box.Click(IDOK);
            });
            // Queued behind the question's handler. With skipping the count is 0, and the next box
            // is the main window's message instead.
            for (int i = 0; i < c.prompts; ++i) {
                fx.Driver().OnModal(ui::IDD_MESSAGE_BOX, [](DialogHandle& box) {
                    EXPECT_EQ(box.Text(ui::IDC_MESSAGE_TEXT).str(), kRenameErrorPrompt);
                    box.Click(IDYES);
                });
            }
            if (c.skip) {
                fx.Driver().OnModal(ui::IDD_MESSAGE_BOX, [&](DialogHandle& box) {
                    EXPECT_EQ(box.Text(ui::IDC_MESSAGE_TEXT).str(),
                              "2 files were skipped without asking: their renames were foreseen to fail.");
                    EXPECT_FALSE(box.HasPreview());
                    // The main window is read from inside the message's handler, while the click
                    // on the button has not yet returned; afterwards it would be too late to tell
                    // which came first.
                    EXPECT_EQ(MainWindowFixture::FileList(w),
                              (Strings{"Song 2.txt", "Song.txt", "Take 4.mp3", "Take.mp3", "Tune.txt"}))
                        << "the list is refilled before the message";
                    box.Click(IDOK);
                });
            }
            w.Click(IDC_REMOVE_NUMBERS);
            // The same names in both cases: skipping spares the prompts but changes nothing in
            // what gets renamed.
            EXPECT_EQ(fx.Names(fx.DriveC()), (Strings{"Song 2.txt", "Song.txt", "Take 4.mp3", "Take.mp3", "Tune.txt"}));
            // One undo puts back every rename of the batch.
            w.Focus(IDC_FILE_LIST);
            // The key goes to the control with the focus, hence the move to the list first. This
            // single press must take back both Song.txt and Tune.txt.
            w.PressLetter('Z', testing::Modifier::Ctrl);
        });
        EXPECT_EQ(fx.Names(fx.DriveC()), (Strings{"Song 1.txt", "Song 2.txt", "Take 4.mp3", "Take.mp3", "Tune 3.txt"}));
    }
}

} // namespace
} // namespace corvane
