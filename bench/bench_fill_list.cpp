// Opening a folder of a million files in the main window, filling its file list in both orders, a batch over
// every name and the refill after it, against `ls -1` listing and sorting the same folder in the same run;
// and the peak memory of it all. Usage: bench_fill_list [files], 1,000,000 by default.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/CMainDlg.h"
#include "bench/BenchFolder.h"
#include "engine/RemoveNumbers.h"
#include "platform/core/DriveTable.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/testing/DialogDriver.h"
#include "platform/ui/testing/Ticker.h"
#include "res/Templates.h"

using namespace corvane;

namespace {

double lsSeconds(const std::string& folder) {
    // The C locale makes ls sort byte-wise, its fastest way: the stricter reference.
    const std::string command = "cd '" + folder + "' && LC_ALL=C ls -1 > /dev/null";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "ls failed\n");
    }
    return bench::SecondsSince(start);
}

template <class F> double best(int rounds, F&& action) {
    double seconds = 1e9;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        action();
        seconds = std::min(seconds, bench::SecondsSince(start));
    }
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    bench::BenchFolder folder;
    if (!bench::FillFolderAside(folder.Path(), count)) {
        std::fprintf(stderr, "cannot make the folder\n");
        return 1;
    }

    static CWinApp app("corvane");
    testing::DialogDriver driver;
    SetDriveTableForTesting({{'C', folder.Path()}});

    double open = 0;
    double openStall = 0;
    double alphabetical = 0;
    double byExtension = 0;
    double naturally = 0;
    double batch = 0;
    double refill = 0;
    double fillAfter = 0;
    int listed = 0;
    int captured = 0;
    double startMiB = 0;
    CMainDlg dlg;
    app.m_pMainWnd = &dlg;
    startMiB = bench::StatusMiB("VmRSS");
    driver.OnModal(res::IDD_MAIN, [&](testing::DialogHandle& window) {
        // Refresh re-reads drives, folders and files: what opening a folder costs. A timer that should fire
        // every 10 ms shows how long the windows go without repainting meanwhile.
        testing::Ticker ticker(std::chrono::milliseconds(10));
        open = best(3, [&] {
            ticker.Restart();
            window.Click(IDC_REFRESH);
            openStall = std::max(openStall, ticker.LongestStall().count());
        });
        byExtension = best(3, [&] { window.Click(IDC_SORT_BY_EXTENSION); });
        naturally = best(3, [&] { window.Click(IDC_SORT_NATURALLY); });
        alphabetical = best(3, [&] { window.Click(IDC_SORT_ALPHABETICALLY); });
        listed = window.ListCount(IDC_FILE_LIST);

        // Remove All Numbers over every name, as the main window runs it: capture, the batch, the refill.
        window.Click(IDC_SELECT_ALL);
        dlg.CaptureSelection();
        captured = dlg.SelectedFiles().GetCount();
        auto start = std::chrono::steady_clock::now();
        {
            const FolderHandle folder = FolderHandle::OpenCurrent();
            BatchContext context;
            context.folder = &folder;
            RemoveNumbers(context, dlg.SelectedFiles());
        }
        batch = bench::SecondsSince(start);
        start = std::chrono::steady_clock::now();
        dlg.FillFileList();
        refill = bench::SecondsSince(start);
        for (int round = 0; round < 2; ++round) {
            window.Click(IDC_SELECT_ALL);
            start = std::chrono::steady_clock::now();
            dlg.FillFileList();
            refill = std::min(refill, bench::SecondsSince(start));
        }
        fillAfter = best(3, [&] { window.Click(IDC_SORT_ALPHABETICALLY); });
        window.PressEscape();
    });
    dlg.DoModal();
    app.m_pMainWnd = nullptr;
    const double peakMiB = bench::StatusMiB("VmHWM");

    const double ls = best(3, [&] { lsSeconds(folder.Path()); });
    std::printf("%zu files, %d listed, %d captured; ls -1 %.3f s\n", count, listed, captured, ls);
    std::printf("  open the folder (drives, folders, files): %.3f s, ratio to ls -1 %.2f (goal <= 1.00); longest stall "
                "of a 10 ms timer meanwhile %.0f ms\n",
                open, open / ls, openStall * 1e3);
    std::printf("  fill alphabetically %.3f s (ratio to ls -1 %.2f), by extension %.3f s (ratio %.2f), naturally "
                "%.3f s (ratio %.2f)\n",
                alphabetical, alphabetical / ls, byExtension, byExtension / ls, naturally, naturally / ls);
    std::printf("  batch over every name %.3f s; refill after it %.3f s, ratio to opening the folder %.2f (goal <= "
                "1.00), to a fill of the renamed folder (%.3f s) %.2f\n",
                batch, refill, refill / open, fillAfter, refill / fillAfter);
    std::printf("  peak memory %.1f MiB (goal <= 200), %.1f MiB before the window opened; %.0f bytes per name above "
                "that\n",
                peakMiB, startMiB, (peakMiB - startMiB) * 1048576.0 / static_cast<double>(count));
    UseSystemDriveTable();
    return 0;
}
