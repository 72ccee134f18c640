/*
 * Checks how a text is inserted into file names, first as a pure computation and then on real
 * files. The table tests call AddTextToName, which yields a new name or nothing, and compare
 * through expectAdded. The folder tests run AddTextToFiles in a temporary folder, with scripted
 * message boxes standing in for the person's answers, and then compare what the folder holds.
 */
#include "engine/AddText.h"

#include <gtest/gtest.h>

#include "engine/Batch.h"
#include "tests/engine/Folder.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace corvane {
namespace {

using testing::Contents;
using testing::FolderContents;
using testing::ScriptedMessageBoxes;
using testing::TempDir;
using testing::TouchAll;

// nullptr: the file is left alone.
void expectAdded(const std::optional<CString>& got, const char* expected) {
    if (expected) {
        EXPECT_EQ(got, std::optional<CString>(expected));
    } else {
        EXPECT_EQ(got, std::nullopt);
    }
}

TEST(AddText, WorkedExamples) {
    // The order matters: places[i] is checked against renamed[i] of every row, so a change here
    // must be made in each row too.
    constexpr TextPlace places[] = {TextPlace::Beginning, TextPlace::End, TextPlace::BeforeSelectedText,
                                    TextPlace::AfterSelectedText};
    struct {
        const char* name;
        const char* renamed[4];
    } const rows[] = {
        {"report.txt", {"Xreport.txt", "reportX.txt", "repXort.txt", "reporXt.txt"}},
        {"notes", {"Xnotes", "notesX", nullptr, nullptr}},
        {".profile", {"X.profile", "X.profile", nullptr, nullptr}},
        {"a.or.txt", {"Xa.or.txt", "a.orX.txt", "a.Xor.txt", "a.orX.txt"}},
        {"color.or", {"Xcolor.or", "colorX.or", "colXor.or", "colorX.or"}},
        {"REPORT.txt", {"XREPORT.txt", "REPORTX.txt", nullptr, nullptr}},
    };
    // In "report.txt" the selected "or" starts at 3, so X goes in at 3 or at 5. The base of
    // ".profile" is empty, so beginning and end coincide. The search respects letter case, hence
    // nothing for "REPORT.txt".
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < std::size(places); ++i) {
            SCOPED_TRACE(std::string(row.name) + ", place " + std::to_string(i));
            expectAdded(AddTextToName(row.name, "X", "or", places[i]), row.renamed[i]);
        }
    }
}

TEST(AddText, SelectedTextEdgeCases) {
    struct {
        const char* label;
        const char* name;
        const char* selected;
        TextPlace place;
        const char* renamed;
    } const cases[] = {
        {"only the first occurrence counts", "banana.txt", "an", TextPlace::AfterSelectedText, "banXana.txt"},
        {"the extension is not searched", "report.txt", "txt", TextPlace::BeforeSelectedText, nullptr},
        {"an empty selected text is found at 0, before", "report.txt", "", TextPlace::BeforeSelectedText,
         "Xreport.txt"},
        {"an empty selected text is found at 0, after", "report.txt", "", TextPlace::AfterSelectedText, "Xreport.txt"},
        {"the whole base selected", "ab.c", "ab", TextPlace::AfterSelectedText, "abX.c"},
        {"blanks are kept as typed", "a b.c", " ", TextPlace::BeforeSelectedText, "aX b.c"},
    };
    // In "banana.txt" the first "an" spans positions 1 and 2, so X goes in at 3 and gives
    // "banXana.txt"; the second "an" plays no part.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        expectAdded(AddTextToName(c.name, "X", c.selected, c.place), c.renamed);
    }
}

TEST(AddText, BasesWithoutTheSelectedTextAreLeftAloneWithoutAPrompt) {
    TempDir dir;
    const auto present = TouchAll(dir, {"notes", "report.txt", "sort.or"});
    // The first entry does not exist: renaming it would fail and ask, so no prompt shows it was not tried.
    const std::vector<CString> names{"missing.txt", present[0], present[1], present[2]};
    ScriptedMessageBoxes boxes;
    // Names without the selected text do not count as failures: the batch still reports that it
    // finished.
    EXPECT_TRUE(AddTextToFiles(testing::InCurrentFolder(), {"X", "or", TextPlace::BeforeSelectedText}, names));
    // Each file's content is its original name, so the pairs show which file ended up under which
    // name.
    EXPECT_EQ(Contents(dir),
              (FolderContents{{"notes", "notes"}, {"repXort.txt", "report.txt"}, {"sXort.or", "sort.or"}}));
}

TEST(AddText, NoStopsTheBatchAndNothingIsOverwritten) {
    TempDir dir;
    // The colliding name comes first, so that two entries are still waiting when the answer is No.
    const auto names = TouchAll(dir, {"a.txt", "Xa.txt", "b.txt"});
    ScriptedMessageBoxes boxes;
    boxes.Expect(MB_YESNO, IDNO, kRenameErrorPrompt); // a.txt would become Xa.txt, which exists
    EXPECT_FALSE(AddTextToFiles(testing::InCurrentFolder(), {"X", "", TextPlace::Beginning}, names));
    // Had the batch gone on after the prompt, b.txt would now be Xb.txt. The content of Xa.txt
    // shows that a.txt did not replace it.
    EXPECT_EQ(Contents(dir), (FolderContents{{"a.txt", "a.txt"}, {"Xa.txt", "Xa.txt"}, {"b.txt", "b.txt"}}));
}

} // namespace
} // namespace corvane
