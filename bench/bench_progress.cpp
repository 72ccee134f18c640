// Long batches with their progress window: what the progress costs a fast batch, how long the windows go
// without handling events during a slow one, and how soon Cancel stops it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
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
    if (progress) {
        Progress shown;
        const BatchObserverScope scope(shown);
        RemoveNumbers(selection);
    } else {
        RemoveNumbers(selection);
    }
    const double seconds = bench::SecondsSince(start);
    (void)::chdir("/");
    return seconds;
}

RenameCalls g_fast;
int slowRename(const char* oldName, const char* newName) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return g_fast.renameNoReplace(oldName, newName);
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

    // 3,000 files on a medium that takes 2 ms over each rename; Cancel after one second.
    const std::vector<std::string> names = bench::RealisticNames(3000);
    const std::vector<CString> selection(names.begin(), names.end());
    bench::BenchFolder folder(names);
    if (::chdir(folder.Path().c_str()) != 0) {
        return 1;
    }
    g_fast = SystemRenameCalls();
    RenameCalls slow = g_fast;
    slow.renameNoReplace = slowRename;
    SetRenameCallsForTesting(slow);

    // A tick that asks to run every 10 ms: the longest gap between two is the longest stall.
    bool running = true;
    Clock::time_point lastTick = Clock::now();
    double longestGap = 0;
    std::function<void()> tick = [&] {
        const Clock::time_point now = Clock::now();
        longestGap = std::max(longestGap, std::chrono::duration<double>(now - lastTick).count());
        lastTick = now;
        if (running) {
            driver.After(10, tick);
        }
    };
    Clock::time_point cancelledAt{};
    bool cancelled = false;
    driver.After(10, tick);
    driver.After(1000, [&] {
        cancelledAt = Clock::now();
        cancelled = testing::DialogDriver::CancelProgress();
    });
    lastTick = Clock::now();
    {
        Progress shown;
        const BatchObserverScope scope(shown);
        RemoveNumbers(selection);
    }
    const Clock::time_point stopped = Clock::now();
    running = false;
    UseSystemRenameCalls();
    (void)::chdir("/");
    if (!cancelled) {
        std::printf("the progress window never came up\n");
        return 1;
    }
    std::printf("3000 renames at 2 ms each: longest stall of the window %.1f ms (goal <= 100); Cancel after 1 s "
                "stopped the batch in %.1f ms (goal <= 50)\n",
                longestGap * 1000, std::chrono::duration<double>(stopped - cancelledAt).count() * 1000);
    return 0;
}
