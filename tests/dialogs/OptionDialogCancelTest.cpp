// Every option dialog, filled in and then left without its command: Cancel, Escape, the close box and, where
// Cancel is the default button, Enter in an edit box end it with IDCANCEL and rename nothing.
#include <gtest/gtest.h>
#include <ostream>

#include "dialogs/CAddTextDlg.h"
#include "dialogs/CCaseSpaceDlg.h"
#include "dialogs/CExtensionDlg.h"
#include "dialogs/CNameNumberDlg.h"
#include "dialogs/CReplaceDlg.h"
#include "dialogs/CTrimDlg.h"
#include "tests/dialogs/DialogScript.h"

namespace corvane {
namespace {

using namespace testing;

// One row per dialog class. The instantiations of RunOnSelection differ in their dialog type but
// share one signature, so a plain function pointer lets a single test body run them all.
struct CancelCase {
    const char* name;
    int (*run)(DialogDriver&, const Strings&, DialogDriver::Step);
    Strings files;
    std::vector<Action> setup;
    int enterBox; ///< the edit box in which Enter presses the default Cancel; 0 where Cancel is not the default
};
// GoogleTest finds this overload through the namespace of CancelCase and prints the row's name for
// the parameter instead of its raw bytes.
void PrintTo(const CancelCase& row, std::ostream* out) {
    *out << row.name;
}

// The setup puts each dialog to use before it is left. In the Trim row, Change would turn
// abcdef.txt into cdef.txt, so an unchanged folder shows that the command did not run. That row
// has no enterBox because Enter there presses Change.
const CancelCase kDialogs[] = {
    {"NameNumber",
     RunOnSelection<CNameNumberDlg>,
     {"cat.txt", "dog.txt"},
     {Type(CNameNumberDlg::IDC_OPTIONAL_TEXT, "No"), Type(CNameNumberDlg::IDC_START_NUMBER, "5")},
     CNameNumberDlg::IDC_START_NUMBER},
    {"CaseSpace",
     RunOnSelection<CCaseSpaceDlg>,
     {"my File.TXT", "Track01.mp3"},
     {Click(CCaseSpaceDlg::IDC_UPPERCASE), Click(CCaseSpaceDlg::IDC_ADD_SPACES_BETWEEN_CAPS),
      Click(CCaseSpaceDlg::IDC_AND_NUMBERS)},
     0},
    {"Extension",
     RunOnSelection<CExtensionDlg>,
     {"a.doc", "readme"},
     {Click(CExtensionDlg::IDC_ADD_EXTENSION), Click(CExtensionDlg::IDC_ADD_NEW),
      Type(CExtensionDlg::IDC_EXTENSION, "txt")},
     CExtensionDlg::IDC_EXTENSION},
    {"AddText",
     RunOnSelection<CAddTextDlg>,
     {"report.txt", "notes"},
     {Type(CAddTextDlg::IDC_TEXT_TO_ADD, "X"), Click(CAddTextDlg::IDC_BEFORE_SELECTED),
      Type(CAddTextDlg::IDC_SELECTED_TEXT, "or")},
     CAddTextDlg::IDC_SELECTED_TEXT},
    {"Replace",
     RunOnSelection<CReplaceDlg>,
     {"a-b.txt", "c-d"},
     {Type(CReplaceDlg::IDC_EDIT_REPLACE, "-"), Type(CReplaceDlg::IDC_EDIT_WITH, "_")},
     CReplaceDlg::IDC_EDIT_WITH},
    {"Trim",
     RunOnSelection<CTrimDlg>,
     {"abcdef.txt", "readme"},
     {Click(CTrimDlg::IDC_TRIM_LEFT), Type(CTrimDlg::IDC_HOW_MANY, "2")},
     0},
};

class OptionDialog : public ::testing::TestWithParam<CancelCase> {};

TEST_P(OptionDialog, CancelEscapeTheCloseBoxAndEnterRenameNothing) {
    const CancelCase& row = GetParam();
    std::vector<CancelWay> ways = CommonCancelWays();
    if (row.enterBox != 0) {
        ways.push_back({"Enter in an edit box", [&](DialogHandle& w) {
                            w.Focus(row.enterBox);
                            w.PressEnter();
                        }});
    }
    // Each way starts with a new folder, driver and dialog, so nothing left by one way can hide or
    // cause a failure in the next.
    for (const CancelWay& way : ways) {
        SCOPED_TRACE(way.name);
        TempDir dir;
        MakeFiles(dir, row.files);
        DialogDriver driver;
        EXPECT_EQ(row.run(driver, row.files,
                          [&](DialogHandle& w) {
                              Perform(w, row.setup);
                              way.leave(w);
                              EXPECT_FALSE(w.IsOpen());
                          }),
                  IDCANCEL);
        EXPECT_EQ(Contents(dir), Unrenamed(row.files));
        // The folder alone would not reveal a rename that was tried and failed; the prompt it
        // raises would be recorded here.
        EXPECT_TRUE(driver.AskedBoxes().empty());
    }
}

// The generator makes the row name part of the test name, so names must be unique and hold just
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Each, OptionDialog, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

} // namespace
} // namespace corvane
