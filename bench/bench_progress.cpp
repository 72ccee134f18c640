// Long batches with their progress window: what the progress costs a fast batch (100,000 files on this disk,
// against the same batch without it), and during a slow one (3,000 files on the tests' FUSE passthrough
// waiting 2 ms in each call) how long the windows go without handling events and how soon Cancel stops it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench/BenchFolder.h"
#include "engine/Batch.h"
#include "engine/RemoveNumbers.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Rename.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/testing/DialogDriver.h"
#include "platform/ui/testing/Ticker.h"
#include "tests/platform/core/CaseInsensitiveMount.h"

using namespace corvane;
using Clock = std::chrono::steady_clock;

namespace {

class Progress final : public BatchObserver {
  public:
    bool KeepGoing(std::size_t done, std::size_t total) override { return m_window.Update(done, total); }

  private:
    ui::ProgressWindow m_window;
};

double batchSeconds(const std::vector<CString>& selection, const std::vector<std::string>& names, bool progress) {
    bench::BenchFolder folder(names);
    if (::chdir(folder.Path().c_str()) != 0) {
        return -1;
    }
    const auto start = Clock::now();
    const FolderHandle handle = FolderHandle::OpenCurrent();
    BatchContext context;
    context.folder = &handle;
    if (progress) {
        Progress shown;
        context.observer = &shown;
        RemoveNumbers(context, selection);
    } else {
        RemoveNumbers(context, selection);
    }
    const double seconds = bench::SecondsSince(start);
    (void)::chdir("/");
    return seconds;
}

RenameCalls g_fast;
int slowRename(int dir, const char* oldName, const char* newName) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return g_fast.renameNoReplace(dir, oldName, newName);
}

struct CancelledBatch {
    bool shown = false;          ///< the progress window was up when Cancel was pressed
    double stallMs = 0;          ///< the longest time the 10 ms timer waited during the batch
    double cancelMs = 0;         ///< from the press of Cancel to the batch's end
    std::size_t renamed = 0;     ///< files renamed before the batch stopped
};

// Runs Remove All Numbers over the names in folder (looked at afterwards in check, which holds the same
// files) and presses Cancel one second in. The press is timed from the moment it was due, so the wait for
// the batch's next round of events counts, as it would for a person's click.
CancelledBatch cancelAfterOneSecond(testing::DialogDriver& driver, const std::string& folder, const std::string& check,
                                    const std::vector<std::string>& names, const RenameCalls* calls = nullptr) {
    CancelledBatch result;
    const std::vector<CString> selection(names.begin(), names.end());
    if (::chdir(folder.c_str()) != 0) {
        return result;
    }
    const Clock::time_point pressAt = Clock::now() + std::chrono::seconds(1);
    driver.After(1000, [&] { result.shown = testing::DialogDriver::CancelProgress(); });
    testing::Ticker ticker(std::chrono::milliseconds(10));
    {
        Progress shown;
        FolderHandle handle = FolderHandle::OpenCurrent();
        handle.UseCallsForTesting(calls);
        BatchContext context;
        context.folder = &handle;
        context.observer = &shown;
        RemoveNumbers(context, selection);
    }
    const Clock::time_point stopped = Clock::now();
    result.stallMs = ticker.LongestStall().count() * 1000;
    result.cancelMs = std::chrono::duration<double>(stopped - pressAt).count() * 1000;
    (void)::chdir("/");
    for (const std::string& name : names) {
        result.renamed += ::access((check + "/" + name).c_str(), F_OK) == 0 ? 0 : 1;
    }
    return result;
}

bool print(const char* medium, const CancelledBatch& run, std::size_t files) {
    if (!run.shown) {
        std::printf("%s: the progress window never came up\n", medium);
        return false;
    }
    std::printf("%zu files, %s, Cancel after 1 s: stopped %.1f ms after the press (goal <= 50), %zu renamed; "
                "longest stall of a 10 ms timer %.1f ms (goal <= 100)\n",
                files, medium, run.cancelMs, run.renamed, run.stallMs);
    return true;
}

} // namespace

int main() {
    static CWinApp app("corvane");
    testing::DialogDriver driver;
    SetMessageBoxHandler([](const CString&, UINT) { return IDYES; });

    {
        const std::vector<std::string> names = bench::RealisticNames(100000);
        const std::vector<CString> selection(names.begin(), names.end());
        double with = 1e9;
        double without = 1e9;
        for (int round = 0; round < 3; ++round) {
            without = std::min(without, batchSeconds(selection, names, false));
            with = std::min(with, batchSeconds(selection, names, true));
        }
        std::printf("100000 renames on this disk: with progress %.3f s, without %.3f s, ratio %.3f (goal <= 1.05)\n",
                    with, without, with / without);
    }

    const std::vector<std::string> names = bench::RealisticNames(3000);
    bool ok = true;

    // A slow medium: the tests' FUSE passthrough, case-sensitive, waiting 2 ms in every rename, lookup and
    // directory call.
    {
        testing::CaseInsensitiveMount slow({"--case-sensitive", "--delay-ms=2"});
        if (!slow.Mounted()) {
            std::printf("no slow mount: %s\n", slow.Reason().c_str());
            return 1;
        }
        bench::FillFolder(slow.Backing().string(), names);
        ok = print("on a FUSE mount waiting 2 ms in each call",
                   cancelAfterOneSecond(driver, slow.Path().string(), slow.Backing().string(), names),
                   names.size()) &&
             ok;
    }

    // For reference, this disk with only each rename call slowed by 2 ms.
    {
        const bench::BenchFolder folder(names);
        g_fast = SystemRenameCalls();
        RenameCalls slowed = g_fast;
        slowed.renameNoReplace = slowRename;
        const CancelledBatch run = cancelAfterOneSecond(driver, folder.Path(), folder.Path(), names, &slowed);
        ok = print("on this disk with 2 ms in each rename call", run, names.size()) && ok;
    }
    return ok ? 0 : 1;
}
