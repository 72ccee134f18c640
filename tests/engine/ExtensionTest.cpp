/*
 * Checks how text typed as an extension is cleaned up and then applied to file names, first on
 * bare strings and then on real files. The table tests pass the typed text through
 * NormaliseExtension and give the result to ChangeExtension, while the batch tests hand raw
 * options to ChangeExtensions. A batch test creates its files, scripts the expected message boxes
 * before the batch starts, and reads the folder back. Since each file holds the name it was
 * created with, that comparison shows which file ended up under which name.
 */
#include "engine/Extension.h"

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

// Whitespace goes from the ends only, so "a b" keeps its space, and letter case is kept. A dot is
// added only to text that is not empty and does not start with one: two spaces become nothing, not
// a lone dot.
TEST(Extension, TypedTextIsNormalised) {
    struct {
        const char* typed;
        const char* normalised;
    } const cases[] = {
        {"", ""},
        {".", "."},
        {" TXT ", ".TXT"},
        {"gz", ".gz"},
        {".tar.gz", ".tar.gz"},
        {"..x", "..x"},
        {"\t txt\r\n", ".txt"},
        {"  ", ""},
        {"a b", ".a b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormaliseExtension(c.typed), CString(c.normalised)) << c.typed;
    }
}

TEST(Extension, WorkedExamplesWithTxtTyped) {
    struct Column {
        ExtensionAction action;
        WhenAdding whenAdding;
    };
    // Position links the two tables: renamed[i] in a row is the result expected for columns[i], so
    // change both together.
    const Column columns[] = {
        {ExtensionAction::Add, WhenAdding::DontAddNew},
        {ExtensionAction::Add, WhenAdding::AddNew},
        {ExtensionAction::Add, WhenAdding::AddIfDifferent},
        {ExtensionAction::Add, WhenAdding::Overwrite},
        // The When Adding choice is ignored by Change and Remove; a choice other than the default shows it.
        {ExtensionAction::Change, WhenAdding::AddNew},
        {ExtensionAction::Remove, WhenAdding::AddNew},
    };
    // The match with .txt is by exact bytes, so AddIfDifferent turns a.TXT into a.TXT.txt and
    // Remove leaves it alone. The only dot of .profile counts as the start of an extension, so
    // Overwrite leaves nothing of the old name.
    struct {
        const char* old;
        const char* renamed[6];
    } const rows[] = {
        {"a.doc", {"a.doc", "a.doc.txt", "a.doc.txt", "a.txt", "a.txt", "a.doc"}},
        {"readme", {"readme.txt", "readme.txt", "readme.txt", "readme.txt", "readme.txt", "readme"}},
        {"a.txt", {"a.txt", "a.txt.txt", "a.txt", "a.txt", "a.txt", "a"}},
        {"a.TXT", {"a.TXT", "a.TXT.txt", "a.TXT.txt", "a.txt", "a.txt", "a.TXT"}},
        {"a.b.txt", {"a.b.txt", "a.b.txt.txt", "a.b.txt", "a.b.txt", "a.b.txt", "a.b"}},
        {".profile", {".profile", ".profile.txt", ".profile.txt", ".txt", ".txt", ".profile"}},
    };
    const CString typed = NormaliseExtension("txt");
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < std::size(columns); ++i) {
            EXPECT_EQ(ChangeExtension(row.old, typed, columns[i].action, columns[i].whenAdding),
                      CString(row.renamed[i]))
                << row.old << ", column " << i;
        }
    }
}

TEST(Extension, WorkedExamplesWithOtherTypedTexts) {
    // With .tar.gz typed, Remove cuts a.tar.gz only from its last dot, leaving a.tar. Change cuts
    // the same .gz and then appends the full text, giving a.tar.tar.gz.
    struct {
        const char* typed;
        const char* changeDoc;
        const char* removeDoc;
        const char* changeTarGz;
        const char* removeTarGz;
    } const rows[] = {
        {"", "a", "a", "a.tar", "a.tar"},
        {".", "a.", "a", "a.tar.", "a.tar"},
        {" TXT ", "a.TXT", "a.doc", "a.tar.TXT", "a.tar.gz"},
        {"gz", "a.gz", "a.doc", "a.tar.gz", "a.tar"},
        {".tar.gz", "a.tar.gz", "a.doc", "a.tar.tar.gz", "a.tar"},
        {"..x", "a..x", "a.doc", "a.tar..x", "a.tar.gz"},
    };
    constexpr auto kChange = ExtensionAction::Change;
    constexpr auto kRemove = ExtensionAction::Remove;
    constexpr auto kAny = WhenAdding::DontAddNew;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        const CString typed = NormaliseExtension(row.typed);
        EXPECT_EQ(ChangeExtension("a.doc", typed, kChange, kAny), CString(row.changeDoc));
        EXPECT_EQ(ChangeExtension("a.doc", typed, kRemove, kAny), CString(row.removeDoc));
        EXPECT_EQ(ChangeExtension("a.tar.gz", typed, kChange, kAny), CString(row.changeTarGz));
        EXPECT_EQ(ChangeExtension("a.tar.gz", typed, kRemove, kAny), CString(row.removeTarGz));
    }
    // With an empty box nothing is added, whatever the Add choice.
    for (const WhenAdding choice : {WhenAdding::DontAddNew, WhenAdding::AddNew, WhenAdding::AddIfDifferent}) {
        EXPECT_EQ(ChangeExtension("readme", "", ExtensionAction::Add, choice), CString("readme"));
    }
}

TEST(Extension, TailTestIsByteWiseOnTheWholeName) {
    EXPECT_TRUE(EndsWithExtension("a.txt", ".txt"));
    EXPECT_FALSE(EndsWithExtension("a.TXT", ".txt"));
    EXPECT_FALSE(EndsWithExtension("txt", ".txt"));        // shorter than the extension
    EXPECT_TRUE(EndsWithExtension("a.tar.gz", ".tar.gz")); // across the last dot
    EXPECT_TRUE(EndsWithExtension("a", ""));
}

TEST(Extension, DefaultChoicesWithAnEmptyBoxStripExtensionsAndAskOnFailure) {
    TempDir dir;
    // The batch takes the names in this order, and the script below depends on it. The No at
    // .profile ends the batch, so b.tar.gz is never reached and keeps its name.
    const auto names = TouchAll(dir, {"a.doc", "a.txt", ".profile", "b.tar.gz"});
    ScriptedMessageBoxes boxes;
    boxes.Expect(MB_YESNO, IDYES, kRenameErrorPrompt); // a.txt would become a, which a.doc now is
    boxes.Expect(MB_YESNO, IDNO, kRenameErrorPrompt);  // .profile would get an empty name
    EXPECT_FALSE(ChangeExtensions(testing::InCurrentFolder(), {}, names));
    EXPECT_EQ(Contents(dir),
              (FolderContents{{"a", "a.doc"}, {"a.txt", "a.txt"}, {".profile", ".profile"}, {"b.tar.gz", "b.tar.gz"}}));
}

TEST(Extension, TypedTextIsNormalisedOnceForTheBatch) {
    TempDir dir;
    const auto names = TouchAll(dir, {"a.doc", "readme", "c.txt"});
    ScriptedMessageBoxes boxes; // c.txt renamed to itself succeeds without a word
    // The text goes in with its spaces, so the batch itself has to turn it into .txt before
    // comparing it with c.txt.
    EXPECT_TRUE(ChangeExtensions(testing::InCurrentFolder(),
                                 {" txt ", ExtensionAction::Add, WhenAdding::AddIfDifferent}, names));
    EXPECT_EQ(Contents(dir), (FolderContents{{"a.doc.txt", "a.doc"}, {"readme.txt", "readme"}, {"c.txt", "c.txt"}}));
}

} // namespace
} // namespace corvane
