#include "engine/Batch.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <numeric>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "engine/History.h"
#include "engine/RemoveNumbers.h"
#include "engine/RenamePlan.h"
#include "tests/engine/Folder.h"
#include "tests/platform/core/CaseInsensitiveMount.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

namespace corvane {
namespace {

using testing::CaseInsensitiveMount;
using testing::InDirectory;
using testing::ScriptedMessageBoxes;
using testing::TempDir;

TEST(FileNames, SplitAndStrip) {
    struct {
        const char* name;
        const char* base;
        const char* extension;
    } const splits[] = {
        {"report.final.doc", "report.final", ".doc"},
        {"README", "README", ""},
        {".profile", "", ".profile"},
        {"archive.", "archive", "."},
        {"", "", ""},
    };
    for (const auto& c : splits) {
        const SplitName split = SplitFileName(c.name);
        EXPECT_EQ(split.base, CString(c.base)) << c.name;
        EXPECT_EQ(split.extension, CString(c.extension)) << c.name;
    }
    struct {
        const char* text;
        const char* stripped;
    } const strips[] = {
        {"Track 01", "Track"}, {"01 Intro", " Intro"},     {"a1b2c3", "abc"}, {"42", ""},
        {"a 1\t2\n", "a"},     {"\xd9\xa3x", "\xd9\xa3x"}, // high bytes are never digits
    };
    for (const auto& c : strips) {
        EXPECT_EQ(StripDigits(c.text), CString(c.stripped)) << c.text;
    }
}

TEST(RemoveNumbers, NewNames) {
    struct {
        const char* name;
        const char* renamed;
    } const cases[] = {
        {"Track 07.mp3", "Track.mp3"}, {"01 - Intro.wav", " - Intro.wav"}, {"rev2.0.txt", "rev..txt"},
        {"File1.TXT2", "File.TXT2"},   {"Name 1 .txt", "Name.txt"},        {"42", ""},
        {".profile", ".profile"},      {"notes.txt", "notes.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RemoveNumbersFromName(c.name), CString(c.renamed)) << c.name;
    }
}

std::vector<CString> List(std::vector<std::string> names) {
    return {names.begin(), names.end()};
}

TEST(RemoveNumbers, RenamesInPlaceAndAsksOnlyOnFailure) {
    TempDir dir;
    for (const char* name : {"Track 07.mp3", "01 - Intro.wav", "notes.txt", ".profile"}) {
        dir.Touch(name);
    }
    ScriptedMessageBoxes boxes; // expects none: unchanged names rename to themselves without a word
    EXPECT_TRUE(
        RemoveNumbers(testing::InCurrentFolder(), List({"Track 07.mp3", "01 - Intro.wav", "notes.txt", ".profile"})));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{" - Intro.wav", ".profile", "Track.mp3", "notes.txt"}));
    EXPECT_EQ(dir.Read("Track.mp3"), "Track 07.mp3");
}

TEST(RemoveNumbers, CollisionInsideTheBatchAsksAndNeverOverwrites) {
    struct {
        const char* name;
        int answer;
        bool finished;
        std::vector<std::string> after;
    } const cases[] = {
        {"yes goes on", IDYES, true, {"Song 2.txt", "Song.txt", "Tune.txt"}},
        {"no stops", IDNO, false, {"Song 2.txt", "Song.txt", "Tune 3.txt"}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        for (const char* name : {"Song 1.txt", "Song 2.txt", "Tune 3.txt"}) {
            dir.Touch(name);
        }
        ScriptedMessageBoxes boxes;
        boxes.Expect(MB_YESNO, c.answer, kRenameErrorPrompt);
        EXPECT_EQ(RemoveNumbers(testing::InCurrentFolder(), List({"Song 1.txt", "Song 2.txt", "Tune 3.txt"})),
                  c.finished)
            << c.name;
        EXPECT_EQ(dir.Names(), c.after) << c.name;
        EXPECT_EQ(dir.Read("Song.txt"), "Song 1.txt") << c.name;
        EXPECT_EQ(dir.Read("Song 2.txt"), "Song 2.txt") << c.name;
    }
}

TEST(RemoveNumbers, VanishedFileAndEmptyNameAsk) {
    TempDir dir;
    dir.Touch("42");
    dir.Touch("b1.txt");
    ScriptedMessageBoxes boxes;
    boxes.Expect(MB_YESNO, IDYES); // "gone 1.txt" no longer exists
    boxes.Expect(MB_YESNO, IDYES); // "42" would have no name
    EXPECT_TRUE(RemoveNumbers(testing::InCurrentFolder(), List({"gone 1.txt", "42", "b1.txt"})));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"42", "b.txt"}));
}

TEST(Batch, HandlesEntriesInListOrderAndSkipsSilently) {
    TempDir dir;
    dir.Touch("b.doc");
    dir.Touch("a.txt");
    std::vector<std::string> seen;
    const bool finished = RunBatch(
        testing::InCurrentFolder(), List({"b.doc", "a.txt"}),
        [&](std::size_t index, const CString& name) -> std::optional<CString> {
            seen.push_back(name.str());
            if (index == 1) {
                return std::nullopt;
            }
            return CString("c.doc");
        },
        [&](std::size_t index, const CString& newName, RenameOutcome outcome) {
            EXPECT_EQ(index, 0u);
            EXPECT_EQ(newName, CString("c.doc"));
            EXPECT_EQ(outcome, RenameOutcome::Renamed);
        });
    EXPECT_TRUE(finished);
    EXPECT_EQ(seen, (std::vector<std::string>{"b.doc", "a.txt"}));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.txt", "c.doc"}));
}

// A model that keeps every request as it came, and whether the batch said which entry of its names it came from.
class RecordingModel final : public BatchModel {
  public:
    struct Request {
        std::string oldName, newName;
        std::size_t index; ///< SIZE_MAX where the batch did not say
        bool operator==(const Request&) const = default;
    };
    RenameOutcome RenameOrAsk(const CString& oldName, const CString& newName) override {
        requests.push_back({oldName.str(), newName.str(), SIZE_MAX});
        return failing.contains(oldName.str()) ? RenameOutcome::NotRenamedGoOn : RenameOutcome::Renamed;
    }
    RenameOutcome RenameListedOrAsk(NameSpan names, std::size_t index, const CString& oldName,
                                    const CString& newName) override {
        EXPECT_EQ(names[index], oldName.str()) << "the old name is the entry's";
        requests.push_back({oldName.str(), newName.str(), index});
        return failing.contains(oldName.str()) ? RenameOutcome::NotRenamedGoOn : RenameOutcome::Renamed;
    }
    void LeftAlone(const CString&, const CString&) override {}
    std::vector<Request> requests;
    std::set<std::string> failing;
};

// A foreseen batch works each new name out a few names ahead of its request, from a string it fills again with
// each old name: every request must still carry its own old name, short or long (held in the string itself or
// on the heap), whether the names lie in a compact list or in strings, with or without a hook on the outcomes.
TEST(Batch, AForeseenBatchAsksForEachNameFromItsOwnEntryWhateverItsNamesLieIn) {
    const std::vector<std::string> names{"a", std::string(40, 'b'), "c1", std::string(300, 'd'), "e", "", "f2",
                                         std::string(17, 'g'), "h", "i3", std::string(16, 'j')};
    std::vector<RecordingModel::Request> expected;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i % 3 != 1) { // the rule leaves every third name alone
            expected.push_back({names[i], names[i] + "+" + std::to_string(i), i});
        }
    }
    std::vector<CString> strings;
    NameList listed;
    for (const std::string& name : names) {
        strings.emplace_back(name);
        listed.push_back(name);
    }
    const NameRule rule = [&](std::size_t index, const CString& old) -> std::optional<CString> {
        EXPECT_EQ(old.str(), names[index]);
        if (index % 3 == 1) {
            return std::nullopt;
        }
        return CString(old.str() + "+" + std::to_string(index));
    };
    for (const NameSpan walked : {NameSpan(strings), NameSpan(listed)}) {
        for (const bool hooked : {false, true}) {
            RecordingModel model;
            BatchContext context;
            context.model = &model;
            std::vector<std::size_t> told;
            const OutcomeHook hook = [&](std::size_t index, const CString&, RenameOutcome) { told.push_back(index); };
            EXPECT_TRUE(RunBatch(context, walked, rule, hooked ? hook : OutcomeHook()));
            EXPECT_EQ(model.requests, expected) << (hooked ? "with a hook" : "without one");
            EXPECT_EQ(told.size(), hooked ? expected.size() : 0u);
        }
    }
}

TEST(NameList, ReadsAsTheStringsItWasMadeFromAndGivesItsStorageBack) {
    const std::vector<CString> strings{CString("x"), CString(std::string(300, 'y')), CString(), CString("z\0z", 3)};
    NameList list = ListOf(strings);
    const NameSpan fromList(list);
    const NameSpan fromStrings(strings);
    ASSERT_EQ(fromList.size(), strings.size());
    ASSERT_EQ(fromStrings.size(), strings.size());
    for (std::size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(fromList[i], strings[i].str()) << i;
        EXPECT_EQ(fromStrings[i], strings[i].str()) << i;
    }
    EXPECT_EQ(list.Bytes(), 304u);
    EXPECT_TRUE(fromList.SameNames(NameSpan(list)));
    EXPECT_FALSE(fromList.SameNames(fromStrings));
    EXPECT_FALSE(fromStrings.SameNames(NameSpan(std::vector<CString>(strings))));
    EXPECT_GE(list.Capacity(), 304u + 4 * sizeof(std::uint32_t));
    // A view of a short list stays valid as the list moves.
    NameList few{"ab", "c"};
    const NameSpan ofFew(few);
    const NameList moved = std::move(few);
    EXPECT_EQ(ofFew[0], "ab");
    EXPECT_EQ(ofFew[1], "c");
    EXPECT_TRUE(ofFew.SameNames(NameSpan(moved)));
    list.Release();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.Capacity(), 0u);
}

// Names lent in blocks of four (the last one short), as a list that keeps them end to end lends them: read by
// row through the view, for some rows and for all, with names of no bytes and names holding NUL.
TEST(NameSelection, ReadsLentBlocksByRowAndKeepsNoRowsForAWholeList) {
    const std::vector<std::string> names{"a0", "",  std::string(300, 'b'), "c", std::string("d\0d", 3), "e5", "f", "g",
                                         "h",  "i9"};
    std::vector<std::string> bytes;
    std::vector<std::vector<std::uint32_t>> ends;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i % 4 == 0) {
            bytes.emplace_back();
            ends.emplace_back();
        }
        bytes.back() += names[i];
        ends.back().push_back(static_cast<std::uint32_t>(bytes.back().size()));
    }
    NameBlocks blocks;
    blocks.shift = 2;
    blocks.count = names.size();
    for (std::size_t b = 0; b < bytes.size(); ++b) {
        blocks.blocks.push_back(NameBlock{bytes[b].data(), ends[b].data()});
    }
    const std::vector<int> some{1, 3, 4, 7, 8, 9};
    std::vector<int> every(names.size());
    std::iota(every.begin(), every.end(), 0);
    for (const std::vector<int>& rows : {some, every}) {
        const NameSelection selection(blocks, rows);
        ASSERT_EQ(selection.size(), rows.size());
        const NameSpan view = selection;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(view[i], names[static_cast<std::size_t>(rows[i])]) << i;
        }
        EXPECT_TRUE(view.SameNames(selection.View()));
        EXPECT_FALSE(view.SameNames(NameSpan(ListOf(view))));
        // A whole list keeps no table of its rows: a million of them would cost four megabytes.
        const std::size_t rowsKept = rows.size() == names.size() ? 0 : rows.size() * sizeof(int);
        EXPECT_EQ(selection.Capacity(), blocks.blocks.size() * sizeof(NameBlock) + rowsKept);
    }
    NameSelection none(blocks, {});
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.Capacity(), 0u);
    NameSelection released(blocks, some);
    released.Release();
    EXPECT_TRUE(released.IsEmpty());
    EXPECT_EQ(released.Capacity(), 0u);
    const NameSelection copied(ListOf(std::vector<CString>{CString("x"), CString("y")}));
    ASSERT_EQ(copied.GetCount(), 2);
    EXPECT_EQ(copied[1], "y");
}

// The listing read once the batch renamed its first file gives the later steps their numbers: each must still be
// the number of the very file the step moved, also through a temporary name and for a file renamed again, and
// undo must find every file where its step left it.
void expectSteps(const RenameSteps& steps, const std::vector<RenameStep>& expected) {
    ASSERT_EQ(steps.size(), expected.size());
    std::size_t i = 0;
    for (const RenameStepView step : steps) {
        SCOPED_TRACE(i);
        EXPECT_EQ(step.oldName, expected[i].oldName.str());
        EXPECT_EQ(step.newName, expected[i].newName.str());
        EXPECT_EQ(step.inode, expected[i].inode);
        EXPECT_EQ(step.born, expected[i].born);
        ++i;
    }
    EXPECT_EQ(i, expected.size());
}

// The record keeps every byte of every name, NUL and empty names included, across its chunks and past its
// reserve, keeps a birth time on the steps that have one only, and splits into two records in their order.
TEST(RenameSteps, KeepsEveryStepExactlyAndSplitsInOrder) {
    std::vector<RenameStep> expected;
    RenameSteps steps;
    steps.reserve(3);
    const auto add = [&](std::string oldName, std::string newName, ino_t inode, std::uint64_t born) {
        steps.Add(oldName, newName, {inode, born});
        expected.push_back({CString(std::move(oldName)), CString(std::move(newName)), inode, born});
    };
    add(std::string("a\0b", 3), "", 11, 0);
    add("", std::string("\0", 1), 12, 5);
    add("", "", 0, 0);
    for (std::size_t i = 0; i < 10000; ++i) { // past two chunks of steps
        add(std::string(i % 300, static_cast<char>('a' + i % 26)) + std::to_string(i), "n" + std::to_string(i),
            static_cast<ino_t>(1000 + i), i % 7 == 0 ? 1'700'000'000'000'000'000u + i : 0);
    }
    expectSteps(steps, expected);
    EXPECT_EQ(steps[1].Step().newName, CString(std::string("\0", 1)));

    steps.shrink_to_fit();
    add("after", "shrinking", 7, 3);
    expectSteps(steps, expected);

    struct Split {
        const char* name;
        std::function<bool(std::size_t)> taken;
    } const splits[] = {
        {"every third", [](std::size_t i) { return i % 3 == 0; }},
        {"a run in the middle", [](std::size_t i) { return i > 4000 && i < 9000; }},
        {"none", [](std::size_t) { return false; }},
        {"all", [](std::size_t) { return true; }},
    };
    for (const Split& split : splits) {
        SCOPED_TRACE(split.name);
        RenameSteps whole;
        std::vector<bool> flags;
        std::vector<RenameStep> taken;
        std::vector<RenameStep> kept;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const RenameStep& step = expected[i];
            whole.Add(step.oldName.str(), step.newName.str(), {step.inode, step.born});
            flags.push_back(split.taken(i));
            (flags.back() ? taken : kept).push_back(step);
        }
        const RenameSteps out = whole.Take(flags);
        expectSteps(out, taken);
        expectSteps(whole, kept);
    }
}

// The record costs its names' bytes and a few bytes a step, where two strings a step took about 80 bytes more.
TEST(RenameSteps, CostsItsNamesAndAFewBytesAStep) {
    constexpr std::size_t kSteps = 100000;
    RenameSteps steps;
    steps.reserve(kSteps);
    std::size_t nameBytes = 0;
    for (std::size_t i = 0; i < kSteps; ++i) {
        const std::string oldName = "IMG_" + std::to_string(1000000 + i) + " holiday.jpg";
        const std::string newName = "IMG_ holiday " + std::to_string(i) + ".jpg";
        steps.Add(oldName, newName, {static_cast<ino_t>(i + 1), 0});
        nameBytes += oldName.size() + newName.size();
    }
    steps.shrink_to_fit();
    EXPECT_LE(steps.HeapBytes(), nameBytes + 17 * kSteps);
}

TEST(ListedIdentities, EachStepKeepsTheNumberOfTheFileItMovedAndUndoFindsThemAll) {
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"n3", "n4"}, {"n2", "n3"}, {"n1", "n2"},                 // a shift by one, from its free end
        {"x", "(renaming) x"}, {"y", "x"}, {"(renaming) x", "y"}, // a swap through a visible temporary name
        {"n4", "m4"}, {"n2", "m2"}, {"a", "b"},                   // renamed again, and once
    };
    const auto run = [&](const std::filesystem::path& where) {
        const InDirectory in(where);
        std::map<std::string, ino_t> before; // original name to inode number
        std::map<std::string, std::string> now; // current name to original name
        for (const char* name : {"n1", "n2", "n3", "x", "y", "a", "stays"}) {
            std::FILE* file = std::fopen(name, "w");
            ASSERT_NE(file, nullptr);
            std::fputs(name, file);
            std::fclose(file);
            struct stat info {};
            ASSERT_EQ(::lstat(name, &info), 0);
            before[name] = info.st_ino;
            now[name] = name;
        }
        RenamePlan plan;
        for (const auto& [from, to] : steps) {
            plan.steps.push_back({CString(from), CString(to), plan.steps.size(), StepKind::Rename});
        }
        ScriptedMessageBoxes boxes; // none
        RenameHistory history;
        {
            BatchRecord record{"Test", {}, {}};
            const FolderHandle folder = FolderHandle::OpenCurrent();
            ListedIdentities identities;
            BatchContext context;
            context.folder = &folder;
            context.steps = &record.steps;
            context.identities = &identities;
            EXPECT_TRUE(RunPlan(context, plan));
            record.folder = FolderTrace::Of(folder);
            ASSERT_EQ(record.steps.size(), steps.size());
            for (const RenameStepView step : record.steps) {
                const std::string from(step.oldName);
                const std::string original = now[from];
                EXPECT_EQ(step.inode, before[original]) << from << " to " << step.newName;
                now.erase(from);
                now[std::string(step.newName)] = original;
            }
            history.Add(std::move(record));
        }
        ASSERT_TRUE(history.Undo().has_value());
        EXPECT_EQ(history.UndoCount(), 0u);
        for (const auto& [name, inode] : before) {
            EXPECT_EQ(testing::ReadFile(where / name), name);
        }
    };
    {
        const TempDir dir(false);
        run(dir.Path());
    }
    // A daemon's listing numbers its entries as it likes; the batch takes them only where they are the files'.
    CaseInsensitiveMount mount({"--case-sensitive"});
    if (!mount.Mounted()) {
        GTEST_SKIP() << mount.Reason();
    }
    run(mount.Path());
}

} // namespace
} // namespace corvane
