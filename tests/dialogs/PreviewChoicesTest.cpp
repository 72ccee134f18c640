// The two check boxes under the preview's summary line, driven as a person drives them: unchecked at opening,
// enabled only where they change a foreseen failure, the preview showing the outcome with them as set, and the
// batch then doing on disk what the preview showed.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "dialogs/CAddTextDlg.h"
#include "dialogs/COptionDlg.h"
#include "tests/dialogs/DialogScript.h"

namespace corvane {
namespace {

using namespace testing;
using D = CAddTextDlg;

// Adding "x" in front: a.txt asks for xa.txt, which xa.txt leaves for xxa.txt, which xxa.txt leaves for a free
// name; b.txt asks for xb.txt, which a file outside the selection holds.
const Strings kSelected{"a.txt", "b.txt", "xa.txt", "xxa.txt"};

TEST(PreviewChoices, EachBoxChangesThePreviewAndTheBatchAlike) {
    struct {
        const char* name;
        std::vector<int> ticks;
        bool skipEnabled; ///< after the ticks; making way stays enabled throughout
        std::string summary;
        Strings newNames;
        int prompts;
        Strings renamed; ///< of the selection, in its order
    } const cases[] = {
        {"neither",
         {},
         true,
         "1 will change, 0 unchanged, 3 will fail.",
         {"\xE2\x9C\x97 a.txt", "\xE2\x9C\x97 b.txt", "\xE2\x9C\x97 xa.txt", "xxxa.txt"},
         3,
         {"xxa.txt"}},
        {"making way",
         {0},
         true,
         "3 will change, 0 unchanged, 1 will fail.",
         {"xa.txt", "\xE2\x9C\x97 b.txt", "xxa.txt", "xxxa.txt"},
         1,
         {"a.txt", "xa.txt", "xxa.txt"}},
        {"skipping",
         {1},
         true,
         "1 will change, 0 unchanged, 3 will be skipped without asking.",
         {"a.txt", "b.txt", "xa.txt", "xxxa.txt"},
         0,
         {"xxa.txt"}},
        {"both",
         {0, 1},
         true,
         "3 will change, 0 unchanged, 1 will be skipped without asking.",
         {"xa.txt", "b.txt", "xxa.txt", "xxxa.txt"},
         0,
         {"a.txt", "xa.txt", "xxa.txt"}},
    };
    // Also with the forecast on a thread of its own, as for a long selection: the rows and summary wait for it.
    for (const bool aside : {false, true}) {
        COptionDlg::ForeseeAsideForTesting(aside);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (aside ? ", foreseen aside" : ""));
            TempDir dir;
            MakeFiles(dir, kSelected);
            dir.Touch("xb.txt");
            DialogDriver driver;
            for (int i = 0; i < c.prompts; ++i) {
                driver.ExpectMessageBox(MB_YESNO, IDYES, kRenameErrorPrompt);
            }
            const int result = RunOnSelection<D>(driver, kSelected, [&](DialogHandle& w) {
                EXPECT_EQ(w.PreviewChoiceText(0), kMakeWayChoice);
                EXPECT_EQ(w.PreviewChoiceText(1), kSkipChoice);
                EXPECT_FALSE(w.PreviewChoiceChecked(0));
                EXPECT_FALSE(w.PreviewChoiceChecked(1));
                // Nothing to foresee yet: neither box has a failure to change.
                EXPECT_FALSE(w.PreviewChoiceEnabled(0));
                EXPECT_FALSE(w.PreviewChoiceEnabled(1));
                w.Type(D::IDC_TEXT_TO_ADD, "x");
                EXPECT_TRUE(w.PreviewChoiceEnabled(0));
                EXPECT_TRUE(w.PreviewChoiceEnabled(1));
                for (const int tick : c.ticks) {
                    w.ClickPreviewChoice(tick);
                    EXPECT_TRUE(w.PreviewChoiceChecked(tick));
                }
                EXPECT_TRUE(w.PreviewChoiceEnabled(0));
                EXPECT_EQ(w.PreviewChoiceEnabled(1), c.skipEnabled);
                EXPECT_EQ(w.PreviewSummary().substr(0, c.summary.size()), c.summary);
                Strings newNames;
                for (const PreviewRowText& row : w.PreviewRows()) {
                    newNames.push_back(row.newName);
                }
                EXPECT_EQ(newNames, c.newNames);
                w.Click(D::IDC_ADD);
            });
            EXPECT_EQ(result, 0);
            FolderContents expected = Unrenamed({"xb.txt"});
            for (const std::string& name : kSelected) {
                const bool renamed = std::find(c.renamed.begin(), c.renamed.end(), name) != c.renamed.end();
                expected[renamed ? "x" + name : name] = name;
            }
            EXPECT_EQ(Contents(dir), expected);
        }
    }
    COptionDlg::ForeseeAsideForTesting(false);
}

// Failures that go and come back as the person types: the boxes follow them each time, and making way then
// still weighs every request of the batch now foreseen.
TEST(PreviewChoices, TheBoxesFollowFailuresThatGoAndComeBack) {
    TempDir dir;
    MakeFiles(dir, kSelected);
    dir.Touch("xb.txt");
    DialogDriver driver;
    RunOnSelection<D>(driver, kSelected, [&](DialogHandle& w) {
        for (const char* text : {"x", "", "xy", "x"}) {
            SCOPED_TRACE(text);
            w.ClearText(D::IDC_TEXT_TO_ADD);
            w.Type(D::IDC_TEXT_TO_ADD, text);
            const bool fails = std::string(text) == "x";
            EXPECT_EQ(w.PreviewChoiceEnabled(0), fails);
            EXPECT_EQ(w.PreviewChoiceEnabled(1), fails);
        }
        w.ClickPreviewChoice(0);
        const std::string summary = "3 will change, 0 unchanged, 1 will fail.";
        EXPECT_EQ(w.PreviewSummary().substr(0, summary.size()), summary);
        w.Click(IDCANCEL);
    });
    EXPECT_EQ(Contents(dir), Unrenamed({"a.txt", "b.txt", "xa.txt", "xb.txt", "xxa.txt"}));
}

TEST(PreviewChoices, MakingWayIsNotOfferedForAFailureItCannotChange) {
    TempDir dir;
    MakeFiles(dir, {"b.txt"});
    dir.Touch("xb.txt");
    DialogDriver driver;
    RunOnSelection<D>(driver, {"b.txt"}, [&](DialogHandle& w) {
        w.Type(D::IDC_TEXT_TO_ADD, "x");
        EXPECT_FALSE(w.PreviewChoiceEnabled(0));
        EXPECT_TRUE(w.PreviewChoiceEnabled(1));
        w.Click(IDCANCEL);
    });
    EXPECT_EQ(Contents(dir), Unrenamed({"b.txt", "xb.txt"}));
}

} // namespace
} // namespace corvane
