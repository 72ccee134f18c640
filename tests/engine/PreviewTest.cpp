#include "engine/Preview.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/AddText.h"
#include "engine/Batch.h"
#include "engine/CaseSpace.h"
#include "engine/Extension.h"
#include "engine/NameNumber.h"
#include "engine/RemoveNumbers.h"
#include "engine/Replace.h"
#include "engine/Trim.h"
#include "platform/core/MessageBox.h"
#include "tests/engine/Folder.h"
#include "tests/platform/core/CaseInsensitiveMount.h"
#include "tests/support/TempDir.h"

namespace corvane {
namespace {

using testing::CaseInsensitiveMount;
using testing::InDirectory;
using testing::NamesIn;
using testing::TempDir;
using Names = std::vector<std::string>;

std::vector<CString> toList(const Names& names) {
    return {names.begin(), names.end()};
}

// A batch that gives each selected file the name the map holds for it, as every operation's rule would.
std::function<void(const BatchContext&)> renamingBy(const std::vector<CString>& selection,
                                                    const std::map<std::string, std::string>& to) {
    return [&selection, &to](const BatchContext& context) {
        RunBatch(context, selection, [&to](std::size_t, const CString& old) -> std::optional<CString> {
            const auto found = to.find(old.str());
            if (found == to.end()) {
                return std::nullopt;
            }
            return CString(found->second);
        });
    };
}

struct Expected {
    std::string newName;
    PreviewStatus status;
};

TEST(Preview, ForeseesEachRequestAgainstTheFolderAsItStandsAtThatMoment) {
    const FolderSnapshot folder{{"a", "b", "c", "d", "e", "f", "taken", "g", "h", "same", "gone?"}, false, 8};
    // "gone?" was listed but is not in the folder snapshot under that name: the listing is older.
    const std::vector<CString> selection = toList({"a", "b", "c", "d", "e", "f", "g", "h", "same", "lost"});
    const std::map<std::string, std::string> to{
        {"a", "b"},  // blocked: b is still there, though renamed later
        {"b", "b2"}, // gives b up
        {"c", "b"},  // takes the name b gave up
        {"d", "x"},
        {"e", "x"},     // a clash inside the batch
        {"f", "taken"}, // an unselected file's name
        {"g", ""},      // invalid
        {"h", "longer than 8"},
        {"same", "same"},  // renamed to itself
        {"lost", "found"}, // no longer in the folder
    };
    const BatchForecast forecast(folder, selection);
    const ForeseenRows rows = forecast.Foresee(renamingBy(selection, to));
    const Expected expected[] = {
        {"a", PreviewStatus::TakenBySelection}, {"b2", PreviewStatus::Renamed},
        {"b", PreviewStatus::Renamed},          {"x", PreviewStatus::Renamed},
        {"e", PreviewStatus::TakenBySelection}, {"f", PreviewStatus::TakenByOther},
        {"g", PreviewStatus::Invalid},          {"h", PreviewStatus::Invalid},
        {"same", PreviewStatus::Unchanged},     {"lost", PreviewStatus::Missing},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].newName, expected[i].newName) << selection[i].str();
        EXPECT_EQ(rows[i].status, expected[i].status) << selection[i].str();
    }
    const PreviewSummary summary = Summarize(rows);
    EXPECT_EQ(summary.changed, 3u);
    EXPECT_EQ(summary.unchanged, 1u);
    EXPECT_EQ(summary.failed, 6u);
    // A row that fails on a taken name tells which name; the others have none to tell.
    std::vector<std::string> taken;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        taken.emplace_back(rows.TakenName(i));
    }
    EXPECT_EQ(taken, (Names{"b", "", "", "", "x", "taken", "", "", "", ""}));
}

// A later pass may fail an earlier row than the first pass did: each row still tells its own first failure.
TEST(Preview, EachFailingRowTellsTheNameItFirstAskedForWhateverThePass) {
    const FolderSnapshot folder{{"p", "q", "r", "s"}, false, 255};
    const std::vector<CString> selection = toList({"p", "q"});
    const std::map<std::string, std::string> first{{"q", "r"}};
    const std::map<std::string, std::string> second{{"p", "s"}, {"q", "s"}};
    const ForeseenRows rows = BatchForecast(folder, selection).Foresee([&](const BatchContext& context) {
        renamingBy(selection, first)(context);
        renamingBy(selection, second)(context);
    });
    EXPECT_EQ(rows[0].status, PreviewStatus::TakenByOther);
    EXPECT_EQ(rows[1].status, PreviewStatus::TakenByOther);
    EXPECT_EQ(rows.TakenName(0), "s");
    EXPECT_EQ(rows.TakenName(1), "r"); // its first failure, not the second pass's
}

// A rule that leaves a file alone for a reason marks only that row, in the order of the rows whatever the pass;
// a row a later pass renames tells no reason, and a batch that renames hears nothing of it.
TEST(Preview, ARowARuleLeavesAloneTellsWhyAndCountsAsUnchanged) {
    const FolderSnapshot folder{{"a", "b", "c"}, false, 255};
    const std::vector<CString> selection = toList({"a", "b", "c"});
    const auto batch = [&](const BatchContext& context) {
        RunBatch(context, selection, [&context](std::size_t index, const CString& old) -> std::optional<CString> {
            if (index == 0) {
                return CString("a2");
            }
            NoteLeftAlone(context, old, index == 1 ? "no date taken" : "details unreadable");
            return std::nullopt;
        });
        // A second pass renames c, and tells a reason for b again: the first one told stays.
        RunBatch(context, selection, [&context](std::size_t index, const CString& old) -> std::optional<CString> {
            if (index == 2) {
                return CString("c2");
            }
            NoteLeftAlone(context, old, "second reason");
            return std::nullopt;
        });
    };
    const BatchForecast forecast(folder, selection);
    const ForeseenRows rows = forecast.Foresee(batch);
    EXPECT_EQ(rows.Status(0), PreviewStatus::Renamed);
    EXPECT_EQ(rows.Status(1), PreviewStatus::LeftAlone);
    EXPECT_EQ(rows.Status(2), PreviewStatus::Renamed);
    EXPECT_EQ(rows.LeftAloneReason(0), "");
    EXPECT_EQ(rows.LeftAloneReason(1), "no date taken");
    EXPECT_EQ(rows.LeftAloneReason(2), "");
    EXPECT_EQ(rows.NewName(1), "b");
    const PreviewSummary summary = Summarize(rows);
    EXPECT_EQ(summary.changed, 2u);
    EXPECT_EQ(summary.unchanged, 1u);
    EXPECT_EQ(summary.leftAlone, 1u);
    EXPECT_EQ(summary.failed, 0u);

    const TempDir dir;
    for (const char* name : {"a", "b", "c"}) {
        dir.Touch(name);
    }
    batch(testing::InCurrentFolder());
    EXPECT_EQ(dir.Names(), (Names{"a2", "b", "c2"}));
}

TEST(Preview, OnACaseInsensitiveFolderTheLetterCaseOfOneFileIsNoClash) {
    const FolderSnapshot folder{{"notes.txt", "Other.txt", "b"}, true, 255};
    const std::vector<CString> selection = toList({"notes.txt", "b"});
    const std::map<std::string, std::string> to{{"notes.txt", "NOTES.TXT"}, {"b", "OTHER.TXT"}};
    const ForeseenRows rows = BatchForecast(folder, selection).Foresee(renamingBy(selection, to));
    EXPECT_EQ(rows[0].status, PreviewStatus::Renamed);
    EXPECT_EQ(rows[0].newName, "NOTES.TXT");
    EXPECT_EQ(rows[1].status, PreviewStatus::TakenByOther);
}

TEST(Preview, ChangesNothingOnDiskAndAsksNothing) {
    TempDir dir;
    dir.Touch("Track 01.mp3");
    dir.Touch("Track.mp3");
    const MessageBoxHandler previous = SetMessageBoxHandler([](const CString&, UINT) -> int {
        ADD_FAILURE() << "the preview asked";
        return IDNO;
    });
    const std::vector<CString> selection = toList({"Track 01.mp3"});
    const ForeseenRows rows =
        BatchForecast(FolderSnapshot::ReadCurrentDirectory(), selection).Foresee([&](const BatchContext& context) {
            RemoveNumbers(context, selection);
        });
    SetMessageBoxHandler(previous);
    EXPECT_EQ(rows[0].status, PreviewStatus::TakenByOther);
    EXPECT_EQ(dir.Names(), (Names{"Track 01.mp3", "Track.mp3"}));
}

// Random small folders and random renames: what the preview foresees for each file is what the batch then
// does on disk, every prompt answered Yes.
void expectForecastIsWhatHappens(const std::filesystem::path& base, bool ignoresCase, unsigned seed) {
    const Names pool{"a", "b", "c", "A", "B", "x.txt", "X.TXT", "y.txt", "1", "a1", "sub", ""};
    std::mt19937 random(seed);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::filesystem::path folder = base / ("round" + std::to_string(round));
        std::filesystem::create_directory(folder);
        InDirectory in(folder);
        for (const std::string& name : pool) {
            // On a case-insensitive folder "A" and "a" are one name: the first one made stands.
            if (!name.empty() && random() % 2 == 0 && !std::filesystem::exists(folder / name)) {
                if (name == "sub") {
                    std::filesystem::create_directory(folder / name);
                } else {
                    std::ofstream(folder / name) << name;
                }
            }
        }
        std::vector<CString> selection;
        std::map<std::string, std::string> to;
        Names expected;
        for (const std::string& name : NamesIn(folder)) {
            if (name != "sub" && random() % 4 != 0) {
                selection.emplace_back(name);
                to[name] = random() % 8 == 0 ? std::string(300, 'n') : pool[random() % pool.size()];
            } else {
                expected.push_back(name); // left alone by the batch
            }
        }
        const FolderSnapshot snapshot = FolderSnapshot::ReadCurrentDirectory();
        EXPECT_EQ(snapshot.ignoresCase, ignoresCase);
        const ForeseenRows rows = BatchForecast(snapshot, selection).Foresee(renamingBy(selection, to));

        std::vector<bool> failed(selection.size(), false);
        const MessageBoxHandler previous = SetMessageBoxHandler([](const CString&, UINT) { return IDYES; });
        RunBatch(
            testing::InCurrentFolder(), selection,
            [&to](std::size_t, const CString& old) { return std::optional<CString>(CString(to[old.str()])); },
            [&failed](std::size_t i, const CString&, RenameOutcome outcome) {
                failed[i] = outcome != RenameOutcome::Renamed;
            });
        SetMessageBoxHandler(previous);

        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(Fails(rows[i].status), failed[i]) << selection[i].str() << " to " << to[selection[i].str()];
            expected.emplace_back(rows[i].newName);
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(NamesIn(folder), expected);
    }
}

TEST(Preview, ForeseesWhatTheBatchDoesOnDisk) {
    TempDir dir(false);
    expectForecastIsWhatHappens(dir.Path(), false, 7);
}

TEST(Preview, ForeseesWhatTheBatchDoesOnACaseInsensitiveFolder) {
    CaseInsensitiveMount mount;
    if (!mount.Mounted()) {
        GTEST_SKIP() << mount.Reason();
    }
    expectForecastIsWhatHappens(mount.Path(), true, 11);
}

// One operation with random options, as its dialog would run it on the selection.
struct RandomBatch {
    std::string description;
    std::function<void(const BatchContext&, std::span<const CString>)> run;
    bool twoPasses = false; ///< a file can fail in each pass, but its row tells only the first failure
};

RandomBatch randomOperation(std::mt19937& random) {
    const Names texts{"", "a", "b", "A", "x", "1", ".", "..", " ", "ab", "/", "txt", "*", "**"};
    const auto text = [&] { return CString(texts[random() % texts.size()]); };
    const auto number = [&] { return CString(std::to_string(static_cast<int>(random() % 7) - 2)); };
    const auto pick = [&](auto... values) {
        const std::vector choices{values...};
        return choices[random() % choices.size()];
    };
    switch (random() % 7) {
    case 0: {
        CaseSpaceOptions options;
        options.caseRule = pick(CaseRule::NoChange, CaseRule::Lowercase, CaseRule::Uppercase, CaseRule::Capitalize);
        options.spacingRule =
            pick(SpacingRule::NoChange, SpacingRule::AddSpacesBetweenCaps, SpacingRule::RemoveSpaces,
                 SpacingRule::RemoveSpacesAndCapitalize, SpacingRule::TrimSpaces, SpacingRule::ReduceToSingleSpacing);
        options.andNumbers = pick(AndNumbers::Off, AndNumbers::On);
        return {"case and space",
                [options](const BatchContext& context, auto names) { ChangeCaseAndSpacing(context, options, names); },
                true};
    }
    case 1: {
        ExtensionOptions options;
        options.typedText = text();
        options.action = pick(ExtensionAction::Add, ExtensionAction::Change, ExtensionAction::Remove);
        options.whenAdding =
            pick(WhenAdding::DontAddNew, WhenAdding::AddNew, WhenAdding::AddIfDifferent, WhenAdding::Overwrite);
        return {"extension " + options.typedText.str(),
                [options](const BatchContext& context, auto names) { ChangeExtensions(context, options, names); }};
    }
    case 2: {
        AddTextOptions options;
        options.textToAdd = text();
        options.selectedText = text();
        options.place =
            pick(TextPlace::Beginning, TextPlace::End, TextPlace::BeforeSelectedText, TextPlace::AfterSelectedText);
        return {"add text " + options.textToAdd.str(),
                [options](const BatchContext& context, auto names) { AddTextToFiles(context, options, names); }};
    }
    case 3: {
        ReplaceOptions options;
        options.search = text();
        options.replacement = text();
        return {"replace " + options.search.str() + " by " + options.replacement.str(),
                [options](const BatchContext& context, auto names) { ReplaceInFiles(context, options, names); }};
    }
    case 4: {
        TrimOptions options;
        options.choice = pick(TrimChoice::Left, TrimChoice::Right, TrimChoice::Middle);
        options.howMany = number();
        options.from = number();
        options.to = number();
        return {"trim", [options](const BatchContext& context, auto names) { TrimFiles(context, options, names); }};
    }
    case 5: {
        NameNumberOptions options;
        options.selectedText = pick(CString(), CString(), text());
        options.startNumber = number();
        options.numberPosition = pick(NumberPosition::BeforeName, NumberPosition::AfterName);
        options.textPosition = pick(TextPosition::Before, TextPosition::After);
        options.selectionPosition = pick(SelectionPosition::Before, SelectionPosition::After);
        options.removeNumbers = random() % 2 == 0;
        options.bothSides = random() % 2 == 0;
        options.separator = pick(SeparatorChoice::NoSpaces, SeparatorChoice::Spaces, SeparatorChoice::Custom);
        options.customSeparator = text();
        options.optionalText = text();
        options.newFileName = pick(CString(), text(), CString("a1"));
        const NumberMode mode = pick(NumberMode::Append, NumberMode::FullyRename);
        return {"name and number", [options, mode](const BatchContext& context, auto names) {
                    NumberFiles(context, options, mode, names);
                }};
    }
    default:
        return {"remove numbers", [](const BatchContext& context, auto names) { RemoveNumbers(context, names); }};
    }
}

// Random small folders, random operations with random options: what the preview foresees for each file is
// what the operation then does on disk, every prompt answered Yes.
void expectEveryOperationIsForeseen(const std::filesystem::path& base, unsigned seed) {
    const Names pool{"a",
                     "b",
                     "A",
                     "B",
                     "a b",
                     "A B",
                     "ab",
                     "aab",
                     "x.txt",
                     "x1.txt",
                     "X.TXT",
                     "1",
                     "a1",
                     "a2",
                     "b.a",
                     ".p",
                     std::string(253, 'n'),
                     "sub"};
    std::mt19937 random(seed);
    for (int round = 0; round < 150; ++round) {
        const std::filesystem::path folder = base / ("op" + std::to_string(round));
        std::filesystem::create_directory(folder);
        InDirectory in(folder);
        for (const std::string& name : pool) {
            if (random() % 3 != 0 && !std::filesystem::exists(folder / name)) {
                if (name == "sub") {
                    std::filesystem::create_directory(folder / name);
                } else {
                    std::ofstream(folder / name) << name;
                }
            }
        }
        std::vector<CString> selection;
        std::map<std::string, std::string> expected; // name afterwards to the name it had
        for (const std::string& name : NamesIn(folder)) {
            if (name != "sub" && random() % 4 != 0) {
                selection.emplace_back(name);
            } else if (name != "sub") {
                expected[name] = name;
            }
        }
        std::shuffle(selection.begin(), selection.end(), random);
        const RandomBatch batch = randomOperation(random);
        SCOPED_TRACE("round " + std::to_string(round) + ": " + batch.description);

        const ForeseenRows rows =
            BatchForecast(FolderSnapshot::ReadCurrentDirectory(), selection).Foresee([&](const BatchContext& context) {
                batch.run(context, selection);
            });
        std::size_t prompts = 0;
        const MessageBoxHandler previous = SetMessageBoxHandler([&](const CString&, UINT) {
            ++prompts;
            return IDYES;
        });
        batch.run(testing::InCurrentFolder(), selection);
        SetMessageBoxHandler(previous);

        ASSERT_EQ(rows.size(), selection.size());
        std::size_t failing = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            expected[std::string(rows[i].newName)] = selection[i].str();
            failing += Fails(rows[i].status) ? 1 : 0;
            if (!Fails(rows[i].status)) {
                EXPECT_EQ(rows[i].status == PreviewStatus::Unchanged, rows[i].newName == selection[i].str())
                    << selection[i].str();
            }
        }
        std::map<std::string, std::string> actual;
        for (const std::string& name : NamesIn(folder)) {
            if (name != "sub") {
                actual[name] = testing::ReadFile(folder / name);
            }
        }
        EXPECT_EQ(actual, expected);
        if (batch.twoPasses) {
            EXPECT_GE(prompts, failing);
            EXPECT_EQ(prompts == 0, failing == 0);
        } else {
            EXPECT_EQ(prompts, failing) << "one prompt per failing row";
        }
    }
}

TEST(Preview, ForeseesEveryOperationOnDisk) {
    TempDir dir(false);
    expectEveryOperationIsForeseen(dir.Path(), 23);
}

TEST(Preview, ForeseesEveryOperationOnACaseInsensitiveFolder) {
    CaseInsensitiveMount mount;
    if (!mount.Mounted()) {
        GTEST_SKIP() << mount.Reason();
    }
    expectEveryOperationIsForeseen(mount.Path(), 29);
}

} // namespace
} // namespace corvane
