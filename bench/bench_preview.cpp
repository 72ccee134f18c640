// The preview of an option dialog with 100,000 selected files: one update as a keystroke causes it (the
// batch foreseen and the list reset) against a bare loop of the same rule over the same names, and what
// opening the dialog adds.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "bench/BenchFolder.h"
#include "dialogs/CAddTextDlg.h"
#include "engine/AddText.h"
#include "engine/Preview.h"
#include "engine/NameList.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/testing/DialogDriver.h"

using namespace corvane;

namespace {

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Figures {
    double open = 1e9;   ///< from DoModal to the first preview shown
    double update = 1e9; ///< one keystroke in the text box to the preview shown again
};

Figures RunDialog(testing::DialogDriver& driver, const NameList& selection) {
    Figures figures;
    CAddTextDlg dlg;
    dlg.SetSelectedFiles(&selection);
    std::chrono::steady_clock::time_point start;
    driver.OnModal(dlg.GetTemplateId(), [&](testing::DialogHandle& w) {
        w.PreviewSummary(); // runs the first update, still pending when the window has just shown
        figures.open = bench::SecondsSince(start);
        const char* keys[] = {"x", "y", "z", "w", "v"};
        for (const char* key : keys) {
            const auto typed = std::chrono::steady_clock::now();
            w.Type(CAddTextDlg::IDC_TEXT_TO_ADD, key);
            w.PreviewSummary();
            figures.update = std::min(figures.update, bench::SecondsSince(typed));
        }
        w.PressEscape();
    });
    start = std::chrono::steady_clock::now();
    dlg.DoModal();
    return figures;
}

} // namespace

int main() {
    static CWinApp app("corvane");
    testing::DialogDriver driver;
    const std::size_t count = 100000;
    const std::vector<std::string> names = bench::RealisticNames(count);
    std::size_t nameBytes = 0;
    for (const std::string& name : names) {
        nameBytes += name.size();
    }

    Figures small;
    {
        bench::BenchFolder folder({names.front()});
        std::filesystem::current_path(folder.Path());
        NameList one;
        one.push_back(names.front());
        for (int round = 0; round < 3; ++round) {
            const Figures figures = RunDialog(driver, one);
            small.open = std::min(small.open, figures.open);
        }
        std::filesystem::current_path("/");
    }

    bench::BenchFolder folder(names);
    std::filesystem::current_path(folder.Path());
    const long beforeSelection = peakKilobytes();
    NameList selection;
    for (const std::string& name : names) {
        selection.push_back(name);
    }
    const NameSpan selected = selection;
    const long selectionKilobytes = peakKilobytes() - beforeSelection;

    // The dialog first, while the peak memory is still the selection's: what it grows by is the preview's.
    const long before = peakKilobytes();
    Figures large;
    for (int round = 0; round < 3; ++round) {
        const Figures figures = RunDialog(driver, selection);
        large.open = std::min(large.open, figures.open);
        large.update = std::min(large.update, figures.update);
    }
    const long after = peakKilobytes();

    // The rule alone: each name's new name, kept, as the preview keeps them.
    double bare = 1e9;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<CString> renamed;
        renamed.reserve(count);
        CString name; // as the batch reads each name, into a string filled again
        for (std::size_t i = 0; i < selected.size(); ++i) {
            renamed.push_back(*AddTextToName(Fill(name, selected[i]), "xyzwv", CString(), TextPlace::Beginning));
        }
        bare = std::min(bare, bench::SecondsSince(start));
    }

    double foresee = 1e9;
    {
        const BatchForecast forecast(FolderSnapshot::ReadCurrentDirectory(), selected);
        AddTextOptions options;
        options.textToAdd = "xyzwv";
        ForeseenRows rows; // handed back, as the dialog does, so that its storage is filled again
        for (int round = 0; round < 5; ++round) {
            const auto start = std::chrono::steady_clock::now();
            rows = forecast.Foresee([&](const BatchContext& context) { AddTextToFiles(context, options, selected); },
                                    std::move(rows));
            foresee = std::min(foresee, bench::SecondsSince(start));
        }
    }

    std::filesystem::current_path("/");

    std::printf("preview update, %zu files (Add Text): %.1f ms per keystroke (ratio %.2f to the bare rule's "
                "%.1f ms; goal <= 2; goal <= 50 ms)\n",
                count, large.update * 1e3, large.update / bare, bare * 1e3);
    std::printf("  of which the batch foreseen: %.1f ms (ratio %.2f)\n", foresee * 1e3, foresee / bare);
    std::printf("  opening the dialog: %.3f s with %zu files, %.3f s with one: adds %.3f s (goal <= 0.3 s)\n",
                large.open, count, small.open, large.open - small.open);
    std::printf("  memory: the dialog with its preview grew the peak by %.1f MiB, the selection list takes %.1f MiB "
                "(ratio %.2f; goal about 2); the names' bytes are %.1f MiB\n",
                (after - before) / 1024.0, selectionKilobytes / 1024.0,
                static_cast<double>(after - before) / static_cast<double>(selectionKilobytes), nameBytes / 1048576.0);
    return 0;
}
