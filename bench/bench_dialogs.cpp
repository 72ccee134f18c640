// What a person meets around a batch over a whole folder, through the main window and its real dialogs,
// repaints included: opening Add Text and Name and Number, a keystroke in each, Remove All Numbers from the
// click to its question, its OK with the batch and the refill, undo and redo. For each: how long it took,
// the longest time a 5 ms timer on the event loop waited meanwhile (the longest stall), and for the dialogs
// how soon the preview's rows on show and its summary line were painted; then the peak memory, before the
// batch and from Remove All Numbers' click on. The goals are printed beside the figures. Usage: bench_dialogs
// [files], 1,000,000 by default; run it once per size, so that each peak is its own.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/CMainDlg.h"
#include "bench/BenchFolder.h"
#include "dialogs/CAddTextDlg.h"
#include "dialogs/CNameNumberDlg.h"
#include "platform/core/DriveTable.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/Toolkit.h"
#include "platform/ui/testing/DialogDriver.h"
#include "platform/ui/testing/PreviewPaints.h"
#include "platform/ui/testing/Ticker.h"
#include "res/Templates.h"

using namespace corvane;
using Clock = std::chrono::steady_clock;

namespace {

double ms(double seconds) {
    return seconds * 1e3;
}

struct DialogFigures {
    double openRows = -1, openSummary = -1, openStall = 0; ///< from the click on its button
    double keyRows = 0, keySummary = 0, keyStall = 0;      ///< the worst of the keystrokes
    double rssBefore = 0, rssOpen = 0, rssAfter = 0;       ///< MiB: before the click, dialog open, closed again
};

// Opens the dialog from its button in the main window, types keys into its edit box one at a time, and
// cancels it.
DialogFigures runDialog(testing::DialogDriver& driver, testing::DialogHandle& main, int button, unsigned templateId,
                        int edit, testing::Ticker& ticker, testing::PreviewPaints& paints) {
    DialogFigures figures;
    figures.rssBefore = bench::StatusMiB("VmRSS");
    driver.OnModal(templateId, [&](testing::DialogHandle& w) {
        const testing::PreviewPaints::Times opened = paints.Wait();
        figures.openRows = opened.rows;
        figures.openSummary = opened.summary;
        figures.openStall = ticker.LongestStall().count();
        figures.rssOpen = bench::StatusMiB("VmRSS");
        for (const char* key : {"x", "y", "z"}) {
            ticker.Restart();
            paints.Restart();
            w.Type(edit, key);
            const testing::PreviewPaints::Times typed = paints.Wait();
            figures.keyRows = std::max(figures.keyRows, typed.rows < 0 ? 1e9 : typed.rows);
            figures.keySummary = std::max(figures.keySummary, typed.summary < 0 ? 1e9 : typed.summary);
            figures.keyStall = std::max(figures.keyStall, ticker.LongestStall().count());
        }
        w.PressEscape();
    });
    ticker.Restart();
    paints.Restart();
    main.Click(button);
    figures.rssAfter = bench::StatusMiB("VmRSS");
    return figures;
}

void printDialog(const char* name, const DialogFigures& f) {
    std::printf("  %s: open %.0f ms to the rows, %.0f ms to the summary, longest stall %.0f ms (goal <= 100)\n", name,
                ms(f.openRows), ms(f.openSummary), ms(f.openStall));
    std::printf("    a keystroke (worst of 3): rows %.1f ms (goal <= 16), summary %.1f ms (goal <= 250), longest stall "
                "%.0f ms (goal <= 100)\n",
                ms(f.keyRows), ms(f.keySummary), ms(f.keyStall));
    std::printf("    memory: %.1f MiB before, %.1f MiB open, %.1f MiB after closing: it keeps %.1f MiB (goal 0)\n",
                f.rssBefore, f.rssOpen, f.rssAfter, f.rssAfter - f.rssBefore);
}

struct Timed {
    double seconds = 0;
    double stall = 0;
};

template <class F> Timed timed(testing::Ticker& ticker, F&& action) {
    ticker.Restart();
    const auto start = Clock::now();
    action();
    return {bench::SecondsSince(start), ticker.LongestStall().count()};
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
    driver.UseMessageBoxWindows();
    SetDriveTableForTesting({{'C', folder.Path()}});

    DialogFigures addText;
    DialogFigures addTextAgain;
    DialogFigures nameNumber;
    Timed question, ok, undo, redo;
    double toProgress = -1;    ///< from OK to the progress window
    double afterProgress = -1; ///< from the progress window's last tick to the end of the handler: the refill
    double peakBeforeBatch = 0;
    bool batchPeakKnown = false; ///< whether the kernel let the peak be set back before the batch
    double startMiB = bench::StatusMiB("VmRSS");
    double listedMiB = 0;
    int listed = 0;
    CMainDlg dlg;
    app.m_pMainWnd = &dlg;
    driver.OnModal(res::IDD_MAIN, [&](testing::DialogHandle& window) {
        window.Click(IDC_REFRESH);
        window.Click(IDC_SELECT_ALL);
        listed = window.ListCount(IDC_FILE_LIST);
        listedMiB = bench::StatusMiB("VmRSS");
        Clock::time_point lastProgressTick{};
        testing::Ticker ticker(std::chrono::milliseconds(5), [&] {
            if (testing::DialogDriver::ProgressText()) {
                lastProgressTick = Clock::now();
            }
        });
        testing::PreviewPaints paints;

        addText =
            runDialog(driver, window, IDC_ADD_TEXT, res::IDD_ADD_TEXT, CAddTextDlg::IDC_TEXT_TO_ADD, ticker, paints);
        window.Click(IDC_SELECT_ALL);
        // The first dialog also sets up what the toolkit keeps for the program's life (its caches, the worker
        // thread's heap): what a dialog itself keeps shows when the same one opens again.
        addTextAgain =
            runDialog(driver, window, IDC_ADD_TEXT, res::IDD_ADD_TEXT, CAddTextDlg::IDC_TEXT_TO_ADD, ticker, paints);
        window.Click(IDC_SELECT_ALL);
        nameNumber = runDialog(driver, window, IDC_NAME_AND_NUMBER, res::IDD_NAME_NUMBER,
                               CNameNumberDlg::IDC_NEW_FILE_NAME, ticker, paints);
        window.Click(IDC_SELECT_ALL);
        peakBeforeBatch = bench::StatusMiB("VmHWM");
        // From here on the peak is the batch's own: its question, the batch, the refill, undo and redo.
        std::ofstream clearRefs("/proc/self/clear_refs");
        batchPeakKnown = static_cast<bool>(clearRefs << "5" << std::flush);

        // Remove All Numbers: the click to its question, then OK to the batch's end and the list refilled.
        Clock::time_point pressed{};
        driver.OnModal(ui::IDD_MESSAGE_BOX, [&](testing::DialogHandle& box) {
            question.seconds = bench::SecondsSince(pressed);
            question.stall = ticker.LongestStall().count();
            ticker.Restart();
            lastProgressTick = {};
            driver.OnProgressShown([&] { toProgress = bench::SecondsSince(pressed); });
            pressed = Clock::now();
            box.Click(IDOK);
        });
        pressed = Clock::now();
        ticker.Restart();
        window.Click(IDC_REMOVE_NUMBERS);
        ok = {bench::SecondsSince(pressed), ticker.LongestStall().count()};
        if (lastProgressTick != Clock::time_point{}) {
            afterProgress = bench::SecondsSince(lastProgressTick);
        }
        undo = timed(ticker, [&] { window.ChooseSystemCommand(IDM_UNDO); });
        redo = timed(ticker, [&] { window.ChooseSystemCommand(IDM_REDO); });
        window.PressEscape();
    });
    dlg.DoModal();
    app.m_pMainWnd = nullptr;
    const double peakMiB = bench::StatusMiB("VmHWM");
    const double overallPeakMiB = std::max(peakMiB, peakBeforeBatch);

    std::printf("%zu files, %d listed; %.1f MiB before the window, %.1f MiB with the folder listed\n", count, listed,
                startMiB, listedMiB);
    printDialog("Add Text", addText);
    std::printf("  Add Text again: memory %.1f MiB before, %.1f MiB open, %.1f MiB after closing: it keeps %.1f MiB "
                "(goal 0)\n",
                addTextAgain.rssBefore, addTextAgain.rssOpen, addTextAgain.rssAfter,
                addTextAgain.rssAfter - addTextAgain.rssBefore);
    printDialog("Name and Number", nameNumber);
    std::printf("  Remove All Numbers: click to its question %.0f ms, longest stall %.0f ms (goal <= 100)\n",
                ms(question.seconds), ms(question.stall));
    std::printf("    OK to the list refilled %.0f ms (progress window after %.0f ms; from its last tick to the end "
                "%.0f ms), longest stall %.0f ms (goal <= 100)\n",
                ms(ok.seconds), ms(toProgress), ms(afterProgress), ms(ok.stall));
    std::printf("  undo %.0f ms, longest stall %.0f ms; redo %.0f ms, longest stall %.0f ms (goal <= 100)\n",
                ms(undo.seconds), ms(undo.stall), ms(redo.seconds), ms(redo.stall));
    if (batchPeakKnown) {
        std::printf("  peak memory (VmHWM) %.1f MiB before the batch, %.1f MiB from Remove All Numbers' click to the "
                    "end, %.1f MiB in all (goal <= 200)\n",
                    peakBeforeBatch, peakMiB, overallPeakMiB);
    } else {
        std::printf("  peak memory (VmHWM) %.1f MiB before the batch, %.1f MiB in all (goal <= 200)\n", peakBeforeBatch,
                    overallPeakMiB);
    }
    UseSystemDriveTable();
    return 0;
}
