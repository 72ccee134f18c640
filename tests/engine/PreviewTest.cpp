#include "engine/Preview.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "engine/AddText.h"
#include "engine/Batch.h"
#include "engine/CaseSpace.h"
#include "engine/DetailPattern.h"
#include "engine/Extension.h"
#include "engine/NameNumber.h"
#include "engine/RemoveNumbers.h"
#include "engine/RenamePlan.h"
#include "engine/Replace.h"
#include "engine/Trim.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Rename.h"
#include "platform/core/Unicode.h"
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

// The rows on show are foreseen before the rest: a row's outcome depends only on the requests before it, so a
// forecast stopped after the first k requests tells the first k rows as the whole one does, a chain and clashes
// among them included, without the batch going on to the rest of the selection.
TEST(Preview, TheFirstRowsAreForeseenRightBeforeTheRest) {
    NameList listed{"b", "a", "c", "d", "e", "taken"};
    std::vector<CString> selection = toList({"b", "a", "c", "d", "e"});
    std::map<std::string, std::string> to{
        {"b", "b2"},    // gives b up
        {"a", "b"},     // a chain: takes the name b gave up
        {"c", "taken"}, // clashes with a file not selected
        {"d", "e"},     // clashes with a selected file that is renamed only later
        {"e", "e2"},
    };
    for (int i = 0; i < 3000; ++i) {
        const std::string name = "file " + std::to_string(i);
        listed.push_back(name);
        selection.emplace_back(name);
        to[name] = name + " new";
    }
    // The last file takes the name that the fourth wanted, but only after the fourth asked for it.
    to["file 2999"] = "e";
    const BatchForecast forecast(FolderSnapshot{listed, false, 255}, selection);
    std::size_t asked = 0;
    const auto batch = [&](const BatchContext& context) {
        RunBatch(context, selection, [&](std::size_t, const CString& old) -> std::optional<CString> {
            ++asked;
            return CString(to.at(old.str()));
        });
    };
    const ForeseenRows whole = forecast.Foresee(batch);
    const Expected expected[] = {
        {"b2", PreviewStatus::Renamed},         {"b", PreviewStatus::Renamed},  {"c", PreviewStatus::TakenByOther},
        {"d", PreviewStatus::TakenBySelection}, {"e2", PreviewStatus::Renamed}, {"file 0 new", PreviewStatus::Renamed},
    };
    for (const std::size_t first : {std::size_t{1}, std::size_t{4}, std::size_t{6}, std::size_t{40}}) {
        asked = 0;
        const ForeseenRows rows = forecast.ForeseeFirst(first, batch);
        ASSERT_EQ(rows.size(), selection.size());
        // The rule is asked a few names ahead of the requests, so that their lookups are under way early.
        EXPECT_LE(asked, first + 5) << "the batch went on past the rows wanted";
        for (std::size_t row = 0; row < first; ++row) {
            EXPECT_EQ(rows[row].newName, whole[row].newName) << first << " rows, row " << row;
            EXPECT_EQ(rows[row].status, whole[row].status) << first << " rows, row " << row;
            EXPECT_EQ(rows.TakenName(row), whole.TakenName(row)) << first << " rows, row " << row;
            if (row < std::size(expected)) {
                EXPECT_EQ(rows[row].newName, expected[row].newName) << first << " rows, row " << row;
                EXPECT_EQ(rows[row].status, expected[row].status) << first << " rows, row " << row;
            }
        }
        // The rows not reached yet stand as they are.
        EXPECT_EQ(rows[first + 10].status, PreviewStatus::Unchanged);
        EXPECT_EQ(rows[first + 10].newName, selection[first + 10].str());
    }
    EXPECT_EQ(whole.TakenName(3), "e");
    EXPECT_EQ(whole[selection.size() - 1].status, PreviewStatus::Renamed); // e was free by then
    EXPECT_EQ(Summarize(whole).failed, 2u);

    // A forecast asked to stop ends at its next request, and one that was not asked to is the whole forecast.
    std::atomic<bool> stop{true};
    asked = 0;
    EXPECT_THROW((void)forecast.Foresee(batch, {}, nullptr, &stop), ForecastStopped);
    EXPECT_LE(asked, 5u) << "the stopped batch went on";
    stop = false;
    const ForeseenRows again = forecast.Foresee(batch, {}, nullptr, &stop);
    for (std::size_t row = 0; row < selection.size(); ++row) {
        ASSERT_EQ(again[row].newName, whole[row].newName) << row;
        ASSERT_EQ(again[row].status, whole[row].status) << row;
    }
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

// Rows that fail in both passes of a batch, more of them than a sort leaves in place among equals: each tells
// the first name it asked for, though the second pass asks in the other order and for other names.
TEST(Preview, ManyRowsFailingTwiceTellTheirFirstFailures) {
    const std::size_t count = 40;
    NameList listed;
    std::vector<CString> selection;
    std::vector<CString> backwards;
    std::map<std::string, std::string> first;
    std::map<std::string, std::string> second;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = "file " + std::to_string(i);
        listed.push_back(name);
        listed.push_back("first " + std::to_string(i));
        listed.push_back("second " + std::to_string(i));
        selection.emplace_back(name);
        first[name] = "first " + std::to_string(i);
        second[name] = "second " + std::to_string(i);
    }
    backwards.assign(selection.rbegin(), selection.rend());
    const ForeseenRows rows = BatchForecast({listed, false, 255}, selection).Foresee([&](const BatchContext& context) {
        renamingBy(selection, first)(context);
        renamingBy(backwards, second)(context);
    });
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(rows.Status(i), PreviewStatus::TakenByOther) << i;
        EXPECT_EQ(rows.TakenName(i), "first " + std::to_string(i));
    }
    EXPECT_EQ(Summarize(rows).failed, count);
}

// A row's status is its first failure whatever fails later, and a row that did not fail first on a taken name
// tells none; a file renamed away and back again is unchanged.
TEST(Preview, ARowTellsItsFirstFailureAndAFileRenamedBackIsUnchanged) {
    const FolderSnapshot folder{{"taken then invalid", "invalid then taken", "away and back", "other"}, false, 255};
    const std::vector<CString> selection = toList({"taken then invalid", "invalid then taken", "away and back"});
    const std::map<std::string, std::string> first{
        {"taken then invalid", "other"}, {"invalid then taken", "a/b"}, {"away and back", "away"}};
    const std::map<std::string, std::string> second{{"taken then invalid", ""}, {"invalid then taken", "other"}};
    const std::vector<CString> away = toList({"away"});
    const ForeseenRows rows = BatchForecast(folder, selection).Foresee([&](const BatchContext& context) {
        renamingBy(selection, first)(context);
        renamingBy(selection, second)(context);
        renamingBy(away, {{"away", "away and back"}})(context);
    });
    const Expected expected[] = {
        {"taken then invalid", PreviewStatus::TakenByOther},
        {"invalid then taken", PreviewStatus::Invalid},
        {"away and back", PreviewStatus::Unchanged},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(rows[i].newName, expected[i].newName);
        EXPECT_EQ(rows[i].status, expected[i].status) << expected[i].newName;
    }
    EXPECT_EQ(rows.TakenName(0), "other");
    EXPECT_EQ(rows.TakenName(1), "");
    const PreviewSummary summary = Summarize(rows);
    EXPECT_EQ(summary.changed, 0u);
    EXPECT_EQ(summary.unchanged, 1u);
}

// A selected file gone from the folder fails whatever its new name, as the batch does in each pass: a name that
// is no bare one is refused before the file is looked for, one too long only after it is not found.
TEST(Preview, AFileGoneFromTheFolderFailsWhateverItsNewName) {
    const std::vector<CString> selection = toList({"here", "gone 1", "gone 2", "gone 3", "gone 4", "gone 5"});
    const std::map<std::string, std::string> to{{"gone 1", ""},
                                                {"gone 2", "p/q"},
                                                {"gone 3", "gone 3"},
                                                {"gone 4", "found"},
                                                {"gone 5", std::string(300, 'n')}};
    const auto twoPasses = [&](const BatchContext& context) {
        renamingBy(selection, to)(context);
        renamingBy(selection, to)(context);
    };
    const ForeseenRows rows = BatchForecast({{"here"}, false, 255}, selection).Foresee(twoPasses);
    const PreviewStatus expected[] = {PreviewStatus::Unchanged, PreviewStatus::Invalid, PreviewStatus::Invalid,
                                      PreviewStatus::Missing,   PreviewStatus::Missing, PreviewStatus::Missing};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows.Status(i), expected[i]) << selection[i].str();
        EXPECT_EQ(rows.NewName(i), selection[i].str());
    }
    EXPECT_EQ(Summarize(rows).failed, 5u);

    const TempDir dir;
    dir.Touch("here");
    std::size_t prompts = 0;
    const MessageBoxHandler previous = SetMessageBoxHandler([&](const CString&, UINT) {
        ++prompts;
        return IDYES;
    });
    twoPasses(testing::InCurrentFolder());
    SetMessageBoxHandler(previous);
    EXPECT_EQ(prompts, 10u) << "each gone file stops the batch once a pass";
    EXPECT_EQ(dir.Names(), (Names{"here"}));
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

// Watches a batch run on disk, every prompt answered Yes, and tells for each row the failure the batch met there
// first, from the folder as it stands at the prompt (a rename that fails changes nothing): what a row's status
// should name, found without the forecast's code. Every file of these folders holds the name it was made with.
class FailuresOnDisk final : public BatchObserver {
  public:
    FailuresOnDisk(std::span<const CString> selection, const FolderSnapshot& folder)
        : m_failures(selection.size()), m_longestName(folder.longestName), m_ignoresCase(folder.ignoresCase),
          m_folder(FolderHandle::OpenCurrent()) {
        for (std::size_t row = 0; row < selection.size(); ++row) {
            m_rowOf[selection[row].str()] = row;
            m_listedRow[keyOf(selection[row].str())] = row;
            m_asking.push_back(selection[row].str());
        }
        s_watching = this;
        m_calls = SystemRenameCalls();
        m_calls.renameNoReplace = renameNoReplace;
        m_calls.lstat = lstat;
        m_folder.UseCallsForTesting(&m_calls);
        m_context.folder = &m_folder;
        m_context.observer = this;
        m_previous = SetMessageBoxHandler([this](const CString&, UINT) {
            ++m_prompts;
            m_prompted = true;
            noteFailure();
            return IDYES;
        });
    }
    ~FailuresOnDisk() {
        SetMessageBoxHandler(m_previous);
        s_watching = nullptr;
    }
    FailuresOnDisk(const FailuresOnDisk&) = delete;
    FailuresOnDisk& operator=(const FailuresOnDisk&) = delete;

    // Every operation walks the selection in its order, each pass from the top, and asks for each file by the
    // name its last rename that succeeded gave it.
    bool KeepGoing(std::size_t done, std::size_t) override {
        if (m_asked && !m_prompted) {
            m_asking[m_walk] = m_asked->second;
        }
        m_walk = done;
        m_asked.reset();
        m_prompted = false;
        return true;
    }

    /// The context to run the batch in: the current directory, watched.
    const BatchContext& Context() const { return m_context; }
    std::size_t Prompts() const { return m_prompts; }
    /// The kind the row of the selected file first named original should show, given the name it bears now.
    PreviewStatus KindOf(std::size_t row, const std::string& original, const std::string& now) const {
        return m_failures[row] ? *m_failures[row] : now == original ? PreviewStatus::Unchanged : PreviewStatus::Renamed;
    }

  private:
    // A request's names as rename first hands them to the system: a move, or a look at a name renamed to itself.
    static int renameNoReplace(int dir, const char* oldName, const char* newName) {
        s_watching->heard(oldName, newName);
        return SystemRenameCalls().renameNoReplace(dir, oldName, newName);
    }
    static int lstat(int dir, const char* name, struct stat* info) {
        s_watching->heard(name, name);
        return SystemRenameCalls().lstat(dir, name, info);
    }
    void heard(const char* oldName, const char* newName) {
        if (!m_asked) {
            m_asked.emplace(oldName, newName);
        }
    }

    std::string keyOf(std::string name) const {
        if (m_ignoresCase) {
            for (char& ch : name) {
                ch = ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch | 0x20) : ch;
            }
        }
        return name;
    }

    // A failure is the row's of the file that bears the old name; where none does, the row of the selected file
    // listed under that name, gone from the folder (another walk may ask for that name after it took it).
    void noteFailure() {
        const std::string& from = m_asking[m_walk];
        if (m_asked) {
            EXPECT_EQ(m_asked->first, from) << "the request is not for the name the file bears";
        }
        std::optional<std::size_t> row;
        struct stat info {};
        if (::lstat(from.c_str(), &info) == 0) {
            const auto bearer = m_rowOf.find(testing::ReadFile(from));
            if (bearer != m_rowOf.end()) {
                row = bearer->second;
            }
        } else if (const auto listed = m_listedRow.find(keyOf(from)); listed != m_listedRow.end()) {
            row = listed->second;
        }
        if (!row) {
            ADD_FAILURE() << "the batch asks at " << from << ", which is no selected file's";
        } else if (!m_failures[*row]) {
            m_failures[*row] = failureMet();
        }
    }

    PreviewStatus failureMet() const {
        if (!m_asked) {
            return PreviewStatus::Invalid; // refused before the system was asked
        }
        const auto& [from, to] = *m_asked;
        struct stat info {};
        // The system looks for the file before it weighs the new name's length.
        if (::lstat(from.c_str(), &info) != 0) {
            return from.size() > m_longestName ? PreviewStatus::Invalid : PreviewStatus::Missing;
        }
        if (to.size() > m_longestName) {
            return PreviewStatus::Invalid;
        }
        if (::lstat(to.c_str(), &info) != 0) {
            ADD_FAILURE() << "renaming " << from << " to " << to << " failed, yet the name is free";
            return PreviewStatus::Unchanged;
        }
        return !S_ISDIR(info.st_mode) && m_rowOf.count(testing::ReadFile(to)) > 0 ? PreviewStatus::TakenBySelection
                                                                                  : PreviewStatus::TakenByOther;
    }

    static inline FailuresOnDisk* s_watching = nullptr;
    std::map<std::string, std::size_t> m_rowOf;     ///< by the name a selected file was made with, which it holds
    std::map<std::string, std::size_t> m_listedRow; ///< by the key of the name it was listed with
    std::vector<std::string> m_asking;              ///< per walk entry: the name its file is asked for by
    std::vector<std::optional<PreviewStatus>> m_failures;
    std::size_t m_longestName;
    bool m_ignoresCase;
    std::size_t m_walk = 0;
    std::optional<std::pair<std::string, std::string>> m_asked;
    bool m_prompted = false;
    std::size_t m_prompts = 0;
    MessageBoxHandler m_previous;
    FolderHandle m_folder;
    RenameCalls m_calls{};
    BatchContext m_context;
};

// Each row's status against what the batch did on disk: its first failure, else whether it changed; a row left
// alone for a reason counts as unchanged. now: each file's name after the batch, by the name it was made with.
void expectKindsOnDisk(const ForeseenRows& rows, std::span<const CString> selection, const FailuresOnDisk& disk,
                       const std::map<std::string, std::string>& now) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& original = selection[i].str();
        const auto found = now.find(original);
        const PreviewStatus expected = disk.KindOf(i, original, found == now.end() ? original : found->second);
        const PreviewStatus foreseen =
            rows.Status(i) == PreviewStatus::LeftAlone ? PreviewStatus::Unchanged : rows.Status(i);
        EXPECT_EQ(static_cast<int>(foreseen), static_cast<int>(expected)) << original << " became " << rows[i].newName;
    }
}

// Each file's name by the name it was made with, which it holds.
std::map<std::string, std::string> namesByContent(const std::filesystem::path& folder) {
    std::map<std::string, std::string> names;
    for (const std::string& name : NamesIn(folder)) {
        if (!std::filesystem::is_directory(folder / name)) {
            names[testing::ReadFile(folder / name)] = name;
        }
    }
    return names;
}

// Random small folders and random renames: what the preview foresees for each file is what the batch then
// does on disk, every prompt answered Yes. Some selected files are gone by the time the batch runs.
void expectForecastIsWhatHappens(const std::filesystem::path& base, bool ignoresCase, unsigned seed) {
    const Names pool{"a", "b", "c", "A", "B", "x.txt", "X.TXT", "y.txt", "1", "a1", "sub", "", "p/q"};
    std::mt19937 random(seed);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::filesystem::path folder = base / ("round" + std::to_string(round));
        std::filesystem::create_directory(folder);
        InDirectory in(folder);
        for (const std::string& name : pool) {
            // On a case-insensitive folder "A" and "a" are one name: the first one made stands.
            if (IsBareName(name) && random() % 2 == 0 && !std::filesystem::exists(folder / name)) {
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
                if (random() % 6 == 0) {
                    std::filesystem::remove(folder / name); // the listing is older than the folder
                }
            } else {
                expected.push_back(name); // left alone by the batch
            }
        }
        const FolderSnapshot snapshot = FolderSnapshot::ReadCurrentDirectory();
        EXPECT_EQ(snapshot.ignoresCase, ignoresCase);
        const ForeseenRows rows = BatchForecast(snapshot, selection).Foresee(renamingBy(selection, to));

        const FailuresOnDisk disk(selection, snapshot);
        RunBatch(disk.Context(), selection,
                 [&to](std::size_t, const CString& old) { return std::optional<CString>(CString(to[old.str()])); });

        const std::map<std::string, std::string> now = namesByContent(folder);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (now.count(selection[i].str()) > 0) {
                expected.emplace_back(rows[i].newName);
            } else {
                EXPECT_EQ(rows[i].newName, selection[i].str()) << "a file gone keeps its row's name";
            }
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(NamesIn(folder), expected);
        expectKindsOnDisk(rows, selection, disk, now);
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
    std::function<void(const BatchContext&, NameSpan)> run;
    bool twoPasses = false; ///< a file can fail in each pass, but its row tells only the first failure
    /// Puts the selection in the order the batch walks it, where that is not the file list's.
    std::function<void(std::vector<CString>&)> arrange = {};
};

RandomBatch randomOperation(std::mt19937& random) {
    const Names texts{"", "a", "b", "A", "x", "1", ".", "..", " ", "ab", "/", "txt", "*", "**"};
    const auto text = [&] { return CString(texts[random() % texts.size()]); };
    const auto number = [&] { return CString(std::to_string(static_cast<int>(random() % 7) - 2)); };
    const auto pick = [&](auto... values) {
        const std::vector choices{values...};
        return choices[random() % choices.size()];
    };
    switch (random() % 8) {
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
    case 6: {
        // Made-up details, a plain function of the name, so that the forecast and the batch see the same ones.
        const Names patterns{"{taken:%Y}", "{title}",         "{title|name}", "{name}{n}", "{taken|modified:%d}{n:2}",
                             "",           "{name}",          "{ext}",        ".",         "{title}{track}",
                             "{n::0}",     "{title|taken:%Y}"};
        const std::string text = patterns[random() % patterns.size()];
        const DetailOrder order = pick(DetailOrder::FileList, DetailOrder::DateTaken, DetailOrder::Size);
        const DetailPattern pattern = std::get<DetailPattern>(ParseDetailPattern(text));
        // The batch walks the files in the chosen order, as the dialog hands them to it: the selection is put in
        // that order before both the forecast and the batch see it.
        const auto detailsOf = [](NameSpan names) {
            const Names titles{"", "a", "A", "/", "..", ".", "x.txt", "a b", std::string(253, 'n')};
            std::vector<FileDetails> details;
            for (std::size_t i = 0; i < names.size(); ++i) {
                const std::size_t h = std::hash<std::string_view>()(names[i]);
                FileDetails& d = details.emplace_back();
                d.found = true;
                d.size = h % 5;
                if (h % 3 != 0) {
                    d.taken = DetailTime{2000 + static_cast<int>(h % 3), 1, 1 + static_cast<int>(h % 5)};
                }
                d.title = CleanDetailText(titles[h / 7 % titles.size()]);
                d.track = static_cast<std::uint32_t>(h / 11 % 3);
            }
            return details;
        };
        RandomBatch batch{"name from details " + text,
                          [pattern, detailsOf](const BatchContext& context, NameSpan names) {
                              NameFromDetails(context, pattern, names, detailsOf(names));
                          }};
        batch.arrange = [order, detailsOf](std::vector<CString>& names) {
            std::vector<CString> ordered;
            for (const std::size_t i : OrderByDetails(detailsOf(names), order)) {
                ordered.push_back(names[i]);
            }
            names = std::move(ordered);
        };
        return batch;
    }
    default:
        return {"remove numbers", [](const BatchContext& context, auto names) { RemoveNumbers(context, names); }};
    }
}

void expectSameRows(const ForeseenRows& rows, const ForeseenRows& expected) {
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows.NewName(i), expected.NewName(i)) << i;
        EXPECT_EQ(rows.Status(i), expected.Status(i)) << i;
        EXPECT_EQ(rows.TakenName(i), expected.TakenName(i)) << i;
        EXPECT_EQ(rows.LeftAloneReason(i), expected.LeftAloneReason(i)) << i;
    }
}

void expectSameRequests(const std::vector<RenameRequest>& requests, const std::vector<RenameRequest>& expected) {
    ASSERT_EQ(requests.size(), expected.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].oldName, expected[i].oldName) << i;
        EXPECT_EQ(requests[i].newName, expected[i].newName) << i;
        EXPECT_EQ(requests[i].foreseen, expected[i].foreseen) << i;
        EXPECT_EQ(requests[i].startsPass, expected[i].startsPass) << i;
    }
}

// The program foresees over its compact list of the selected names, and a batch may walk strings of its own
// rather than the forecast's (a second pass over names it changed): a forecast finds a selected file by the
// very entry the batch read it from only where that is the forecast's own, and looks its name up elsewhere.
// Both give the rows and requests of a forecast over the names as strings.
void expectSameWhereverTheNamesLie(const FolderSnapshot& snapshot, const std::vector<CString>& selection,
                                   const RandomBatch& batch) {
    std::vector<RenameRequest> asStrings, asListed, apart;
    const BatchForecast overStrings(snapshot, selection);
    const ForeseenRows expected = overStrings.Foresee(
        [&](const BatchContext& context) { batch.run(context, selection); }, {}, &asStrings);
    const NameList listed = ListOf(selection);
    ASSERT_EQ(listed.size(), selection.size());
    expectSameRows(BatchForecast(snapshot, listed)
                       .Foresee([&](const BatchContext& context) { batch.run(context, listed); }, {}, &asListed),
                   expected);
    expectSameRequests(asListed, asStrings);
    const std::vector<CString> copies = selection;
    expectSameRows(
        overStrings.Foresee([&](const BatchContext& context) { batch.run(context, copies); }, {}, &apart), expected);
    expectSameRequests(apart, asStrings);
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
                if (random() % 8 == 0) {
                    std::filesystem::remove(folder / name); // the listing is older than the folder
                }
            } else if (name != "sub") {
                expected[name] = name;
            }
        }
        std::shuffle(selection.begin(), selection.end(), random);
        const RandomBatch batch = randomOperation(random);
        if (batch.arrange) {
            batch.arrange(selection);
        }
        SCOPED_TRACE("round " + std::to_string(round) + ": " + batch.description);

        const FolderSnapshot snapshot = FolderSnapshot::ReadCurrentDirectory();
        const ForeseenRows rows = BatchForecast(snapshot, selection).Foresee([&](const BatchContext& context) {
            batch.run(context, selection);
        });
        expectSameWhereverTheNamesLie(snapshot, selection, batch);
        const FailuresOnDisk disk(selection, snapshot);
        batch.run(disk.Context(), selection);
        const std::size_t prompts = disk.Prompts();

        ASSERT_EQ(rows.size(), selection.size());
        const std::map<std::string, std::string> now = namesByContent(folder);
        std::size_t failing = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (now.count(selection[i].str()) > 0) {
                expected[std::string(rows[i].newName)] = selection[i].str();
            } else {
                EXPECT_EQ(rows[i].newName, selection[i].str()) << "a file gone keeps its row's name";
            }
            failing += Fails(rows[i].status) ? 1 : 0;
        }
        std::map<std::string, std::string> actual;
        for (const auto& [original, name] : now) {
            actual[name] = original;
        }
        EXPECT_EQ(actual, expected);
        expectKindsOnDisk(rows, selection, disk, now);
        if (batch.twoPasses) {
            EXPECT_GE(prompts, failing);
            EXPECT_EQ(prompts == 0, failing == 0);
        } else {
            EXPECT_EQ(prompts, failing) << "one prompt per failing row";
        }
    }
}

// The same random folders and operations, each run from its plan with making way and skipping on and off, in
// fresh copies of one folder: the plan's outcome for each request is what happens on disk, each prompt is a step
// foreseen to fail, and making way never fails a file that succeeds as asked.
void expectEveryPlanIsWhatHappens(const std::filesystem::path& base, unsigned seed) {
    const Names pool{"a", "b", "A", "B", "ab", "b.a", "x.txt", "x1.txt", "X.TXT", "1", "2", "a1", "a2", "3", "sub"};
    std::mt19937 random(seed);
    int madeWay = 0; // rounds where making way spared a failure
    for (int round = 0; round < 80; ++round) {
        Names present;
        for (const std::string& name : pool) {
            if (random() % 4 != 0) {
                present.push_back(name);
            }
        }
        Names selected;
        Names gone;
        for (const std::string& name : present) {
            if (name != "sub" && random() % 5 != 0) {
                selected.push_back(name);
                if (random() % 10 == 0) {
                    gone.push_back(name);
                }
            }
        }
        std::shuffle(selected.begin(), selected.end(), random);
        RandomBatch batch = randomOperation(random);
        if (random() % 3 == 0) {
            // Every file takes the next one's name: a cycle, or a chain whose last file takes a name of its own.
            const bool cycle = random() % 2 == 0;
            batch = {cycle ? "cycle" : "shift", [cycle](const BatchContext& context, NameSpan names) {
                         RunBatch(context, names, [&](std::size_t i, const CString&) {
                             return std::optional<CString>(i + 1 < names.size() ? CString(names[i + 1])
                                                           : cycle              ? CString(names[0])
                                                                                : CString("z"));
                         });
                     }};
        }
        std::size_t failuresAsAsked = 0;
        for (const MakeWay makeWay : {MakeWay::Off, MakeWay::On}) {
            for (const SkipFailures skip : {SkipFailures::Off, SkipFailures::On}) {
                SCOPED_TRACE("round " + std::to_string(round) + ": " + batch.description +
                             (makeWay == MakeWay::On ? ", making way" : "") +
                             (skip == SkipFailures::On ? ", skipping" : ""));
                const std::filesystem::path folder =
                    base / ("plan" + std::to_string(round) + "-" + std::to_string(static_cast<int>(makeWay)) +
                            std::to_string(static_cast<int>(skip)));
                std::filesystem::create_directory(folder);
                InDirectory in(folder);
                std::map<std::string, std::string> expected; // name afterwards to the name it had
                for (const std::string& name : present) {
                    if (name == "sub") {
                        std::filesystem::create_directory(folder / name);
                    } else if (!std::filesystem::exists(folder / name)) {
                        std::ofstream(folder / name) << name;
                        expected[name] = name;
                    }
                }
                // Where letter case does not count, a name that another spelling took first is not in the folder.
                std::vector<CString> selection;
                for (const std::string& name : selected) {
                    if (expected.contains(name)) {
                        selection.emplace_back(name);
                    }
                }
                if (batch.arrange) {
                    batch.arrange(selection);
                }
                for (const std::string& name : gone) { // the listing is older than the folder
                    if (expected.erase(name) > 0) {
                        std::filesystem::remove(folder / name);
                    }
                }
                const FolderSnapshot snapshot = FolderSnapshot::ReadCurrentDirectory();
                std::vector<RenameRequest> requests;
                BatchForecast(snapshot, selection)
                    .Foresee([&](const BatchContext& context) { batch.run(context, selection); }, {}, &requests);
                const RenamePlan plan =
                    PlanBatch(requests, HeldByOthers(snapshot, requests), snapshot.ignoresCase, makeWay, skip);
                ASSERT_EQ(plan.outcome.size(), requests.size());

                std::size_t failures = 0;
                for (std::size_t i = 0; i < requests.size(); ++i) {
                    if (Fails(plan.outcome[i])) {
                        ++failures;
                    } else if (makeWay == MakeWay::On) {
                        EXPECT_FALSE(Fails(requests[i].foreseen) &&
                                     requests[i].foreseen != PreviewStatus::TakenBySelection)
                            << requests[i].oldName.str();
                    }
                }
                // The plan's steps on a model of the folder, each a rename that never replaces: the steps foreseen
                // to fail fail there, every other one succeeds, and the model ends as the disk does.
                std::string buffer;
                const auto key = [&](const CString& name) {
                    return snapshot.ignoresCase ? std::string(FoldLetterCase(name.str(), buffer)) : name.str();
                };
                std::map<std::string, std::pair<std::string, std::string>> model; // key to (name, first name)
                for (const auto& [name, original] : expected) {
                    model[key(CString(name))] = {name, original};
                }
                model[key(CString("sub"))] = {"sub", ""};
                for (const PlannedStep& step : plan.steps) {
                    const auto from = model.find(key(step.from));
                    const std::string to = key(step.to);
                    const bool valid = IsBareName(step.to) && step.to.str().size() <= snapshot.longestName;
                    const bool succeeds = from != model.end() && valid && (to == from->first || !model.contains(to));
                    EXPECT_EQ(succeeds, step.kind != StepKind::Fails) << step.from.str() << " to " << step.to.str();
                    if (succeeds) {
                        const std::string original = from->second.second;
                        model.erase(from);
                        model[to] = {step.to.str(), original};
                    }
                }
                std::map<std::string, std::string> at; // name afterwards to the name it had
                for (const auto& [k, entry] : model) {
                    if (entry.first != "sub" || !entry.second.empty()) {
                        at[entry.first] = entry.second;
                    }
                }
                if (makeWay == MakeWay::Off) {
                    failuresAsAsked = failures;
                } else {
                    EXPECT_LE(failures, failuresAsAsked);
                    madeWay += skip == SkipFailures::Off && failures < failuresAsAsked ? 1 : 0;
                }
                std::size_t foreseenPrompts = 0;
                for (const PlannedStep& step : plan.steps) {
                    foreseenPrompts += step.kind == StepKind::Fails ? 1 : 0;
                }
                EXPECT_EQ(foreseenPrompts, skip == SkipFailures::On ? 0 : failures);

                int prompts = 0;
                const MessageBoxHandler previous = SetMessageBoxHandler([&](const CString&, UINT) {
                    ++prompts;
                    return IDYES;
                });
                const FolderHandle handle = FolderHandle::OpenCurrent();
                BatchContext context;
                context.folder = &handle;
                RunPlan(context, plan);
                SetMessageBoxHandler(previous);
                EXPECT_EQ(static_cast<std::size_t>(prompts), foreseenPrompts);
                std::map<std::string, std::string> actual;
                for (const auto& [original, name] : namesByContent(folder)) {
                    actual[name] = original;
                }
                EXPECT_EQ(actual, at);
            }
        }
    }
    EXPECT_GT(madeWay, 0) << "no round had a failure that making way spares";
}

TEST(Preview, EveryPlanWithEachOptionIsWhatHappensOnDisk) {
    TempDir dir(false);
    expectEveryPlanIsWhatHappens(dir.Path(), 31);
}

TEST(Preview, EveryPlanWithEachOptionIsWhatHappensOnACaseInsensitiveFolder) {
    CaseInsensitiveMount mount;
    if (!mount.Mounted()) {
        GTEST_SKIP() << mount.Reason();
    }
    expectEveryPlanIsWhatHappens(mount.Path(), 37);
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
