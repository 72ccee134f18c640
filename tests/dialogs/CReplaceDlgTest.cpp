/*
 * Checks the Replace dialog from the keys typed to the files renamed, first with plain text and
 * then with regular expressions. Tests of a single course of events pass a script to
 * RunOnSelection, while the rules for enabling Change and the renaming itself are tables of steps
 * run by CheckRules and CheckBatches. The files are made with their own old names as content, so
 * comparing a folder shows which file received which name. A script has to close the dialog
 * itself, by a cancel or by a Change that is enabled.
 */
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
constexpr int kPattern = D::IDC_REGULAR_EXPRESSION;
constexpr std::size_t kPatternIndex = 4; ///< the check box's place in the template

// The rule tables compare the enabled ids among these, and their expected lists keep this order.
// The check box is left out, so those tables say nothing about its state.
constexpr int kWatched[] = {kSearch, kWith, kChange, IDCANCEL};

struct Probe : D {
    using D::GetMessageMap;
    using D::m_checkRegularExpression;
    using D::m_editReplace;
    using D::m_editWith;
};

TEST(ReplaceDialog, MessageMapAndBindingsAreTheDialogsOwn) {
    Probe dlg;
    // The ids are written as numbers and not through the constants above, so a constant that
    // changes its value shows up here.
    EXPECT_EQ(EntriesOf(dlg.GetMessageMap()),
              (MapEntries{{BN_CLICKED, 1064}, {EN_CHANGE, 1076}, {EN_CHANGE, 1077}, {BN_CLICKED, 1078}}));
    DialogDriver driver;
    CheckBindings(driver, dlg,
                  {{1077, &dlg.m_editWith}, {1076, &dlg.m_editReplace}, {1078, &dlg.m_checkRegularExpression}});
}

// The check box comes after the two boxes in the Tab order, under them, with a key and a name of its own.
TEST(ReplaceDialog, TheRegularExpressionBoxOpensUncheckedWithAKeyAndAName) {
    TempDir dir;
    MakeFiles(dir, {"a-b.txt"});
    DialogDriver driver;
    RunOnSelection<D>(driver, {"a-b.txt"}, [](DialogHandle& w) {
        EXPECT_FALSE(w.IsChecked(kPattern));
        EXPECT_TRUE(w.IsEnabled(kPattern));
        EXPECT_EQ(w.Text(kPattern).str(), "Regular expression");
        // AccessibleName and AccessKey go by the place in the template, whereas the other calls
        // take the control's id. A control inserted before the check box therefore means a new
        // kPatternIndex.
        EXPECT_EQ(w.AccessibleName(kPatternIndex), "Regular expression");
        const char key = w.AccessKey(kPatternIndex);
        ASSERT_NE(key, 0);
        // The focus is put elsewhere first; otherwise the check after the key press could not tell
        // whether the key had moved it.
        w.Focus(kSearch);
        // One key press has to do two things, check the box and take the focus, and the next two
        // lines test them separately.
        w.PressAlt(key);
        EXPECT_TRUE(w.IsChecked(kPattern)) << "Alt+" << key << " did not check it";
        EXPECT_EQ(w.FocusedId(), kPattern);
        w.Focus(kWith);
        w.PressTab();
        EXPECT_EQ(w.FocusedId(), kPattern) << "Tab from With";
        w.PressEscape();
    });
}

TEST(ReplaceDialog, OpensWithTheFocusInTheSearchBoxAndChangeDisabled) {
    TempDir dir;
    MakeFiles(dir, {"a-b.txt"});
    DialogDriver driver;
    EXPECT_EQ(RunOnSelection<D>(driver, {"a-b.txt"},
                                [](DialogHandle& w) {
                                    EXPECT_EQ(w.Caption().str(), "Replace");
                                    EXPECT_EQ(w.FocusedId(), kSearch);
                                    // Change is the one watched control missing from the list,
                                    // since an empty search box leaves nothing to look for.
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
    // A row holds its title, the steps, and the ids enabled after the last step. What counts is
    // whether the search box is empty, not what it holds: "ab" less one character is "a" and keeps
    // Change enabled, a single blank does as well, and text in the With box has no influence
    // either way.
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

// Checked, Change also waits for a pattern and a replacement that can run; unchecked, the pattern is a text.
TEST(ReplaceDialog, WithARegularExpressionChangeIsEnabledExactlyWhileThePatternIsValid) {
    const std::vector<int> open = {kSearch, kWith, IDCANCEL};
    const std::vector<int> ready = {kSearch, kWith, kChange, IDCANCEL};
    // The state is judged after the last step, so a row may pass through invalid texts on its way.
    // In the mended row "$2" names a group that "(a)" does not have, the backspace leaves "$",
    // which is not valid either, and typing "1" makes "$1", which is. The rows without the check
    // box show that the same characters are plain text there and need only be present.
    const RuleCase rows[] = {
        {"checking it with an empty box keeps Change disabled", {Click(kPattern)}, open, {}},
        {"a valid pattern enables it", {Click(kPattern), Type(kSearch, "(a)")}, ready, {}},
        {"a half-typed pattern disables it", {Click(kPattern), Type(kSearch, "(a")}, open, {}},
        {"unchecking takes the half-typed pattern as a text",
         {Click(kPattern), Type(kSearch, "(a"), Click(kPattern)},
         ready,
         {}},
        {"checking after typing weighs the pattern", {Type(kSearch, "(a"), Click(kPattern)}, open, {}},
        {"closing the parenthesis enables it", {Click(kPattern), Type(kSearch, "(a"), Type(kSearch, ")")}, ready, {}},
        {"a group the pattern lacks disables it", {Click(kPattern), Type(kSearch, "(a)"), Type(kWith, "$2")}, open, {}},
        {"mending the replacement enables it again",
         {Click(kPattern), Type(kSearch, "(a)"), Type(kWith, "$2"), Backspace(kWith), Type(kWith, "1")},
         ready,
         {}},
        {"a group the pattern lacks is only text without the check box",
         {Type(kSearch, "(a)"), Type(kWith, "$2")},
         ready,
         {}},
    };
    CheckRules<D>(rows, kWatched, {});
}

// The preview tells why and where in place of its summary; Change stays disabled, a click on it does nothing,
// and nothing is renamed when the person gives up.
TEST(ReplaceDialog, AnInvalidPatternShowsWhyAndWhereAndRenamesNothing) {
    // The message says which of the two boxes is meant: a problem in the With box ends in "of the
    // replacement", and one in the pattern does not. Replacement characters count from 1, so in
    // "$2$3" the group that does not exist starts at character 3, and in "US$" the lone dollar is
    // character 3 as well.
    struct {
        const char* pattern;
        const char* replacement;
        const char* problem;
    } const cases[] = {
        {"(abc", "", "missing closing parenthesis at character 4"},
        {"a)", "x", "unmatched closing parenthesis at character 1"},
        {"(a)-(b)", "$2$3", "no group 3 in the pattern at character 3 of the replacement"},
        {"a", "US$", "$ must be followed by a group number, {name} or $ at character 3 of the replacement"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        TempDir dir;
        MakeFiles(dir, {"abc.txt", "a-b.txt"});
        DialogDriver driver;
        EXPECT_EQ(RunOnSelection<D>(driver, {"abc.txt", "a-b.txt"},
                                    [&](DialogHandle& w) {
                                        w.Click(kPattern);
                                        w.Type(kSearch, c.pattern);
                                        // For the first case this types nothing and the box stays
                                        // empty, so the message there comes from the pattern
                                        // alone.
                                        w.Type(kWith, c.replacement);
                                        EXPECT_EQ(w.PreviewSummary(), c.problem);
                                        EXPECT_FALSE(w.IsEnabled(kChange));
                                        // While the pattern cannot run, the rows remain and show
                                        // each name unchanged.
                                        EXPECT_EQ(w.PreviewRows(),
                                                  (std::vector<PreviewRowText>{{"abc.txt", "abc.txt", ""}, {"a-b.txt", "a-b.txt", ""}}));
                                        // Whether the dialog is still open has to be asked before
                                        // the cancel below, which would close it in any case.
                                        w.Click(kChange);
                                        EXPECT_TRUE(w.IsOpen()) << "a disabled Change ran";
                                        w.Click(IDCANCEL);
                                    }),
                  IDCANCEL);
        EXPECT_EQ(Contents(dir), Unrenamed({"abc.txt", "a-b.txt"}));
    }
}

// A name on which the pattern costs more than a name may is marked with why and left alone by the batch,
// which renames the others; the rows show what the batch then does.
TEST(ReplaceDialog, APatternTooComplexForANameLeavesThatFileAlone) {
    // The final "b" keeps "(a+)+$" from ever matching, and a backtracking matcher then tries the
    // countless ways of dividing 249 letters between the two nested repeats before it can give up.
    // At 250 characters the name still fits the usual limit of 255 bytes for a file name, so the
    // file can really be made.
    const std::string catastrophic = std::string(249, 'a') + "b";
    const std::vector<std::string> names = {catastrophic, "aaa.txt", "keep.txt"};
    TempDir dir;
    MakeFiles(dir, names);
    DialogDriver driver;
    EXPECT_EQ(
        RunOnSelection<D>(driver, names,
                          [&](DialogHandle& w) {
                              w.Click(kPattern);
                              w.Type(kSearch, "(a+)+$");
                              w.Type(kWith, "x");
                              // Three outcomes side by side: the long name is given up with a
                              // remark, "aaa" matches as a whole and becomes "x", and "keep" has
                              // no match, so it stays without a remark.
                              EXPECT_EQ(w.PreviewRows(),
                                        (std::vector<PreviewRowText>{{catastrophic, catastrophic, "pattern too complex for this name"},
                                                                      {"aaa.txt", "x.txt", ""},
                                                                      {"keep.txt", "keep.txt", ""}}));
                              // The file given up counts among the unchanged and is named again in
                              // the brackets: two unchanged are the long name and keep.txt, and
                              // one of them was left alone. It is not counted as a failure.
                              EXPECT_EQ(w.PreviewSummary(), "1 will change, 2 unchanged (1 left alone), 0 will fail.");
                              // Change is enabled here, because the pattern itself is valid and
                              // only one name is too costly for it.
                              w.Click(kChange);
                          }),
        0);
    EXPECT_EQ(Contents(dir),
              (FolderContents{{catastrophic, catastrophic}, {"x.txt", "aaa.txt"}, {"keep.txt", "keep.txt"}}));
}

TEST(ReplaceDialog, ChangeReplacesInTheSelectedBaseNamesWithWhatTheBoxesHold) {
    // A row gives the files made, the selection where it differs from them, the steps, the answers
    // to message boxes and the folder afterwards, as new name and old name. The search goes on
    // behind the inserted text: in "aaa" the first "aa" becomes "b", and the single "a" left over
    // gives "ba". The base ends at the last dot, so "a.b.c" has the base "a.b" and only its first
    // dot can be replaced.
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

TEST(ReplaceDialog, WithARegularExpressionChangeReplacesEveryMatchThroughItsGroups) {
    // The pattern sees the base alone, so "$" matches just before the extension. In the second row
    // "\s*\d+" takes " 1" and " 22" with their blanks, giving "a# b#". In the third, "$$" yields
    // one dollar and "${y}" the digits 2020. The slash row asks for "/b.txt", which cannot be a
    // file name, hence the prompt; "c-d" has no match and needs none. In the last row the dot is
    // text again, so "axb" stays as it is.
    const BatchCase rows[] = {
        {"groups reorder the parts of the base, the extension kept",
         {"Artist - Title.mp3", "Other.mp3"},
         {},
         {Click(kPattern), Type(kSearch, "^(.+) - (.+)$"), Type(kWith, "$2 ($1)"), Click(kChange)},
         {},
         {{"Title (Artist).mp3", "Artist - Title.mp3"}, {"Other.mp3", "Other.mp3"}}},
        {"digits and blanks as classes, every match",
         {"a 1 b 22.txt"},
         {},
         {Click(kPattern), Type(kSearch, "\\s*\\d+"), Type(kWith, "#"), Click(kChange)},
         {},
         {{"a# b#.txt", "a 1 b 22.txt"}}},
        {"(?i), a named group and a dollar",
         {"IMG_2020.jpg"},
         {},
         {Click(kPattern), Type(kSearch, "(?i)img_(?<y>\\d+)"), Type(kWith, "$$${y}"), Click(kChange)},
         {},
         {{"$2020.jpg", "IMG_2020.jpg"}}},
        {"a name that no file may bear prompts and Yes goes on",
         {"a-b.txt", "c-d.txt"},
         {},
         {Click(kPattern), Type(kSearch, "^a-"), Type(kWith, "/"), Click(kChange)},
         {IDYES},
         {{"a-b.txt", "a-b.txt"}, {"c-d.txt", "c-d.txt"}}},
        {"checked and unchecked again: the text is taken as typed",
         {"a.b.txt", "axb.txt"},
         {},
         {Click(kPattern), Type(kSearch, "."), Type(kWith, "_"), Click(kPattern), Click(kChange)},
         {},
         {{"a_b.txt", "a.b.txt"}, {"axb.txt", "axb.txt"}}},
    };
    CheckBatches<D>(rows);
}

} // namespace
} // namespace corvane
