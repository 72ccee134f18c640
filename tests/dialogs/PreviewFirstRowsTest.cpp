// A keystroke in a dialog over a long selection: the rows on show are painted, right, before the rest of the
// batch is foreseen, a chain and clashes among them included; the summary line follows with the whole batch.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "dialogs/CAddTextDlg.h"
#include "platform/ui/testing/PreviewPaints.h"
#include "tests/dialogs/DialogScript.h"

namespace corvane {
namespace {

using namespace testing;

TEST(PreviewFirstRows, ArePaintedRightBeforeTheRestIsForeseen) {
    const Strings first = {"ax.txt", "x.txt", "y.txt", "z.txt", "q.txt", "az.txt"};
    Strings selection = first;
    for (int i = 0; i < 2000; ++i) {
        selection.push_back("f" + std::to_string(10000 + i) + ".txt");
    }
    TempDir dir;
    MakeFiles(dir, selection);
    MakeFiles(dir, {"ay.txt"});
    const std::vector<PreviewRowText> expected = {
        {"ax.txt", "aax.txt"},
        {"x.txt", "ax.txt"}, // a chain: the name the row before gave up
        {"y.txt", "\xE2\x9C\x97 y.txt", "\"ay.txt\" is taken by a file not selected"},
        {"z.txt", "\xE2\x9C\x97 z.txt", "\"az.txt\" is taken by a selected file"}, // renamed only later
        {"q.txt", "aq.txt"},
        {"az.txt", "aaz.txt"},
        {"f10000.txt", "af10000.txt"},
    };
    DialogDriver driver;
    RunOnSelection<CAddTextDlg>(driver, selection, [&](DialogHandle& w) {
        w.PreviewSummary();
        PreviewPaints paints;
        paints.Restart();
        w.Type(CAddTextDlg::IDC_TEXT_TO_ADD, "a");
        EXPECT_GE(paints.Wait().summary, 0);
        const PreviewPaints::EarlyPaint& early = paints.FirstRowsPaint();
        ASSERT_TRUE(early.painted) << "the rows were painted only with the whole batch";
        EXPECT_EQ(early.summary, "") << "a summary shown before the batch was foreseen whole";
        ASSERT_GE(early.rows.size(), expected.size());
        EXPECT_EQ(std::vector<PreviewRowText>(early.rows.begin(), early.rows.begin() + 7), expected);
        // Every row painted early stands as the whole batch foresees it.
        const std::vector<PreviewRowText> whole = w.PreviewRows();
        EXPECT_EQ(early.rows, std::vector<PreviewRowText>(whole.begin(), whole.begin() + early.rows.size()));
        EXPECT_EQ(w.PreviewSummary(), "2004 will change, 0 unchanged, 2 will fail. At each \xE2\x9C\x97 the batch "
                                      "stops to ask \"Attempt to Rename the Rest of the Files?\"");
        w.PressEscape();
    });
}

// Keys typed faster than the rest is foreseen, and the button pressed at once: each key stops the forecast of
// the one before, and the batch waits for the forecast of what the box holds when it is pressed.
TEST(PreviewFirstRows, TheButtonRunsWhatWasTypedWhileTheRestWasForeseen) {
    Strings selection;
    for (int i = 0; i < 3000; ++i) {
        selection.push_back("f" + std::to_string(10000 + i) + ".txt");
    }
    TempDir dir;
    MakeFiles(dir, selection);
    DialogDriver driver;
    std::string summary;
    RunOnSelection<CAddTextDlg>(driver, selection, [&](DialogHandle& w) {
        w.PreviewSummary();
        for (const char* key : {"a", "b", "c"}) {
            w.Type(CAddTextDlg::IDC_TEXT_TO_ADD, key);
        }
        EXPECT_EQ(w.PreviewSummary(), "3000 will change, 0 unchanged, 0 will fail.");
        EXPECT_EQ(w.PreviewRows().front(), (PreviewRowText{"f10000.txt", "abcf10000.txt"}));
        w.Type(CAddTextDlg::IDC_TEXT_TO_ADD, "d");
        w.Click(CAddTextDlg::IDC_ADD);
    });
    FolderContents expected;
    for (const std::string& name : selection) {
        expected["abcd" + name] = name;
    }
    EXPECT_EQ(Contents(dir), expected);
}

} // namespace
} // namespace corvane
