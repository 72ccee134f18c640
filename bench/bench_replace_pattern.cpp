// Replace with a regular expression on 100,000 selected files: one preview update as a keystroke in the With
// box causes it (the pattern compiled again, the batch foreseen, the list reset), through the real dialog,
// against the same update of the literal Replace in the same run; and what a catastrophic pattern costs on one
// name of 250 characters before it stops.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "dialogs/CReplaceDlg.h"
#include "engine/PatternReplace.h"
#include "engine/NameList.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/testing/DialogDriver.h"

using namespace corvane;

namespace {

/// The fastest of five keystrokes in the With box, each to the preview shown again, in seconds.
double KeystrokeUpdate(testing::DialogDriver& driver, const NameList& selection, bool pattern, const char* search,
                       const char* with, std::string& summary) {
    double fastest = 1e9;
    CReplaceDlg dlg;
    dlg.SetSelectedFiles(&selection);
    driver.OnModal(dlg.GetTemplateId(), [&](testing::DialogHandle& w) {
        if (pattern) {
            w.Click(CReplaceDlg::IDC_REGULAR_EXPRESSION);
        }
        w.Paste(CReplaceDlg::IDC_EDIT_REPLACE, search);
        w.Paste(CReplaceDlg::IDC_EDIT_WITH, with);
        w.PreviewSummary();
        for (const char* key : {"x", "y", "z", "w", "v"}) {
            const auto typed = std::chrono::steady_clock::now();
            w.Type(CReplaceDlg::IDC_EDIT_WITH, key);
            summary = w.PreviewSummary();
            fastest = std::min(fastest, bench::SecondsSince(typed));
        }
        w.PressEscape();
    });
    dlg.DoModal();
    return fastest;
}

} // namespace

int main() {
    static CWinApp app("corvane");
    testing::DialogDriver driver;
    const std::size_t count = 100000;
    const std::vector<std::string> names = bench::RealisticNames(count);
    bench::BenchFolder folder(names);
    std::filesystem::current_path(folder.Path());
    NameList selection;
    for (const std::string& name : names) {
        selection.push_back(name);
    }

    struct Run {
        const char* what;
        bool pattern;
        const char* search;
        const char* with;
    };
    const Run runs[] = {
        {"literal Replace, every blank", false, " ", "-"},
        {"regular expression, every blank", true, " ", "-"},
        {"regular expression, four groups reordered", true, "^(\\w+) (\\w+) (\\w+)[ _](\\d+)$", "$4 $3 $2 $1 "},
        // Catastrophic on every base that holds a dot (the .tar.gz names): each of those stops at the limit.
        {"regular expression, (\\w+\\s?)+$", true, "(\\w+\\s?)+$", "$1"},
    };
    constexpr std::size_t kRuns = std::size(runs);
    double best[kRuns] = {1e9, 1e9, 1e9, 1e9};
    std::string summary[kRuns];
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < kRuns; ++i) {
            best[i] = std::min(
                best[i], KeystrokeUpdate(driver, selection, runs[i].pattern, runs[i].search, runs[i].with, summary[i]));
        }
    }
    std::filesystem::current_path("/");

    for (std::size_t i = 0; i < kRuns; ++i) {
        std::printf("preview update, %zu files, %s: %.1f ms per keystroke (ratio %.2f to the literal Replace; goal "
                    "<= 50 ms)\n  %s\n",
                    count, runs[i].what, best[i] * 1e3, best[i] / best[0], summary[i].c_str());
    }

    const PatternReplace catastrophic("(a+)+$", "x");
    const std::string name = std::string(249, 'a') + "b";
    double stopped = 1e9;
    const PatternReplace simple("a", "b");
    double plain = 1e9;
    for (int round = 0; round < 5; ++round) {
        auto start = std::chrono::steady_clock::now();
        const bool tooComplex = catastrophic.ReplaceAll(name).outcome == PatternReplace::Outcome::TooComplex;
        stopped = std::min(stopped, bench::SecondsSince(start));
        if (!tooComplex) {
            std::printf("the catastrophic pattern did not stop\n");
            return 1;
        }
        start = std::chrono::steady_clock::now();
        simple.ReplaceAll(name);
        plain = std::min(plain, bench::SecondsSince(start));
    }
    std::printf("(a+)+$ on a name of 250 characters: stops after %.2f ms at the limit of work per try (ratio %.0f to "
                "replacing every a in it, %.3f ms)\n",
                stopped * 1e3, stopped / plain, plain * 1e3);
    return 0;
}
