// Starting the program on 10,000 chosen files of a folder of 100,000, as a file manager starts it (file
// addresses, as the desktop entry's %U hands them over, and plain paths), against starting it without
// arguments in that same folder, in the same run: the time from the start to the window's painted list, with
// the files selected. The files are spread over the whole list (every tenth, as "select all photos" picks them
// among other files), which is the list's costliest selection, and once as one block of neighbours (a
// Shift+click). Usage: bench_start_files [files] [chosen], 100,000 and 10,000 by default.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CMainDlg.h"
#include "app/CRenamerApp.h"
#include "app/StartFiles.h"
#include "bench/BenchFolder.h"
#include "platform/core/DriveTable.h"
#include "platform/ui/testing/DialogDriver.h"
#include "res/Templates.h"

using namespace corvane;

namespace {

std::string fileAddress(const std::string& path) {
    std::string address = "file://";
    for (const char ch : path) {
        const auto byte = static_cast<unsigned char>(ch);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || ch == '/' ||
            ch == '-' || ch == '_' || ch == '.' || ch == '~') {
            address += ch;
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", byte);
            address += escape;
        }
    }
    return address;
}

struct Start {
    double seconds = 0;
    int listed = 0;
    int selected = 0;
};

// Starts the program on arguments and stops the clock once its window has painted the list.
Start startWith(testing::DialogDriver& driver, const std::vector<CString>& arguments) {
    Start start;
    const auto begin = std::chrono::steady_clock::now();
    CRenamerApp app;
    app.m_arguments = arguments;
    driver.OnModal(res::IDD_MAIN, [&](testing::DialogHandle& window) {
        const testing::Image painted = window.Grab();
        start.seconds = bench::SecondsSince(begin);
        start.listed = painted.width > 0 ? window.ListCount(IDC_FILE_LIST) : 0;
        start.selected = static_cast<int>(window.ListSelection(IDC_FILE_LIST).size());
        window.Click(IDCANCEL);
    });
    app.InitInstance();
    return start;
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000;
    const std::size_t chosen = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 10000;
    const std::vector<std::string> names = bench::RealisticNames(count);
    const bench::BenchFolder folder(names);

    std::vector<std::string> sorted = names; // the list shows them so, near enough for a block of neighbours
    std::sort(sorted.begin(), sorted.end());
    std::vector<CString> addresses;
    std::vector<CString> paths;
    std::vector<CString> block;
    const std::size_t step = std::max<std::size_t>(1, count / std::max<std::size_t>(1, chosen));
    for (std::size_t i = 0; i < count && paths.size() < chosen; i += step) {
        paths.emplace_back(folder.Path() + "/" + sorted[i]);
        addresses.emplace_back(fileAddress(folder.Path() + "/" + sorted[i]));
    }
    for (std::size_t i = count / 2; i < count && block.size() < chosen; ++i) {
        block.emplace_back(fileAddress(folder.Path() + "/" + sorted[i]));
    }

    testing::DialogDriver driver;
    SetDriveTableForTesting({{'C', folder.Path()}});
    // The reading of the arguments alone, before any window: part of each start below.
    double resolveAddresses = 1e9;
    double resolvePaths = 1e9;
    for (int round = 0; round < 5; ++round) {
        auto begin = std::chrono::steady_clock::now();
        const std::size_t chosenByAddress = ResolveStartFiles(addresses).files.size();
        resolveAddresses = std::min(resolveAddresses, bench::SecondsSince(begin));
        begin = std::chrono::steady_clock::now();
        const std::size_t chosenByPath = ResolveStartFiles(paths).files.size();
        resolvePaths = std::min(resolvePaths, bench::SecondsSince(begin));
        if (chosenByAddress != addresses.size() || chosenByPath != paths.size()) {
            std::fprintf(stderr, "the arguments were not all read as files of the folder\n");
            return 1;
        }
    }
    Start bare{1e9, 0, 0};
    Start byAddress{1e9, 0, 0};
    Start byPath{1e9, 0, 0};
    Start byBlock{1e9, 0, 0};
    const auto keepBest = [](Start& best, const Start& now) {
        if (now.seconds < best.seconds) {
            best = now;
        }
    };
    for (int round = 0; round < 5; ++round) {
        keepBest(bare, startWith(driver, {}));
        keepBest(byPath, startWith(driver, paths));
        keepBest(byAddress, startWith(driver, addresses));
        keepBest(byBlock, startWith(driver, block));
    }
    UseSystemDriveTable();

    std::printf("%zu files, %zu chosen\n", count, paths.size());
    std::printf("  reading the arguments alone: %.1f ms for the addresses, %.1f ms for the paths\n",
                resolveAddresses * 1e3, resolvePaths * 1e3);
    std::printf("  no arguments: %.3f s to the painted list (%d listed)\n", bare.seconds, bare.listed);
    std::printf("  %zu file addresses: %.3f s to the painted list (%d listed, %d selected), ratio to no arguments "
                "%.2f (goal <= 1.20)\n",
                addresses.size(), byAddress.seconds, byAddress.listed, byAddress.selected,
                byAddress.seconds / bare.seconds);
    std::printf("  %zu paths: %.3f s to the painted list (%d listed, %d selected), ratio to no arguments %.2f (goal "
                "<= 1.20)\n",
                paths.size(), byPath.seconds, byPath.listed, byPath.selected, byPath.seconds / bare.seconds);
    std::printf("  %zu file addresses of neighbours: %.3f s to the painted list (%d selected), ratio to no arguments "
                "%.2f (goal <= 1.20)\n",
                block.size(), byBlock.seconds, byBlock.selected, byBlock.seconds / bare.seconds);
    return byAddress.selected == static_cast<int>(paths.size()) && byPath.selected == static_cast<int>(paths.size())
               ? 0
               : 1;
}
