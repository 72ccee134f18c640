// Lowercase over 100,000 selected files, names of ASCII against names of other languages: the rule alone
// and the Case and Space dialog's preview after a click on "Lowercase", as the person meets it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "dialogs/CCaseSpaceDlg.h"
#include "engine/CaseSpace.h"
#include "engine/NameList.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/testing/DialogDriver.h"

using namespace corvane;

namespace {

struct Figures {
    double rule = 1e9;    ///< LowercaseName over every name, the new names kept
    double preview = 1e9; ///< a click on "Lowercase" to the preview shown again
};

Figures Measure(testing::DialogDriver& driver, const std::vector<std::string>& names) {
    Figures figures;
    bench::BenchFolder folder(names);
    std::filesystem::current_path(folder.Path());
    NameList selection;
    for (const std::string& name : names) {
        selection.push_back(name);
    }
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<CString> lowered;
        lowered.reserve(names.size());
        CString name;
        for (std::size_t i = 0; i < selection.size(); ++i) {
            lowered.push_back(LowercaseName(Fill(name, selection[i])));
        }
        figures.rule = std::min(figures.rule, bench::SecondsSince(start));
    }
    CCaseSpaceDlg dlg;
    dlg.SetSelectedFiles(&selection);
    driver.OnModal(dlg.GetTemplateId(), [&](testing::DialogHandle& w) {
        w.PreviewSummary();
        for (int round = 0; round < 5; ++round) {
            w.Click(CCaseSpaceDlg::IDC_CASE_NO_CHANGE);
            w.PreviewSummary();
            const auto clicked = std::chrono::steady_clock::now();
            w.Click(CCaseSpaceDlg::IDC_LOWERCASE);
            w.PreviewSummary();
            figures.preview = std::min(figures.preview, bench::SecondsSince(clicked));
        }
        w.PressEscape();
    });
    dlg.DoModal();
    std::filesystem::current_path("/");
    return figures;
}

} // namespace

int main() {
    static CWinApp app("corvane");
    testing::DialogDriver driver;
    const std::size_t count = 100000;
    const std::vector<std::string> ascii = bench::RealisticNames(count);
    // The same names with a word of another language in capitals before each: every name has letters from
    // 0x80 up that Lowercase changes, and some (ẞ, İ) that change length.
    const char* const words[] = {"ÉTÉ", "STRAẞE", "ΟΔΟΣ", "İZMİR", "ĲSSEL", "CAFÉ", "ØRESUND", "ÜNLÜ"};
    std::vector<std::string> other;
    other.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        other.push_back(std::string(words[i % std::size(words)]) + " " + ascii[i]);
    }
    const Figures a = Measure(driver, ascii);
    const Figures o = Measure(driver, other);
    std::printf("Lowercase, %zu ASCII names: the rule %.2f ms, the preview after the click %.1f ms\n", count,
                a.rule * 1e3, a.preview * 1e3);
    std::printf("Lowercase, %zu names of other languages: the rule %.2f ms (ratio %.2f to ASCII), the preview "
                "%.1f ms (ratio %.2f to ASCII)\n",
                count, o.rule * 1e3, o.rule / a.rule, o.preview * 1e3, o.preview / a.preview);
    return 0;
}
