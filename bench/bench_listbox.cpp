// Filling the main window's file list with 100,000 names, against copying the same names into a vector
// of strings, measured in the same run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/CDialog.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/Toolkit.h"
#include "res/Templates.h"

using namespace corvane;

namespace {

// Both counts index the same vector of names, so kSortedNames may be lowered on its own but must
// not exceed kNames.
constexpr int kNames = 100000;
constexpr int kSortedNames = 100000;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Built from the main window's own template, so both lists are measured with the settings that
// window gives them. DoDataExchange ties the members to their controls, and fill needs that tie
// before it can add anything.
class CListDlg final : public CDialog {
  public:
    CListDlg() : CDialog(res::IDD_MAIN) {}
    CListBox m_fileList;      ///< 1001: does not sort
    CListBox m_directoryList; ///< 1002: sorts itself

  protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, 1001, m_fileList);
        DDX_Control(pDX, 1002, m_directoryList);
    }
};

// Clearing the previous round's entries falls inside the timing, so rounds after the first also
// pay for emptying a full list.
double fill(CListBox& list, const std::vector<CString>& names, std::size_t count) {
    const auto start = std::chrono::steady_clock::now();
    list.ResetContent();
    for (std::size_t i = 0; i < count; ++i) {
        list.AddString(names[i]);
    }
    (void)list.GetCurSel();     // the view now knows every entry
    ui::ProcessPendingEvents(); // and has laid them out
    return secondsSince(start);
}

// The vector grows without a reserve, so its reallocations count towards the reference. The clock
// is read before the size check and before the copy is destroyed.
double reference(const std::vector<CString>& names, std::size_t count) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<CString> copy;
    for (std::size_t i = 0; i < count; ++i) {
        copy.push_back(names[i]);
    }
    const double seconds = secondsSince(start);
    if (copy.size() != count) {
        std::abort();
    }
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform already set in the environment. This has to come before
    // StartToolkit, as Qt reads the variable when it starts.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::StartToolkit(argc, argv);
    std::vector<CString> names;
    names.reserve(kNames);
    for (int i = 0; i < kNames; ++i) {
        // 7919 shares no factor with 100,000, so every number appears exactly once but out of
        // order: i = 1 gives 7919, i = 13 gives 2947. The self-sorting list thus gets distinct,
        // unsorted names.
        names.emplace_back("IMG_" + std::to_string((i * 7919) % kNames) + " holiday photo.jpg");
    }
    CListDlg dialog;
    ui::SetModalStartHook([&](CDialog&) {
        double best = 1e9;
        double bestReference = 1e9;
        double sorted = 1e9;
        for (int round = 0; round < 3; ++round) {
            best = std::min(best, fill(dialog.m_fileList, names, kNames));
            bestReference = std::min(bestReference, reference(names, kNames));
            sorted = std::min(sorted, fill(dialog.m_directoryList, names, kSortedNames));
        }
        std::printf("list box fill, %d names: %.1f ms; vector of the same strings: %.1f ms; ratio %.1f\n", kNames,
                    best * 1e3, bestReference * 1e3, best / bestReference);
        // Each time is divided by its own count first, so the ratio still holds if the two counts
        // differ.
        std::printf("sorted list box fill, %d names: %.1f ms; ratio to the vector per name %.1f\n", kSortedNames,
                    sorted * 1e3, (sorted / kSortedNames) / (bestReference / kNames));
        dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    return 0;
}
