// Filling the main window's file list (enumerate, sort, show) for both orders, against `ls -1` listing and
// sorting the same folder; and the memory the window holds with 100,000 names listed.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "app/CMainDlg.h"
#include "bench/BenchFolder.h"
#include "platform/core/DriveTable.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/testing/DialogDriver.h"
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

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main() {
    static CWinApp app("corvane");
    testing::DialogDriver driver;
    for (const std::size_t count : {std::size_t{10000}, std::size_t{100000}}) {
        const std::vector<std::string> names = bench::RealisticNames(count);
        std::size_t nameBytes = 0;
        for (const std::string& name : names) {
            nameBytes += name.size();
        }
        bench::BenchFolder folder(names);
        SetDriveTableForTesting({{'C', folder.Path()}});

        const long before = peakKilobytes();
        double alphabetical = 1e9;
        double byExtension = 1e9;
        double selectAndCapture = 1e9;
        double refresh = 1e9;
        int listed = 0;
        int captured = 0;
        CMainDlg dlg;
        app.m_pMainWnd = &dlg;
        driver.OnModal(res::IDD_MAIN, [&](testing::DialogHandle& window) {
            for (int round = 0; round < 3; ++round) {
                auto start = std::chrono::steady_clock::now();
                window.Click(IDC_SORT_BY_EXTENSION);
                byExtension = std::min(byExtension, bench::SecondsSince(start));
                start = std::chrono::steady_clock::now();
                window.Click(IDC_SORT_ALPHABETICALLY);
                alphabetical = std::min(alphabetical, bench::SecondsSince(start));
            }
            for (int round = 0; round < 3; ++round) {
                const auto start = std::chrono::steady_clock::now();
                window.Click(IDC_REFRESH);
                refresh = std::min(refresh, bench::SecondsSince(start));
            }
            listed = window.ListCount(IDC_FILE_LIST);
            for (int round = 0; round < 3; ++round) {
                const auto start = std::chrono::steady_clock::now();
                window.Click(IDC_SELECT_ALL);
                dlg.CaptureSelection();
                selectAndCapture = std::min(selectAndCapture, bench::SecondsSince(start));
            }
            captured = dlg.SelectedFiles().GetCount();
            window.PressEscape();
        });
        dlg.DoModal();
        app.m_pMainWnd = nullptr;
        const long after = peakKilobytes();

        double ls = 1e9;
        for (int round = 0; round < 3; ++round) {
            ls = std::min(ls, lsSeconds(folder.Path()));
        }
        std::printf("fill file list, %zu files (%d listed): alphabetical %.3f s (ratio %.2f), by extension %.3f s "
                    "(ratio %.2f), ls -1 %.3f s; goal <= 1.50\n",
                    count, listed, alphabetical, alphabetical / ls, byExtension, byExtension / ls, ls);
        std::printf("  refresh (drives, folders, files): %.3f s\n", refresh);
        std::printf("  select all and capture %d names: %.3f s\n", captured, selectAndCapture);
        std::printf("  peak memory %.1f MiB (grew %.1f MiB while listing; the names themselves are %.1f MiB)\n",
                    after / 1024.0, (after - before) / 1024.0, nameBytes / 1048576.0);
    }
    UseSystemDriveTable();
    return 0;
}
