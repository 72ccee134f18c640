#include "dialogs/CReplaceDlg.h"

#include <gtest/gtest.h>

#include "tests/dialogs/DialogScript.h"

namespace corvane {
namespace {

using namespace testing;
using D = CReplaceDlg;

constexpr int kSearch = D::IDC_EDIT_REPLACE;
constexpr int kWith = D::IDC_EDIT_WITH;
constexpr int kChange = D::IDC_CHANGE;

constexpr int kWatched[] = {kSearch, kWith, kChange, IDCANCEL};

struct Probe : D {
    using D::GetMessageMap;
    using D::m_editReplace;
    using D::m_editWith;
};

TEST(ReplaceDialog, MessageMapAndBindingsAreTheDialogsOwn) {
    Probe dlg;
    EXPECT_EQ(EntriesOf(dlg.GetMessageMap()), (MapEntries{{BN_CLICKED, 1064}, {EN_CHANGE, 1076}}));
    DialogDriver driver;
    CheckBindings(driver, dlg, {{1077, &dlg.m_editWith}, {1076, &dlg.m_editReplace}});
}

TEST(ReplaceDialog, OpensWithTheFocusInTheSearchBoxAndChangeDisabled) {
    TempDir dir;
    MakeFiles(dir, {"a-b.txt"});
    DialogDriver driver;
    EXPECT_EQ(RunOnSelection<D>(driver, {"a-b.txt"},
                                [](DialogHandle& w) {
                                    EXPECT_EQ(w.Caption().str(), "Replace");
                                    EXPECT_EQ(w.FocusedId(), kSearch);
                                    EXPECT_EQ(IdsWhere(kWatched, [&](int id) { return w.IsEnabled(id); }),
                                              (std::vector<int>{kSearch, kWith, IDCANCEL}));
                                    EXPECT_EQ(w.Text(kSearch).str(), "");
                                    EXPECT_EQ(w.Text(kWith).str(), "");
                                    w.Click(IDCANCEL);
                                }),
              IDCANCEL);
    EXPECT_EQ(Contents(dir), Unrenamed({"a-b.txt"}));
}

TEST(ReplaceDialog, ChangeIsEnabledExactlyWhileTheSearchBoxHoldsText) {
    const std::vector<int> open = {kSearch, kWith, IDCANCEL};
    const std::vector<int> ready = {kSearch, kWith, kChange, IDCANCEL};
    const RuleCase rows[] = {
        {"one character enables Change", {Type(kSearch, "-")}, ready, {}},
        {"deleting it disables Change again", {Type(kSearch, "-"), Backspace(kSearch)}, open, {}},
        {"a blank counts as a character", {Type(kSearch, " ")}, ready, {}},
        {"deleting one of two characters keeps it enabled", {Type(kSearch, "ab"), Backspace(kSearch)}, ready, {}},
        {"clearing the box in one go disables it", {Type(kSearch, "ab"), Clear(kSearch)}, open, {}},
        {"text in the With box alone does not enable it", {Type(kWith, "x")}, open, {}},
        {"emptying the With box leaves it enabled",
         {Type(kSearch, "a"), Type(kWith, "b"), Backspace(kWith)},
         ready,
         {}},
    };
    CheckRules<D>(rows, kWatched, {});
}

TEST(ReplaceDialog, ChangeReplacesInTheSelectedBaseNamesWithWhatTheBoxesHold) {
    const BatchCase rows[] = {
        {"every occurrence in the base, the extension kept",
         {"photo-001.jpg", "x-y-z.txt", "plain.txt"},
         {},
         {Type(kSearch, "-"), Type(kWith, "_"), Click(kChange)},
         {},
         {{"photo_001.jpg", "photo-001.jpg"}, {"x_y_z.txt", "x-y-z.txt"}, {"plain.txt", "plain.txt"}}},
        {"an empty replacement removes every occurrence",
         {"my-file.txt", "x-y-z.txt"},
         {},
         {Type(kSearch, "-"), Click(kChange)},
         {},
         {{"myfile.txt", "my-file.txt"}, {"xyz.txt", "x-y-z.txt"}}},
        {"replacing the whole base by nothing leaves the extension",
         {"abc.txt"},
         {},
         {Type(kSearch, "abc"), Click(kChange)},
         {},
         {{".txt", "abc.txt"}}},
        {"inserted text is never searched again",
         {"a-b.txt"},
         {},
         {Type(kSearch, "-"), Type(kWith, "--"), Click(kChange)},
         {},
         {{"a--b.txt", "a-b.txt"}}},
        {"overlapping occurrences are taken from the left",
         {"aaa.txt"},
         {},
         {Type(kSearch, "aa"), Type(kWith, "b"), Click(kChange)},
         {},
         {{"ba.txt", "aaa.txt"}}},
        {"the extension is never searched",
         {"test.test", "a.b.c"},
         {},
         {Type(kSearch, "test"), Type(kWith, "exam"), Click(kChange)},
         {},
         {{"exam.test", "test.test"}, {"a.b.c", "a.b.c"}}},
        {"a dot in the base is replaced, the last one is not",
         {"a.b.c"},
         {},
         {Type(kSearch, "."), Type(kWith, "_"), Click(kChange)},
         {},
         {{"a_b.c", "a.b.c"}}},
        {"the search is case-sensitive",
         {"Test.txt", "test.txt"},
         {},
         {Type(kSearch, "test"), Type(kWith, "exam"), Click(kChange)},
         {},
         {{"Test.txt", "Test.txt"}, {"exam.txt", "test.txt"}}},
        {"both texts are used as typed, blanks included",
         {"my file.txt"},
         {},
         {Type(kSearch, " "), Type(kWith, " - "), Click(kChange)},
         {},
         {{"my - file.txt", "my file.txt"}}},
        // '*' is an ordinary name character here; a replacement holding the search text twice still ends.
        {"a star in both texts is replaced once per occurrence",
         {"a*b*c.txt"},
         {},
         {Type(kSearch, "*"), Type(kWith, "**"), Click(kChange)},
         {},
         {{"a**b**c.txt", "a*b*c.txt"}}},
        {"no selected file holds the text: nothing renamed, no message, still 0",
         {"a.txt", "b.txt"},
         {},
         {Type(kSearch, "zz"), Click(kChange)},
         {},
         {{"a.txt", "a.txt"}, {"b.txt", "b.txt"}}},
        // A file that vanished after the capture shows which names got a rename request: the one holding the
        // search text asks, the one without it is skipped without a word.
        {"equal texts still request the rename of every file that holds the search text",
         {"b-2.txt"},
         {"gone-1.txt", "gone.txt", "b-2.txt"},
         {Type(kSearch, "-"), Type(kWith, "-"), Click(kChange)},
         {IDYES},
         {{"b-2.txt", "b-2.txt"}}},
        {"a taken name prompts and Yes goes on with the rest",
         {"a-1.txt", "a_1.txt", "b-1.txt"},
         {"a-1.txt", "b-1.txt"},
         {Type(kSearch, "-"), Type(kWith, "_"), Click(kChange)},
         {IDYES},
         {{"a-1.txt", "a-1.txt"}, {"a_1.txt", "a_1.txt"}, {"b_1.txt", "b-1.txt"}}},
        {"No stops the walk and the dialog still ends with 0",
         {"a-1.txt", "a_1.txt", "b-1.txt"},
         {"a-1.txt", "b-1.txt"},
         {Type(kSearch, "-"), Type(kWith, "_"), Click(kChange)},
         {IDNO},
         {{"a-1.txt", "a-1.txt"}, {"a_1.txt", "a_1.txt"}, {"b-1.txt", "b-1.txt"}}},
    };
    CheckBatches<D>(rows);
}

} // namespace
} // namespace corvane
