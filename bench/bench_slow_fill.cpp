// Opening and filling a folder on a slow medium (the tests' FUSE passthrough waiting 2 ms in every directory
// call) against one bare readdir pass over the same mount, in the same run; and the longest stall of a timer
// that should fire every 10 ms meanwhile, which shows how long the windows went without repainting.
// Usage: bench_slow_fill [files] [delay-ms], 20,000 files and 2 ms by default.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/CMainDlg.h"
#include "bench/BenchFolder.h"
#include "platform/core/DriveTable.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/testing/DialogDriver.h"
#include "platform/ui/testing/Ticker.h"
#include "res/Templates.h"
#include "tests/platform/core/CaseInsensitiveMount.h"

using namespace corvane;

namespace {

double readdirSeconds(const std::string& folder, std::size_t& entries) {
    const auto start = std::chrono::steady_clock::now();
    DIR* directory = ::opendir(folder.c_str());
    entries = 0;
    while (directory && ::readdir(directory)) {
        ++entries;
    }
    if (directory) {
        ::closedir(directory);
    }
    return bench::SecondsSince(start);
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 20000;
    const std::string delay = argc > 2 ? argv[2] : "2";
    testing::CaseInsensitiveMount slow({"--case-sensitive", "--delay-ms=" + delay});
    if (!slow.Mounted()) {
        std::fprintf(stderr, "no slow mount: %s\n", slow.Reason().c_str());
        return 1;
    }
    bench::FillFolder(slow.Backing().string(), bench::RealisticNames(count));

    static CWinApp app("corvane");
    testing::DialogDriver driver;
    SetDriveTableForTesting({{'C', slow.Path().string()}});

    double open = 0;
    double fill = 0;
    double openStall = 0;
    double fillStall = 0;
    int listed = 0;
    CMainDlg dlg;
    app.m_pMainWnd = &dlg;
    driver.OnModal(res::IDD_MAIN, [&](testing::DialogHandle& window) {
        testing::Ticker ticker(std::chrono::milliseconds(10));
        auto start = std::chrono::steady_clock::now();
        window.Click(IDC_REFRESH);
        open = bench::SecondsSince(start);
        openStall = ticker.LongestStall().count();

        ticker.Restart();
        start = std::chrono::steady_clock::now();
        window.Click(IDC_SORT_BY_EXTENSION);
        fill = bench::SecondsSince(start);
        fillStall = ticker.LongestStall().count();
        listed = window.ListCount(IDC_FILE_LIST);
        window.PressEscape();
    });
    dlg.DoModal();
    app.m_pMainWnd = nullptr;
    UseSystemDriveTable();
    (void)::chdir("/"); // the window left the mount current, which would keep it from being unmounted

    std::size_t entries = 0;
    const double bare = readdirSeconds(slow.Path().string(), entries);
    std::printf("slow mount (%s ms per directory call), %zu files (%d listed); one readdir pass %.3f s\n",
                delay.c_str(), count, listed, bare);
    std::printf("  open the folder %.3f s (ratio to the readdir pass %.2f), longest stall of a 10 ms timer %.1f ms "
                "(goal <= 100)\n",
                open, open / bare, openStall * 1e3);
    std::printf("  fill by extension %.3f s (ratio %.2f), longest stall %.1f ms (goal <= 100)\n", fill, fill / bare,
                fillStall * 1e3);
    return 0;
}
