// The preview pane read in full: its three columns, its rows as a screen reader reads them, the keyboard's
// way into it and through it, and the window resized around it.
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QApplication>
#include <QWidget>

#include "platform/ui/CPreviewList.h"
#include "platform/ui/testing/DialogDriver.h"
#include "platform/ui/testing/Ticker.h"
#include "res/Templates.h"
#include "tests/platform/ui/TestDialog.h"

namespace corvane {
namespace {

using namespace testing;
using Strings = std::vector<std::string>;

// Four rows, one of each kind: renamed, unchanged, left alone for a reason, failing.
class FourRows final : public PreviewSource {
  public:
    std::size_t Count() const override { return 4; }
    // Here and in the methods below, row has to be less than Count(); the arrays are indexed
    // without a check.
    std::string_view CurrentName(std::size_t row) const override { return m_current[row].str(); }
    std::string_view NewName(std::size_t row) const override { return m_new[row].str(); }
    PreviewMark Mark(std::size_t row) const override {
        // Row 2 has the same mark as row 1. What makes it "left alone" and not plainly unchanged
        // is that Reason gives it a text.
        return row == 0 ? PreviewMark::Renamed : row == 3 ? PreviewMark::Fails : PreviewMark::Unchanged;
    }
    CString Reason(std::size_t row) const override {
        return row == 2 ? "no date taken" : row == 3 ? "\"b.jpg\" is taken by a file not selected" : "";
    }

  private:
    CString m_current[4] = {"a.jpg", "notes.txt", "scan.jpg", "c.jpg"};
    CString m_new[4] = {"A.jpg", "notes.txt", "scan.jpg", "c.jpg"}; // a failing file keeps its name
};

class PreviewPane : public ::testing::Test {
  protected:
    // The order of these members matters: they are built from top to bottom, and the template has
    // to be registered before m_dialog is built, as a dialog with an unknown template id ends the
    // program.
    TestTemplate m_template;
    DialogDriver m_driver;
    CTestDlg m_dialog;
    CPreviewList m_preview;
    FourRows m_rows;

    // Opens the dialog with the preview already filled and runs the step on it. DoModal returns
    // only when the dialog has closed, so each step ends by closing it, and checks written after
    // Run see the finished dialog.
    void Run(DialogDriver::Step step) {
        // The preview is attached from the init hook because the dialog's window exists only once
        // DoModal has begun; the rows are then in place before the step looks at them.
        m_dialog.m_onInit = [this](CTestDlg& dlg) {
            m_preview.Attach(dlg);
            m_preview.Show(m_rows, "1 will change, 2 unchanged (1 left alone), 1 will fail.");
        };
        m_driver.OnModal(IDD_TEST, std::move(step));
        m_dialog.DoModal();
    }
};

TEST_F(PreviewPane, AReasonStandsInTheWhyColumnForFailingAndLeftAloneRows) {
    Run([&](DialogHandle& w) {
        EXPECT_EQ(w.PreviewColumns(), (Strings{"Current name", "New name", "Why"}));
        // The failing row shows a mark in front of its new name. The pane adds it: FourRows gives
        // plain "c.jpg".
        EXPECT_EQ(w.PreviewRows(), (std::vector<PreviewRowText>{
                                       {"a.jpg", "A.jpg", ""},
                                       {"notes.txt", "notes.txt", ""},
                                       {"scan.jpg", "scan.jpg", "no date taken"},
                                       {"c.jpg", "\xE2\x9C\x97 c.jpg", "\"b.jpg\" is taken by a file not selected"},
                                   }));
        // Only the failing row is highlighted; row 2 has a reason too, but is left alone and does
        // not fail.
        EXPECT_EQ(w.PreviewHighlighted(), (std::vector<int>{3}));
        // The Why column is narrow at today's size: resting on the cut reason shows it whole.
        EXPECT_EQ(w.PreviewToolTip(3, 2), "\"b.jpg\" is taken by a file not selected");
        w.PressEscape();
    });
}

TEST_F(PreviewPane, AScreenReaderReadsEachRowAsCurrentNameNewNameAndOutcome) {
    Run([&](DialogHandle& w) {
        EXPECT_EQ(w.PreviewAccessibleRow(0), (Strings{"a.jpg", "A.jpg", "will be renamed"}));
        EXPECT_EQ(w.PreviewAccessibleRow(1), (Strings{"notes.txt", "notes.txt", "unchanged"}));
        EXPECT_EQ(w.PreviewAccessibleRow(2), (Strings{"scan.jpg", "scan.jpg", "left alone: no date taken"}));
        // The mark shown before the failing name is absent here, and the outcome says it in words.
        // The third text joins mark and reason: "will fail: " and then what Reason(3) returns.
        EXPECT_EQ(w.PreviewAccessibleRow(3),
                  (Strings{"c.jpg", "c.jpg", "will fail: \"b.jpg\" is taken by a file not selected"}));
        w.PressEscape();
    });
}

TEST_F(PreviewPane, ThePreviewIsTheLastTabStopAndTheArrowsMoveThroughItsRows) {
    Run([&](DialogHandle& w) {
        // The template's order is as before: from the last of its stops, Tab goes to the preview, then round.
        w.Focus(IDCANCEL);
        w.PressTab();
        EXPECT_TRUE(w.PreviewHasFocus());
        // Coming in by Tab makes the first row current, so a screen reader has a row to read at
        // once.
        EXPECT_EQ(w.PreviewCurrentRow(), 0);
        EXPECT_EQ(w.FocusedAccessible().description, "a.jpg, A.jpg, will be renamed");
        w.PressKey(Key::Down);
        w.PressKey(Key::Down);
        EXPECT_EQ(w.PreviewCurrentRow(), 2);
        EXPECT_EQ(w.FocusedAccessible().description, "scan.jpg, scan.jpg, left alone: no date taken");
        w.PressKey(Key::End);
        EXPECT_EQ(w.PreviewCurrentRow(), 3);
        w.PressKey(Key::Down); // the last row stays current
        EXPECT_EQ(w.PreviewCurrentRow(), 3);
        w.PressKey(Key::Home);
        EXPECT_EQ(w.PreviewCurrentRow(), 0);
        // From row 0, two steps down and one up: 1, 2, 1.
        w.PressKey(Key::Down);
        w.PressKey(Key::Down);
        w.PressKey(Key::Up);
        EXPECT_EQ(w.PreviewCurrentRow(), 1);
        // Tab leaves the pane as a whole, whichever row is current, and wraps to the first stop of
        // the template.
        w.PressTab();
        EXPECT_FALSE(w.PreviewHasFocus());
        EXPECT_EQ(w.FocusedId(), IDC_NAME);
        w.PressShiftTab();
        EXPECT_TRUE(w.PreviewHasFocus());
        // The same ring backwards: IDC_NAME, preview, IDCANCEL.
        w.PressShiftTab();
        EXPECT_EQ(w.FocusedId(), IDCANCEL);
        // Enter and Escape in the preview are the dialog's: here Escape cancels it.
        w.PressTab();
        ASSERT_TRUE(w.PreviewHasFocus());
        w.PressEscape();
        EXPECT_FALSE(w.IsOpen());
    });
    // The log outlives the window. Its last entry shows that Escape reached the dialog's cancel
    // handling and did not just close the window.
    EXPECT_EQ(m_dialog.m_log.back(), "cancel");
}

// The window whose preview pane this is, found as the toolkit shows it.
QWidget* WindowWithPreview() {
    // Returns the first visible top-level window that has a child with the object name "preview",
    // or null if there is none, so it has to be called from a step, while the dialog is open.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->findChild<QWidget*>(QStringLiteral("preview"))) {
            return window;
        }
    }
    return nullptr;
}

TEST_F(PreviewPane, WhileItsSummaryIsForeseenAsideTheWindowShowsWorkGoingOnAndTakesInput) {
    Run([&](DialogHandle& w) {
        QWidget* window = WindowWithPreview();
        ASSERT_NE(window, nullptr);
        // Empties the summary but keeps the four rows, so the pane does not go blank while the new
        // summary is being worked out.
        m_preview.AwaitSummary();
        EXPECT_EQ(w.PreviewSummary(), "");
        EXPECT_EQ(w.PreviewRows().size(), 4u) << "the rows on show went";
        // Reads the cursor set on the window itself; the busy cursor that holds back input is
        // asked for separately, through BusyCursorShown.
        const auto busy = [&] { return window->cursor().shape() == Qt::BusyCursor; };
        // A steady clock, so a change of the system time cannot stretch or cut the wait. The limit
        // only keeps a failing run from hanging: the loop ends as soon as the cursor appears.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!busy() && std::chrono::steady_clock::now() < giveUp) {
            // The step itself occupies the thread, so the cursor can only come up if events are
            // handled here, in turns of about 5 ms.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        ASSERT_TRUE(busy()) << "no cursor told of the work going on";
        EXPECT_FALSE(testing::BusyCursorShown()) << "input waits as for a busy handler";
        // Showing a summary ends the wait: the text is back and the window's cursor is no longer
        // the busy one.
        m_preview.Show(m_rows, "1 will change.");
        EXPECT_EQ(w.PreviewSummary(), "1 will change.");
        EXPECT_NE(window->cursor().shape(), Qt::BusyCursor);
        w.PressEscape();
    });
}

TEST_F(PreviewPane, EnterInThePreviewPressesTheDefaultButton) {
    Run([&](DialogHandle& w) {
        w.Focus(IDCANCEL);
        w.PressTab();
        ASSERT_TRUE(w.PreviewHasFocus());
        // Focus came from the Cancel button, yet the log must end in "ok": Enter goes to the
        // default button, not to the one last focused.
        w.PressEnter();
        EXPECT_FALSE(w.IsOpen());
    });
    EXPECT_EQ(m_dialog.m_log.back(), "ok");
}

TEST_F(PreviewPane, TheWindowOpensAtItsSizeAndGivesTheControlsPlacesAndThePreviewEveryExtraPixel) {
    Run([&](DialogHandle& w) {
        const ui::PixelRect opened = w.ClientRect();
        const auto [least, most] = w.SizeLimits();
        EXPECT_EQ(least.width, opened.width) << "never smaller than it opens";
        EXPECT_EQ(least.height, opened.height);
        EXPECT_GT(most.width, 4 * opened.width) << "resizable";
        EXPECT_GT(most.height, 4 * opened.height);

        // Places are taken by template index before resizing, so that each control can be compared
        // with itself afterwards.
        const std::size_t count = TestTemplate::Get().controls.size();
        std::vector<ui::PixelRect> places;
        for (std::size_t i = 0; i < count; ++i) {
            places.push_back(w.Geometry(i));
        }
        const ui::PixelRect pane = w.PreviewGeometry();
        const int rowsBefore = w.PreviewVisibleRows();
        // ResizeTo returns the size the window really took, which can differ from the one asked
        // for, as the shrinking below shows.
        const ui::PixelRect grown = w.ResizeTo(opened.width + 300, opened.height + 200);
        EXPECT_EQ(grown.width, opened.width + 300);
        EXPECT_EQ(grown.height, opened.height + 200);
        for (std::size_t i = 0; i < count; ++i) {
            const ui::PixelRect now = w.Geometry(i);
            EXPECT_TRUE(now.x == places[i].x && now.y == places[i].y && now.width == places[i].width &&
                        now.height == places[i].height)
                << "control at index " << i << " moved";
        }
        const ui::PixelRect paneNow = w.PreviewGeometry();
        EXPECT_EQ(paneNow.x, pane.x);
        EXPECT_EQ(paneNow.y, pane.y);
        // All of the extra 300 by 200 pixels goes to the pane; its corner stays put, and so do the
        // controls checked above.
        EXPECT_EQ(paneNow.width, pane.width + 300);
        EXPECT_EQ(paneNow.height, pane.height + 200);
        EXPECT_GT(w.PreviewVisibleRows(), rowsBefore);
        // The reason now fits its column, so no tooltip is needed.
        EXPECT_EQ(w.PreviewToolTip(3, 2), "");

        // Smaller than it opened it will not go.
        const ui::PixelRect shrunk = w.ResizeTo(opened.width / 2, opened.height / 2);
        EXPECT_EQ(shrunk.width, opened.width);
        EXPECT_EQ(shrunk.height, opened.height);
        // Back at the opening size, the pane has given up exactly the 200 pixels of height it had
        // gained.
        EXPECT_EQ(w.PreviewGeometry().height, pane.height);
        w.PressEscape();
    });
}

} // namespace
} // namespace corvane
