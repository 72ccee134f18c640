// Every dialog with a preview, resized by the person and walked with the keyboard: the template's controls
// keep their places, the preview takes every extra pixel and is the last stop of Tab.
#include <gtest/gtest.h>
#include <ostream>

#include "dialogs/CAddTextDlg.h"
#include "dialogs/CCaseSpaceDlg.h"
#include "dialogs/CExtensionDlg.h"
#include "dialogs/CNameNumberDlg.h"
#include "dialogs/CReplaceDlg.h"
#include "dialogs/CTrimDlg.h"
#include "res/Templates.h"
#include "tests/dialogs/DialogScript.h"

namespace corvane {
namespace {

using namespace testing;

// One parameter of the suite. The dialog is reached through a function pointer, so dialogs of
// different classes fit in one table, and setup holds the input performed on it before anything is
// measured.
struct RoomCase {
    const char* name;
    int (*run)(DialogDriver&, const Strings&, DialogDriver::Step);
    std::vector<Action> setup;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the dialog's name for a
// parameter instead of the struct's raw bytes, so it has to stay in the namespace of RoomCase.
void PrintTo(const RoomCase& row, std::ostream* out) {
    *out << row.name;
}

// The keyboard test steps from row 0 to row 1 and back, so at least two names are needed here.
const Strings kFiles{"a-b.txt", "c-d.txt", "report 1.txt"};

const RoomCase kDialogs[] = {
    {"NameNumber", RunOnSelection<CNameNumberDlg>, {Click(CNameNumberDlg::IDC_SPACES)}},
    {"CaseSpace", RunOnSelection<CCaseSpaceDlg>, {Click(CCaseSpaceDlg::IDC_UPPERCASE)}},
    {"Extension", RunOnSelection<CExtensionDlg>, {Type(CExtensionDlg::IDC_EXTENSION, "md")}},
    {"AddText", RunOnSelection<CAddTextDlg>, {Type(CAddTextDlg::IDC_TEXT_TO_ADD, "X")}},
    {"Replace", RunOnSelection<CReplaceDlg>, {Type(CReplaceDlg::IDC_EDIT_REPLACE, "-")}},
    {"Trim", RunOnSelection<CTrimDlg>, {Click(CTrimDlg::IDC_TRIM_LEFT), Type(CTrimDlg::IDC_HOW_MANY, "2")}},
};

class PreviewRoom : public ::testing::TestWithParam<RoomCase> {};

TEST_P(PreviewRoom, ResizedTheControlsStayAndThePreviewTakesTheExtraRoom) {
    const RoomCase& row = GetParam();
    TempDir dir;
    MakeFiles(dir, kFiles);
    // Declared outside the loop because the first showing fills it and the second compares against
    // it.
    ui::PixelRect opened{};
    for (int showing = 0; showing < 2; ++showing) {
        DialogDriver driver;
        row.run(driver, kFiles, [&](DialogHandle& w) {
            Perform(w, row.setup);
            if (showing == 1) {
                // Nothing is remembered: the second showing opens as the first did, before it was resized.
                EXPECT_EQ(w.ClientRect(), opened);
                w.PressEscape();
                return;
            }
            opened = w.ClientRect();
            EXPECT_EQ(w.SizeLimits().first, opened);
            const res::DialogTemplate& dialog = *res::FindTemplate(w.TemplateId());
            std::vector<ui::PixelRect> places;
            // Geometry takes a control's position in the template, not its ID, so places[i] and
            // the later check must walk the same order.
            for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
                places.push_back(w.Geometry(i));
            }
            const ui::PixelRect pane = w.PreviewGeometry();
            // The two increments differ, so a mix-up of width and height would show. A client area
            // of 400 by 300, for example, must become 720 by 540.
            const ui::PixelRect grown = w.ResizeTo(opened.width + 320, opened.height + 240);
            EXPECT_EQ(grown, (ui::PixelRect{0, 0, opened.width + 320, opened.height + 240}));
            for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
                EXPECT_EQ(w.Geometry(i), places[i]) << "control " << dialog.controls[i].id << " moved";
            }
            // The corner stays and the size grows by the full increments: a pane of 380 by 120
            // must become 700 by 360.
            EXPECT_EQ(w.PreviewGeometry(), (ui::PixelRect{pane.x, pane.y, pane.width + 320, pane.height + 240}));
            EXPECT_EQ(w.PreviewColumns(), (Strings{"Current name", "New name", "Why"}));
            w.PressEscape();
        });
    }
}

TEST_P(PreviewRoom, TabReachesThePreviewAfterEveryControlAndTheArrowsGoThroughItsRows) {
    const RoomCase& row = GetParam();
    TempDir dir;
    MakeFiles(dir, kFiles);
    DialogDriver driver;
    row.run(driver, kFiles, [&](DialogHandle& w) {
        Perform(w, row.setup);
        // The template's own stops, in its order, then the preview, then round to the first again.
        const res::DialogTemplate& dialog = *res::FindTemplate(w.TemplateId());
        std::vector<int> stops;
        for (const res::ControlTemplate& control : dialog.controls) {
            // Read after the setup, so that the list reflects which controls are enabled at the
            // moment Tab is pressed.
            if ((control.style & res::WS_TABSTOP) && w.IsEnabled(control.id)) {
                stops.push_back(control.id);
            }
        }
        // Calling front() on an empty vector is undefined, so the callback ends here if no control
        // qualifies.
        ASSERT_FALSE(stops.empty());
        w.Focus(stops.front());
        // Starts at 1 because stops[0] already has the focus. With three stops, two Tabs are
        // checked here and the third, after the loop, must land on the preview.
        for (std::size_t k = 1; k < stops.size(); ++k) {
            w.PressTab();
            EXPECT_EQ(w.FocusedId(), stops[k]);
        }
        w.PressTab();
        ASSERT_TRUE(w.PreviewHasFocus());
        EXPECT_EQ(w.PreviewCurrentRow(), 0);
        const std::vector<PreviewRowText> rows = w.PreviewRows();
        ASSERT_EQ(rows.size(), kFiles.size());
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the description begins with the first file's name and a comma.
        EXPECT_EQ(w.FocusedAccessible().description.rfind(kFiles[0] + ", ", 0), 0u)
            << w.FocusedAccessible().description;
        w.PressKey(Key::Down);
        EXPECT_EQ(w.PreviewCurrentRow(), 1);
        const std::vector<std::string> cells = w.PreviewAccessibleRow(1);
        // An assertion rather than an expectation, because cells[0] to cells[2] are read below.
        ASSERT_EQ(cells.size(), 3u);
        EXPECT_EQ(cells[0], kFiles[1]);
        EXPECT_EQ(cells[1], rows[1].newName);
        EXPECT_EQ(w.FocusedAccessible().description, cells[0] + ", " + cells[1] + ", " + cells[2]);
        w.PressKey(Key::Up);
        EXPECT_EQ(w.PreviewCurrentRow(), 0);
        w.PressTab();
        EXPECT_EQ(w.FocusedId(), stops.front());
        w.PressEscape();
    });
}

// The last part of each test's name is the dialog's, such as Trim. GoogleTest wants these unique
// and made of letters, digits and underscores, so a new row's name must keep to that.
INSTANTIATE_TEST_SUITE_P(Each, PreviewRoom, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<RoomCase>& info) { return info.param.name; });

} // namespace
} // namespace corvane
