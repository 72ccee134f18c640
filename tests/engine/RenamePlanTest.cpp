/*
 * Plans batches of renames whose new names are held by other files, then runs them in real
 * folders. A batch is first foreseen from a snapshot of the current directory, the resulting
 * requests go to PlanRenames, and RunPlan carries the plan out. The folder is then compared with
 * the plan's outcome. Each file's content is its original name, so a listing of names and contents
 * shows where every file went. Foreseeing and running both work on the current directory, so the
 * folder under test has to be entered first.
 */
#include "engine/RenamePlan.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/Batch.h"
#include "engine/Preview.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Rename.h"
#include "tests/engine/Folder.h"
#include "tests/platform/core/CaseInsensitiveMount.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

namespace corvane {
namespace {

using testing::CaseInsensitiveMount;
using testing::Contents;
using testing::FolderContents;
using testing::InDirectory;
using testing::ScriptedMessageBoxes;
using testing::TempDir;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The counts are written by hand, not derived from the planner, so a planner that is wrong but
// consistent with itself still fails. PlanRenames' two options double the expectations: making way
// changes how many renames fail, while skipping only changes whether the failing ones are
// attempted.
struct Case {
    std::string name;
    std::vector<std::string> others; ///< files of the folder outside the selection
    Pairs renames;                   ///< the selection in batch order, each file with its new name
    std::size_t failuresAsAsked;     ///< foreseen by the preview with both options off
    // Failures that remain because the wanted name is held outside the selection, is claimed by an
    // earlier file, or belongs to a file that cannot move itself.
    std::size_t failuresMakingWay;
    std::size_t stepsMakingWay; ///< with skipping on: temporary steps included
};

// Each file wants the name of the next one, so in batch order only the last can move: with 1000
// files, 1 to 999 find their new name taken and 1000 becomes 1001. Run from the end, the same
// batch needs 1000 steps and no temporary name.
Pairs ShiftByOne(int count) {
    Pairs pairs;
    for (int i = 1; i <= count; ++i) {
        pairs.emplace_back(std::to_string(i), std::to_string(i + 1));
    }
    return pairs;
}

// A cycle costs one step more than it has files. In the mix, ten fail as asked: p, q, c1, u, v,
// d2, k, r1, r2 and r3. Making way leaves u, v, d2 and k. The 13 steps are 3 for the swap, 2 for
// the chain, 4 for the three-cycle and one each for d1, h, late and same, so a rename to itself
// counts as a step too.
std::vector<Case> Cases() {
    return {
        {"shift by one", {}, ShiftByOne(1000), 999, 0, 1000},
        {"swap", {}, {{"a", "b"}, {"b", "a"}}, 2, 0, 3},
        {"three-cycle", {}, {{"a", "b"}, {"b", "c"}, {"c", "a"}}, 3, 0, 4},
        {"chain", {}, {{"a", "b"}, {"b", "c"}, {"c", "d"}}, 2, 0, 3},
        {"chain in its own order", {}, {{"c", "d"}, {"b", "c"}, {"a", "b"}}, 0, 0, 3},
        {"held by an unselected file", {"x"}, {{"a", "x"}, {"b", "a"}}, 2, 2, 0},
        {"mix",
         {"x"},
         {{"p", "q"},       // swap
          {"q", "p"},       //
          {"c1", "c2"},     // chain ending at a free name
          {"c2", "c3"},     //
          {"u", "x"},       // held outside
          {"v", "u"},       // waits on a file that cannot move
          {"d1", "z"},      // two files asking for one name: the first has it
          {"d2", "z"},      //
          {"k", "h"},       // asks for a name that a file frees and a later file takes as asked
          {"h", "h2"},      //
          {"late", "h"},    //
          {"same", "same"}, // a rename to itself
          {"r1", "r2"},     // a three-cycle in the middle of it all
          {"r2", "r3"},     //
          {"r3", "r1"}},    //
         10,
         4,
         13},
    };
}

struct Forecast {
    ForeseenRows rows;
    std::vector<RenameRequest> requests;
};

// Foresees the batch that renames the selection as the pairs say, against the folder as it is on disk.
Forecast Foresee(const std::vector<CString>& selection, const Pairs& pairs) {
    // The snapshot is of the process's current directory, and it must be taken after the files are
    // created, or their names would count as free.
    FolderSnapshot folder = FolderSnapshot::ReadCurrentDirectory();
    const BatchForecast forecast(std::move(folder), selection);
    Forecast result;
    result.rows = forecast.Foresee(
        [&](const BatchContext& context) {
            // New names are looked up by position, so pairs must list the same files in the same
            // order as selection.
            RunBatch(context, selection,
                     [&](std::size_t i, const CString&) { return std::optional<CString>(pairs[i].second); });
        },
        {}, &result.requests);
    return result;
}

// Returns the selection in the order of c.renames, which lets plan.outcome[i],
// forecast.requests[i] and c.renames[i] all speak of the same file.
std::vector<CString> Touch(const TempDir& dir, const Case& c) {
    for (const std::string& other : c.others) {
        dir.Touch(other, other);
    }
    std::vector<CString> selection;
    for (const auto& [from, to] : c.renames) {
        dir.Touch(from, from);
        selection.emplace_back(from);
    }
    return selection;
}

std::size_t CountFailures(const std::vector<PreviewStatus>& outcome) {
    std::size_t failures = 0;
    for (const PreviewStatus status : outcome) {
        failures += Fails(status) ? 1 : 0;
    }
    return failures;
}

// What the folder holds after the plan ran as foreseen: every file that succeeds under its new name, the rest
// and the unselected ones under their own, and nothing else.
FolderContents Foreseen(const Case& c, const RenamePlan& plan) {
    FolderContents expected;
    for (const std::string& other : c.others) {
        expected[other] = other;
    }
    for (std::size_t i = 0; i < c.renames.size(); ++i) {
        const auto& [from, to] = c.renames[i];
        // The value is the original name in both branches, since a rename moves the content along.
        // For a failed a to b the entry is a holding a; for a successful one it is b holding a.
        expected[Fails(plan.outcome[i]) ? from : to] = from;
    }
    return expected;
}

// Seven cases under four combinations of options give 28 runs. Each plans, runs and then undoes
// its batch, so both directions are checked on disk.
TEST(RenamePlan, RunsOnDiskAsTheForecastShowsWithEachOption) {
    for (const Case& c : Cases()) {
        for (const MakeWay makeWay : {MakeWay::Off, MakeWay::On}) {
            for (const SkipFailures skip : {SkipFailures::Off, SkipFailures::On}) {
                SCOPED_TRACE(c.name + (makeWay == MakeWay::On ? ", making way" : "") +
                             (skip == SkipFailures::On ? ", skipping" : ""));
                // A new folder for each combination keeps files left by one run from blocking
                // names in the next.
                TempDir dir;
                const std::vector<CString> selection = Touch(dir, c);
                const Forecast forecast = Foresee(selection, c.renames);
                ASSERT_EQ(forecast.requests.size(), c.renames.size());
                // Only unselected files are reported as taken from outside. Names held by selected
                // files already reach the planner through the status in each request.
                const std::set<std::string> others(c.others.begin(), c.others.end());
                const RenamePlan plan = PlanRenames(
                    forecast.requests, [&](const CString& name) { return others.contains(name.str()); }, false, makeWay,
                    skip);
                ASSERT_EQ(plan.outcome.size(), c.renames.size());

                // As asked, the plan is the preview itself.
                if (makeWay == MakeWay::Off) {
                    for (std::size_t i = 0; i < c.renames.size(); ++i) {
                        ASSERT_EQ(plan.outcome[i], forecast.rows.Status(i)) << c.renames[i].first;
                    }
                }
                const std::size_t failures = CountFailures(plan.outcome);
                EXPECT_EQ(failures, makeWay == MakeWay::On ? c.failuresMakingWay : c.failuresAsAsked);
                // Skipped renames are still reported as failures in the outcome; the counter only
                // tells how many of them were left out of the run.
                EXPECT_EQ(plan.skipped, skip == SkipFailures::On ? failures : 0);
                // The step count is checked only with both options on, because without skipping
                // the failing renames are still tried and would have to be counted as well.
                if (makeWay == MakeWay::On && skip == SkipFailures::On) {
                    EXPECT_EQ(plan.steps.size(), c.stepsMakingWay);
                }

                ScriptedMessageBoxes boxes;
                // Without skipping, each failing rename runs into its error and asks whether to go
                // on. One Yes per failure lets the batch reach its end; with skipping on, no
                // prompt may appear.
                if (skip == SkipFailures::Off) {
                    for (std::size_t i = 0; i < failures; ++i) {
                        boxes.Expect(MB_YESNO, IDYES, kRenameErrorPrompt);
                    }
                }
                const FolderHandle folder = FolderHandle::OpenCurrent();
                // Collects the renames actually made, as opposed to those planned, for the undo
                // below.
                RenameSteps steps;
                BatchContext context;
                context.folder = &folder;
                context.steps = &steps;
                EXPECT_TRUE(RunPlan(context, plan));
                EXPECT_TRUE(boxes.Done());
                EXPECT_EQ(Contents(dir), Foreseen(c, plan));

                // Undo plays the recorded steps back, the temporary ones included.
                for (std::size_t k = steps.size(); k-- > 0;) {
                    // Going backwards matters: a swap recorded as a to temporary, b to a,
                    // temporary to b is undone as b to temporary, a to b, temporary to a. Played
                    // forwards, the first move back would hit a name that is still in use.
                    const RenameStep step = steps[k].Step();
                    ASSERT_EQ(rename(step.newName, step.oldName), 0) << step.newName.str();
                }
                FolderContents before;
                for (const std::string& other : c.others) {
                    before[other] = other;
                }
                for (const auto& [from, to] : c.renames) {
                    before[from] = from;
                }
                EXPECT_EQ(Contents(dir), before);
            }
        }
    }
}

TEST(RenamePlan, ChainsNeedNoTemporaryNameAndEachCycleOneVisibleOne) {
    // Written by hand instead of foreseen, so no folder is needed: a, b and c form a cycle, while
    // d and e form a chain whose last target is free.
    const std::vector<RenameRequest> requests = {
        {"a", "b", PreviewStatus::TakenBySelection}, {"b", "c", PreviewStatus::TakenBySelection},
        {"c", "a", PreviewStatus::TakenBySelection}, {"d", "e", PreviewStatus::TakenBySelection},
        {"e", "f", PreviewStatus::Renamed},
    };
    // Occupies the first temporary name the planner would choose, forcing it on to the numbered
    // form.
    const auto takenOutside = [](const CString& name) { return name == CString("(renaming) a"); };
    const RenamePlan plan = PlanRenames(requests, takenOutside, false, MakeWay::On, SkipFailures::Off);
    std::vector<std::pair<std::string, std::string>> steps;
    for (const PlannedStep& step : plan.steps) {
        steps.emplace_back(step.from.str(), step.to.str());
    }
    // The cycle's first file waits under a visible name that nothing else holds; the chain runs from its end.
    EXPECT_EQ(steps,
              (std::vector<std::pair<std::string, std::string>>{
                  {"a", "(renaming 2) a"}, {"c", "a"}, {"b", "c"}, {"(renaming 2) a", "b"}, {"e", "f"}, {"d", "e"}}));
    // Steps 0 and 3 enclose the cycle. Moving a aside frees its name for c, c's name goes to b,
    // and only then is b free for the waiting file.
    EXPECT_EQ(plan.steps[0].kind, StepKind::ToTemporary);
    EXPECT_EQ(plan.steps[3].kind, StepKind::FromTemporary);
    EXPECT_EQ(CountFailures(plan.outcome), 0u);
}

TEST(RenamePlan, LetterCaseSwapOnAFolderThatIgnoresCase) {
    CaseInsensitiveMount mount;
    if (!mount.Mounted()) {
        GTEST_SKIP() << mount.Reason();
    }
    // Foresee and FolderHandle::OpenCurrent both look at the current directory, so the test has to
    // stay inside the mount until the plan has run.
    const InDirectory in(mount.Path());
    for (const char* name : {"Alpha.txt", "beta.txt", "gamma.txt"}) {
        std::FILE* file = std::fopen(name, "w");
        ASSERT_NE(file, nullptr);
        std::fputs(name, file);
        std::fclose(file);
    }
    // Each asks for the other's name in another letter case; the third only changes its own letter case.
    const Pairs pairs = {{"Alpha.txt", "BETA.txt"}, {"beta.txt", "alpha.TXT"}, {"gamma.txt", "Gamma.txt"}};
    const std::vector<CString> selection = {"Alpha.txt", "beta.txt", "gamma.txt"};
    const Forecast forecast = Foresee(selection, pairs);
    EXPECT_EQ(forecast.rows.Status(0), PreviewStatus::TakenBySelection);
    EXPECT_EQ(forecast.rows.Status(2), PreviewStatus::Renamed);
    // The third argument is true for this folder, which ignores letter case, and false in the
    // other tests. Without regard to case, BETA.txt is the name beta.txt holds, so the first two
    // requests form a swap.
    const RenamePlan plan = PlanRenames(
        forecast.requests, [](const CString&) { return false; }, true, MakeWay::On, SkipFailures::Off);
    EXPECT_EQ(CountFailures(plan.outcome), 0u);
    // Three steps for the swap and one for gamma.txt, whose new name is held by nobody but itself
    // and so needs no detour.
    EXPECT_EQ(plan.steps.size(), 4u);
    ScriptedMessageBoxes boxes; // none
    const FolderHandle folder = FolderHandle::OpenCurrent();
    BatchContext context;
    context.folder = &folder;
    EXPECT_TRUE(RunPlan(context, plan));
    EXPECT_EQ(Contents(mount.Path()),
              (FolderContents{{"BETA.txt", "Alpha.txt"}, {"alpha.TXT", "beta.txt"}, {"Gamma.txt", "gamma.txt"}}));
}

TEST(RenamePlan, AProcessKilledWhileMakingWayLeavesEveryContentOnceUnderANameOfItsOwn) {
    // The delay stretches the batch, giving the parent, which looks about once a millisecond, time
    // to catch it halfway.
    CaseInsensitiveMount mount({"--case-sensitive", "--delay-ms=2"});
    if (!mount.Mounted()) {
        GTEST_SKIP() << mount.Reason();
    }
    // A shift by one, then swapped pairs, each a cycle through a temporary name.
    Pairs pairs;
    for (int i = 1; i <= 80; ++i) {
        pairs.emplace_back("n" + std::to_string(i), "n" + std::to_string(i + 1));
    }
    // Forty swaps mean forty moments at which a file waits aside. With the shift, the batch has
    // 160 files and takes 200 steps.
    for (int i = 0; i < 40; ++i) {
        pairs.emplace_back("a" + std::to_string(i), "b" + std::to_string(i));
        pairs.emplace_back("b" + std::to_string(i), "a" + std::to_string(i));
    }
    std::vector<CString> selection;
    for (const auto& [from, to] : pairs) {
        // Files are created in the backing directory rather than through the mount. The stream is
        // a temporary, so it is flushed and closed before the next file is made.
        std::ofstream(mount.Backing() / from) << from;
        selection.emplace_back(from);
    }
    // Declared outside the block so that the plan outlives the visit to the mount; the parent has
    // left that directory again by the time it forks.
    RenamePlan plan;
    {
        const InDirectory in(mount.Path());
        const Forecast forecast = Foresee(selection, pairs);
        plan = PlanRenames(
            forecast.requests, [](const CString&) { return false; }, false, MakeWay::On, SkipFailures::Off);
    }
    ASSERT_EQ(CountFailures(plan.outcome), 0u);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child enters the mount on its own and leaves only through _exit, so it never returns
    // into the test runner or runs the parent's cleanup. Exit code 2 means the directory could not
    // be entered, 1 that the batch stopped, 0 that it finished.
    if (child == 0) {
        if (chdir(mount.Path().c_str()) != 0) {
            _exit(2);
        }
        // Answers at once, so an unexpected prompt cannot leave the child waiting for a person.
        SetMessageBoxHandler([](const CString&, UINT) { return IDNO; });
        const FolderHandle folder = FolderHandle::OpenCurrent();
        BatchContext context;
        context.folder = &folder;
        _exit(RunPlan(context, plan) ? 0 : 1);
    }
    // Killed once the shift is done and some file waits under its temporary name.
    const auto midway = [&] {
        bool aside = false;
        bool renamed = false;
        for (const std::string& name : testing::NamesIn(mount.Backing())) {
            aside = aside || name.starts_with("(renaming) ");
            renamed = renamed || name == "n81";
        }
        return aside && renamed;
    };
    int status = 0;
    // waitpid with WNOHANG gives 0 while the child still runs. Once it has ended the result is
    // nonzero, so the loop cannot spin forever on a batch that finished early.
    while (!midway() && waitpid(child, &status, WNOHANG) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(child, SIGKILL);
    // Reaps the killed child before the folder is read. If the loop had already reaped it, this
    // call fails and status keeps the normal exit, which the assertion below reports.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the batch ended before it could be killed midway";

    // Counts how many names hold each content. Contents are original names, so a key stands for
    // one file of the batch.
    std::map<std::string, int> seen;
    for (const auto& entry : Contents(mount.Backing())) {
        const std::string& name = entry.first;
        const std::string& content = entry.second;
        ++seen[content];
        const auto pair = std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == content; });
        ASSERT_NE(pair, pairs.end()) << name << " holds " << content;
        // A file may be at its start, at its goal or aside, and nowhere else. For a0 that means
        // a0, b0 or "(renaming) a0".
        EXPECT_TRUE(name == pair->first || name == pair->second || name == "(renaming) " + pair->first)
            << name << " holds " << content;
    }
    // All 160 contents must still be there, so none was overwritten; the loop after it rules out
    // that one exists twice.
    EXPECT_EQ(seen.size(), pairs.size());
    for (const auto& [content, times] : seen) {
        EXPECT_EQ(times, 1) << content;
    }
}

} // namespace
} // namespace corvane
