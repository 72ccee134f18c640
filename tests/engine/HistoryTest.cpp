#include "engine/History.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/AddText.h"
#include "engine/CaseSpace.h"
#include "engine/Extension.h"
#include "engine/NameNumber.h"
#include "engine/RemoveNumbers.h"
#include "engine/Replace.h"
#include "engine/Trim.h"
#include "tests/platform/core/CaseInsensitiveMount.h"
#include "tests/platform/core/FatMount.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::CaseInsensitiveMount;
using testing::FatMount;
using testing::InDirectory;
using testing::ScriptedMessageBoxes;
using testing::TempDir;
using Tree = std::map<std::string, std::string>; ///< name to content

Tree contents(const fs::path& folder) {
    Tree tree;
    for (const auto& entry : fs::directory_iterator(folder)) {
        tree[entry.path().filename().string()] = testing::ReadFile(entry.path());
    }
    return tree;
}

void makeFiles(const fs::path& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        std::ofstream(folder / name) << "content of " << name;
    }
}

std::vector<CString> list(const std::vector<std::string>& names) {
    return {names.begin(), names.end()};
}

// Runs batch in the current directory the way the main window does: recorded, then kept in history.
void runRecorded(RenameHistory& history, const char* label, const std::function<void(const BatchContext&)>& batch) {
    BatchRecord record{label, {}, {}};
    const FolderHandle folder = FolderHandle::OpenCurrent();
    ListedIdentities identities;
    BatchContext context;
    context.folder = &folder;
    context.steps = &record.steps;
    context.identities = &identities;
    batch(context);
    record.folder = FolderTrace::Of(folder);
    history.Add(std::move(record));
}

TEST(History, EveryOperationIsUndoneAndRedoneExactly) {
    const std::vector<std::string> names{"Track 01.mp3", "b c.txt", "holiday.JPG", "report_v2.doc", "a1.txt"};
    const std::vector<CString> selection = list(names);
    struct Row {
        const char* name;
        std::function<void(const BatchContext&)> batch;
    } const rows[] = {
        {"Remove All Numbers", [&](const BatchContext& context) { RemoveNumbers(context, selection); }},
        {"Case and Space",
         [&](const BatchContext& context) {
             ChangeCaseAndSpacing(context, {CaseRule::Uppercase, SpacingRule::RemoveSpaces, AndNumbers::Off},
                                  selection);
         }},
        {"Change Extension",
         [&](const BatchContext& context) {
             ChangeExtensions(context, {".bak", ExtensionAction::Change, WhenAdding::AddNew}, selection);
         }},
        {"Add Text",
         [&](const BatchContext& context) {
             AddTextToFiles(context, {"new ", "", TextPlace::Beginning}, selection);
         }},
        {"Replace",
         [&](const BatchContext& context) {
             ReplaceInFiles(context, {"o", "0"}, selection);
         }},
        {"Trim",
         [&](const BatchContext& context) {
             TrimFiles(context, {TrimChoice::Left, "2", "", ""}, selection);
         }},
        {"Name and Number",
         [&](const BatchContext& context) {
             NameNumberOptions options;
             options.startNumber = "1";
             options.newFileName = "Photo";
             options.separator = SeparatorChoice::Spaces;
             NumberFiles(context, options, NumberMode::FullyRename, selection);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        ScriptedMessageBoxes boxes; // none expected: every rename of these batches succeeds
        makeFiles(dir.Path(), names);
        const Tree before = contents(dir.Path());
        RenameHistory history;
        runRecorded(history, row.name, row.batch);
        const Tree after = contents(dir.Path());
        ASSERT_NE(after, before);
        ASSERT_NE(history.NextUndo(), nullptr);
        std::size_t changed = 0;
        for (const std::string& name : names) {
            changed += after.count(name) == 0 ? 1 : 0;
        }
        EXPECT_EQ(history.NextUndo()->Files(), changed);
        EXPECT_TRUE(history.Undo());
        EXPECT_EQ(contents(dir.Path()), before);
        EXPECT_EQ(history.NextUndo(), nullptr);
        EXPECT_TRUE(history.Redo());
        EXPECT_EQ(contents(dir.Path()), after);
        EXPECT_EQ(history.NextRedo(), nullptr);
        EXPECT_TRUE(history.Undo());
        EXPECT_EQ(contents(dir.Path()), before);
    }
}

// A batch that gives each listed file the name the map holds for it.
std::function<void(const BatchContext&)> renaming(const std::vector<CString>& selection,
                                                  std::map<std::string, std::string> to) {
    return [&selection, to](const BatchContext& context) {
        RunBatch(context, selection,
                 [&to](std::size_t, const CString& old) { return std::optional<CString>(to.at(old.str())); });
    };
}

TEST(History, ANameTakenMeanwhileAsksKeepsEveryFileAndIsRetriedByTheNextUndo) {
    TempDir dir;
    makeFiles(dir.Path(), {"a", "b", "c"});
    const std::vector<CString> selection = list({"a", "b", "c"});
    RenameHistory history;
    runRecorded(history, "Replace", renaming(selection, {{"a", "x"}, {"b", "y"}, {"c", "z"}}));
    std::ofstream(dir.Path() / "b") << "another program's";
    ScriptedMessageBoxes boxes;
    boxes.Expect(MB_YESNO, IDYES, kRenameErrorPrompt);
    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(boxes.Done());
    EXPECT_EQ(contents(dir.Path()),
              (Tree{{"a", "content of a"}, {"b", "another program's"}, {"c", "content of c"}, {"y", "content of b"}}));
    ASSERT_NE(history.NextUndo(), nullptr);
    EXPECT_EQ(history.NextUndo()->Files(), 1u);
    fs::rename(dir.Path() / "b", dir.Path() / "theirs");
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(history.NextUndo(), nullptr);
    EXPECT_EQ(
        contents(dir.Path()),
        (Tree{{"a", "content of a"}, {"b", "content of b"}, {"c", "content of c"}, {"theirs", "another program's"}}));
    // Both parts can be done again.
    ASSERT_TRUE(history.Redo());
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(
        contents(dir.Path()),
        (Tree{{"x", "content of a"}, {"y", "content of b"}, {"z", "content of c"}, {"theirs", "another program's"}}));
}

TEST(History, UndoesInTheFolderWhereTheBatchRanEvenAfterItMoved) {
    ScriptedMessageBoxes boxes; // a prompt fails the test: every rename here succeeds
    TempDir root;
    fs::create_directories(root.Path() / "photos");
    fs::create_directories(root.Path() / "elsewhere");
    makeFiles(root.Path() / "photos", {"IMG 1.jpg"});
    RenameHistory history;
    {
        InDirectory in(root.Path() / "photos");
        const std::vector<CString> selection = list({"IMG 1.jpg"});
        runRecorded(history, "Remove All Numbers",
                    [&](const BatchContext& context) { RemoveNumbers(context, selection); });
    }
    fs::rename(root.Path() / "photos", root.Path() / "elsewhere" / "holiday");
    InDirectory in(root.Path() / "elsewhere");
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(fs::current_path(), root.Path() / "elsewhere");
    EXPECT_EQ(contents(root.Path() / "elsewhere" / "holiday"), (Tree{{"IMG 1.jpg", "content of IMG 1.jpg"}}));
}

TEST(History, ATwiceRenamedFileAndAChainGoBackInOrder) {
    ScriptedMessageBoxes boxes; // a prompt fails the test: every rename here succeeds
    TempDir dir;
    makeFiles(dir.Path(), {"a", "b", "my song.mp3"});
    const Tree before = contents(dir.Path());
    RenameHistory history;
    const std::vector<CString> chain = list({"b", "a"});
    runRecorded(history, "Replace", renaming(chain, {{"b", "c"}, {"a", "b"}}));
    const std::vector<CString> song = list({"my song.mp3"});
    runRecorded(history, "Case and Space", [&](const BatchContext& context) {
        ChangeCaseAndSpacing(context, {CaseRule::Capitalize, SpacingRule::RemoveSpaces, AndNumbers::Off}, song);
    });
    EXPECT_EQ(contents(dir.Path()),
              (Tree{{"b", "content of a"}, {"c", "content of b"}, {"MySong.mp3", "content of my song.mp3"}}));
    EXPECT_EQ(history.NextUndo()->Files(), 1u);
    EXPECT_EQ(history.NextUndo()->steps.size(), 2u);
    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(contents(dir.Path()), before);
}

TEST(History, ABatchStoppedByNoIsUndoneForTheFilesItRenamed) {
    TempDir dir;
    makeFiles(dir.Path(), {"Song 1.txt", "Song 2.txt", "Track 3.txt"});
    const Tree before = contents(dir.Path());
    RenameHistory history;
    ScriptedMessageBoxes boxes;
    boxes.Expect(MB_YESNO, IDNO, kRenameErrorPrompt);
    const std::vector<CString> selection = list({"Song 1.txt", "Song 2.txt", "Track 3.txt"});
    runRecorded(history, "Remove All Numbers", [&](const BatchContext& context) { RemoveNumbers(context, selection); });
    EXPECT_TRUE(boxes.Done());
    EXPECT_EQ(history.NextUndo()->Files(), 1u);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(contents(dir.Path()), before);
}

TEST(History, UndoesACaseOnlyRenameOnACaseInsensitiveCard) {
    ScriptedMessageBoxes boxes; // a prompt fails the test: every rename here succeeds
    CaseInsensitiveMount card;
    if (!card.Mounted()) {
        GTEST_SKIP() << card.Reason();
    }
    InDirectory in(card.Path());
    makeFiles(card.Path(), {"notes.txt", "Track.MP3"});
    const Tree before = contents(card.Backing());
    RenameHistory history;
    const std::vector<CString> selection = list({"Track.MP3", "notes.txt"});
    runRecorded(history, "Case and Space", [&](const BatchContext& context) {
        ChangeCaseAndSpacing(context, {CaseRule::Uppercase, SpacingRule::NoChange, AndNumbers::Off}, selection);
    });
    EXPECT_EQ(contents(card.Backing()),
              (Tree{{"NOTES.TXT", "content of notes.txt"}, {"TRACK.MP3", "content of Track.MP3"}}));
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(contents(card.Backing()), before);
}

// A FAT memory card numbers its files its own way; undo still knows each file renamed for its own.
TEST(History, UndoesABatchOnAFatCard) {
    ScriptedMessageBoxes boxes; // a prompt fails the test: every rename here succeeds
    FatMount card;
    if (!card.Mounted()) {
        GTEST_SKIP() << card.Reason();
    }
    InDirectory in(card.Path());
    makeFiles(card.Path(), {"IMG 1.JPG", "notes.txt"});
    const Tree before = contents(card.Path());
    RenameHistory history;
    runRecorded(history, "Case and Space", [&](const BatchContext& context) {
        ChangeCaseAndSpacing(context, {CaseRule::Lowercase, SpacingRule::RemoveSpaces, AndNumbers::Off},
                             list({"IMG 1.JPG", "notes.txt"}));
    });
    EXPECT_EQ(contents(card.Path()), (Tree{{"img1.jpg", "content of IMG 1.JPG"}, {"notes.txt", "content of notes.txt"}}));
    const std::optional<Replayed> undone = history.Undo();
    ASSERT_TRUE(undone && undone->ran);
    EXPECT_EQ(contents(card.Path()), before);
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(contents(card.Path()), (Tree{{"img1.jpg", "content of IMG 1.JPG"}, {"notes.txt", "content of notes.txt"}}));
}

TEST(History, NothingToUndoOrRedoChangesNothing) {
    ScriptedMessageBoxes boxes; // a prompt fails the test: every rename here succeeds
    RenameHistory history;
    EXPECT_FALSE(history.Undo());
    EXPECT_FALSE(history.Redo());
    TempDir dir;
    makeFiles(dir.Path(), {"same"});
    const std::vector<CString> selection = list({"same"});
    runRecorded(history, "Replace", renaming(selection, {{"same", "same"}}));
    EXPECT_EQ(history.NextUndo(), nullptr); // a rename to its own name changed nothing to take back
}

// Undo takes back only what the batch did: a file another program put at a new name keeps it, every other file
// goes back, and the step asks as a failed rename does and stays to be undone later.
TEST(History, AFileAnotherProgramPutAtANewNameKeepsItAndTheRestGoesBack) {
    TempDir dir;
    makeFiles(dir.Path(), {"a", "b", "c"});
    const std::vector<CString> selection = list({"a", "b", "c"});
    RenameHistory history;
    runRecorded(history, "Replace", renaming(selection, {{"a", "x"}, {"b", "y"}, {"c", "z"}}));
    // Saved the way programs save: written aside, then renamed over the name.
    std::ofstream(dir.Path() / "draft") << "another program's";
    fs::rename(dir.Path() / "draft", dir.Path() / "y");
    ScriptedMessageBoxes boxes;
    boxes.Expect(MB_YESNO, IDYES, kRenameErrorPrompt);
    const std::optional<Replayed> undone = history.Undo();
    EXPECT_TRUE(boxes.Done());
    ASSERT_TRUE(undone && undone->ran);
    EXPECT_EQ(contents(dir.Path()), (Tree{{"a", "content of a"}, {"c", "content of c"}, {"y", "another program's"}}));
    ASSERT_NE(history.NextUndo(), nullptr);
    EXPECT_EQ(history.NextUndo()->steps.size(), 1u);
    // Asked again, it still leaves the stranger alone.
    boxes.Expect(MB_YESNO, IDNO, kRenameErrorPrompt);
    history.Undo();
    EXPECT_TRUE(boxes.Done());
    EXPECT_EQ(contents(dir.Path()), (Tree{{"a", "content of a"}, {"c", "content of c"}, {"y", "another program's"}}));
}

// A chain (b to c, then a to b) whose undo stops at No keeps every name and can be undone in full later.
TEST(History, AChainWhoseUndoIsStoppedByNoIsUndoneAgainLater) {
    TempDir dir;
    makeFiles(dir.Path(), {"a", "b"});
    const Tree before = contents(dir.Path());
    const std::vector<CString> chain = list({"b", "a"});
    RenameHistory history;
    runRecorded(history, "Replace", renaming(chain, {{"b", "c"}, {"a", "b"}}));
    std::ofstream(dir.Path() / "a") << "another program's";
    ScriptedMessageBoxes boxes;
    boxes.Expect(MB_YESNO, IDNO, kRenameErrorPrompt); // b cannot go back to a; No stops before c is tried
    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(boxes.Done());
    EXPECT_EQ(contents(dir.Path()), (Tree{{"a", "another program's"}, {"b", "content of a"}, {"c", "content of b"}}));
    EXPECT_EQ(history.NextRedo(), nullptr);
    ASSERT_NE(history.NextUndo(), nullptr);
    EXPECT_EQ(history.NextUndo()->steps.size(), 2u);
    fs::rename(dir.Path() / "a", dir.Path() / "theirs");
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(history.NextUndo(), nullptr);
    Tree expected = before;
    expected["theirs"] = "another program's";
    EXPECT_EQ(contents(dir.Path()), expected);
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(contents(dir.Path()),
              (Tree{{"b", "content of a"}, {"c", "content of b"}, {"theirs", "another program's"}}));
}

// A folder that is gone, or whose path now leads to another folder, renames nothing: one message says so, and
// the record stays for when the folder is back.
TEST(History, WhereTheFolderIsGoneOneMessageSaysSoAndTheRecordStays) {
    TempDir root;
    RenameHistory history;
    for (const bool deleted : {true, false}) {
        SCOPED_TRACE(deleted ? "deleted" : "replaced by another folder of the same name");
        const fs::path photos = root.Path() / "photos";
        fs::create_directories(photos);
        makeFiles(photos, {"IMG 1.jpg"});
        {
            InDirectory in(photos);
            runRecorded(history, "Remove All Numbers",
                        [&](const BatchContext& context) { RemoveNumbers(context, list({"IMG 1.jpg"})); });
        }
        fs::remove_all(photos);
        if (!deleted) {
            fs::create_directories(photos);
            makeFiles(photos, {"IMG.jpg"});
        }
        ScriptedMessageBoxes boxes;
        boxes.Expect(MB_OK, IDOK, std::string(kFolderGoneMessage) + "\n\n" + FolderShownAs(photos.string()).str());
        const std::optional<Replayed> undone = history.Undo();
        EXPECT_TRUE(boxes.Done());
        ASSERT_TRUE(undone);
        EXPECT_FALSE(undone->ran);
        ASSERT_NE(history.NextUndo(), nullptr);
        EXPECT_EQ(history.NextUndo()->steps.size(), 1u);
        EXPECT_EQ(history.NextRedo(), nullptr);
        if (!deleted) {
            EXPECT_EQ(contents(photos), (Tree{{"IMG.jpg", "content of IMG.jpg"}}));
        }
        fs::remove_all(photos);
    }
}

// A folder renamed beside its old name, with another folder put at that name, is still found and undone in.
TEST(History, AFolderRenamedIsFoundAndAnotherOneAtItsOldPathIsLeftAlone) {
    ScriptedMessageBoxes boxes; // a prompt fails the test: every rename here succeeds
    TempDir root;
    const fs::path photos = root.Path() / "photos";
    fs::create_directories(photos);
    makeFiles(photos, {"IMG 1.jpg"});
    RenameHistory history;
    {
        InDirectory in(photos);
        runRecorded(history, "Remove All Numbers",
                    [&](const BatchContext& context) { RemoveNumbers(context, list({"IMG 1.jpg"})); });
    }
    fs::rename(photos, root.Path() / "holiday");
    fs::create_directories(photos);
    makeFiles(photos, {"IMG.jpg"});
    const std::optional<Replayed> undone = history.Undo();
    ASSERT_TRUE(undone && undone->ran);
    EXPECT_EQ(undone->path, (root.Path() / "holiday").string());
    EXPECT_EQ(contents(root.Path() / "holiday"), (Tree{{"IMG 1.jpg", "content of IMG 1.jpg"}}));
    EXPECT_EQ(contents(photos), (Tree{{"IMG.jpg", "content of IMG.jpg"}}));
}

std::size_t openDescriptors() {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// Two thousand batches hold nothing open, the history keeps the last hundred, and the newest still goes back.
TEST(History, TwoThousandBatchesHoldNoDescriptorAndTheNewestIsUndone) {
    ScriptedMessageBoxes boxes; // a prompt fails the test: every rename here succeeds
    TempDir dir;
    makeFiles(dir.Path(), {"f0"});
    InDirectory in(dir.Path());
    RenameHistory history;
    const std::size_t before = openDescriptors();
    for (int i = 0; i < 2000; ++i) {
        const std::vector<CString> from = list({"f" + std::to_string(i)});
        runRecorded(history, "Replace", renaming(from, {{from[0].str(), "f" + std::to_string(i + 1)}}));
    }
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(history.UndoCount(), RenameHistory::kKept);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"f1999"}));
    for (std::size_t k = 1; k < RenameHistory::kKept; ++k) {
        ASSERT_TRUE(history.Undo());
    }
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"f1900"}));
    EXPECT_FALSE(history.Undo()); // the oldest dropped off without a word
    EXPECT_EQ(openDescriptors(), before);
}

// The count of files a record renames, told in the undo menu, against the plain reading of it: each step
// from a name that no earlier step gave and that was not renamed again since is another file. Names come from
// a small pool, so that chains, names given twice and names given back are common.
TEST(History, CountsTheFilesOfLongRecordsRenamedAgainInChains) {
    std::mt19937 random(7);
    for (const std::size_t count : {std::size_t{1}, std::size_t{9}, std::size_t{300}, std::size_t{20000}}) {
        BatchRecord record;
        std::uniform_int_distribution<std::size_t> pick(0, count / 3 + 2);
        for (std::size_t i = 0; i < count; ++i) {
            const std::string from = "n" + std::to_string(pick(random));
            record.steps.Add(from, "n" + std::to_string(pick(random)));
        }
        std::unordered_set<std::string> given;
        std::size_t files = 0;
        for (const RenameStepView step : record.steps) {
            files += given.erase(std::string(step.oldName)) ? 0 : 1;
            given.insert(std::string(step.newName));
        }
        EXPECT_EQ(record.Files(), files) << count << " steps";
    }
}

} // namespace
} // namespace corvane
