#include "engine/Preview.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/Batch.h"
#include "engine/RemoveNumbers.h"
#include "platform/core/MessageBox.h"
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
std::function<void()> renamingBy(const std::vector<CString>& selection, const std::map<std::string, std::string>& to) {
    return [&selection, &to] {
        RunBatch(selection, [&to](std::size_t, const CString& old) -> std::optional<CString> {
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
    const std::vector<PreviewRow> rows = forecast.Foresee(renamingBy(selection, to));
    const Expected expected[] = {
        {"a", PreviewStatus::TakenBySelection}, {"b2", PreviewStatus::Renamed},
        {"b", PreviewStatus::Renamed},          {"x", PreviewStatus::Renamed},
        {"e", PreviewStatus::TakenBySelection}, {"f", PreviewStatus::TakenByOther},
        {"g", PreviewStatus::Invalid},          {"h", PreviewStatus::Invalid},
        {"same", PreviewStatus::Unchanged},     {"lost", PreviewStatus::Missing},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].newName.str(), expected[i].newName) << selection[i].str();
        EXPECT_EQ(rows[i].status, expected[i].status) << selection[i].str();
    }
    const PreviewSummary summary = Summarize(rows);
    EXPECT_EQ(summary.changed, 3u);
    EXPECT_EQ(summary.unchanged, 1u);
    EXPECT_EQ(summary.failed, 6u);
}

TEST(Preview, OnACaseInsensitiveFolderTheLetterCaseOfOneFileIsNoClash) {
    const FolderSnapshot folder{{"notes.txt", "Other.txt", "b"}, true, 255};
    const std::vector<CString> selection = toList({"notes.txt", "b"});
    const std::map<std::string, std::string> to{{"notes.txt", "NOTES.TXT"}, {"b", "OTHER.TXT"}};
    const std::vector<PreviewRow> rows = BatchForecast(folder, selection).Foresee(renamingBy(selection, to));
    EXPECT_EQ(rows[0].status, PreviewStatus::Renamed);
    EXPECT_EQ(rows[0].newName.str(), "NOTES.TXT");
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
    const std::vector<PreviewRow> rows =
        BatchForecast(FolderSnapshot::ReadCurrentDirectory(), selection).Foresee([&] { RemoveNumbers(selection); });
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
        const std::vector<PreviewRow> rows = BatchForecast(snapshot, selection).Foresee(renamingBy(selection, to));

        std::vector<bool> failed(selection.size(), false);
        const MessageBoxHandler previous = SetMessageBoxHandler([](const CString&, UINT) { return IDYES; });
        RunBatch(
            selection,
            [&to](std::size_t, const CString& old) { return std::optional<CString>(CString(to[old.str()])); },
            [&failed](std::size_t i, const CString&, RenameOutcome outcome) {
                failed[i] = outcome != RenameOutcome::Renamed;
            });
        SetMessageBoxHandler(previous);

        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(Fails(rows[i].status), failed[i]) << selection[i].str() << " to " << to[selection[i].str()];
            expected.push_back(rows[i].newName.str());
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

} // namespace
} // namespace corvane
