// Message boxes: the test script, and the real message-box window driven like any dialog.
#include "platform/core/MessageBox.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <ostream>

#include "platform/ui/CWinApp.h"
#include "platform/ui/Toolkit.h"
#include "platform/ui/testing/DialogDriver.h"

namespace corvane {
namespace {

using testing::DialogDriver;
using testing::DialogHandle;

// Checks AfxMessageBox in two ways: answered from the expectations queued on a DialogDriver, or,
// after UseMessageBoxWindows, shown as a real window that an OnModal step works. A box that no
// expectation fits must fail the test and still return the answer that agrees to least. The last
// tests cover the application name and the main routine, which runs the application object that
// exists at the time.
TEST(MessageBoxScript, AnswersInOrderAndRecordsTextAndType) {
    DialogDriver driver;
    driver.ExpectMessageBox(MB_YESNO, IDYES, "Go on?");
    driver.ExpectMessageBox(MB_OK, IDOK);
    EXPECT_EQ(AfxMessageBox("Go on?", MB_YESNO), IDYES);
    EXPECT_EQ(AfxMessageBox("Done."), IDOK);
    ASSERT_EQ(driver.AskedBoxes().size(), 2u);
    EXPECT_EQ(driver.AskedBoxes()[1].text, "Done.");
    EXPECT_EQ(driver.AskedBoxes()[1].type, MB_OK);
}

struct UnexpectedCase {
    const char* name;
    UINT type;
    // The answer that agrees to least among the buttons the type offers; a plain OK box has only
    // OK to give.
    int safeAnswer;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct; it prints the case's name in place of raw bytes.
void PrintTo(const UnexpectedCase& row, std::ostream* out) {
    *out << row.name;
}

class UnexpectedBox : public ::testing::TestWithParam<UnexpectedCase> {};

TEST_P(UnexpectedBox, FailsTheTestAndNeverAgrees) {
    DialogDriver driver;
    int answer = 0;
    // The macro passes only if the statement raises one non-fatal failure holding this text, and
    // it keeps that failure from failing the test. The assignment stands inside so that the answer
    // can be checked afterwards.
    EXPECT_NONFATAL_FAILURE(answer = AfxMessageBox("Delete everything?", GetParam().type), "unexpected message box");
    EXPECT_EQ(answer, GetParam().safeAnswer);
}

INSTANTIATE_TEST_SUITE_P(Table, UnexpectedBox,
                         ::testing::Values(UnexpectedCase{"YesNoGetsNo", MB_YESNO, IDNO},
                                           UnexpectedCase{"OkCancelGetsCancel", MB_OKCANCEL, IDCANCEL},
                                           UnexpectedCase{"OkGetsOk", MB_OK, IDOK}),
                         [](const ::testing::TestParamInfo<UnexpectedCase>& info) { return info.param.name; });

TEST(MessageBoxScript, WrongTypeFailsAndGetsTheSafeAnswer) {
    DialogDriver driver;
    driver.ExpectMessageBox(MB_OK, IDOK);
    int answer = 0;
    // The queued entry is for MB_OK, so its IDOK must not be handed to a Yes/No question.
    EXPECT_NONFATAL_FAILURE(answer = AfxMessageBox("Rename the rest?", MB_YESNO), "expected");
    EXPECT_EQ(answer, IDNO);
}

struct WindowCase {
    const char* name;
    UINT type;
    void (DialogHandle::*action)();
    int result; ///< 0: the box stays open and is then answered No
};
void PrintTo(const WindowCase& row, std::ostream* out) {
    *out << row.name;
}

class MessageBoxWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(MessageBoxWindow, KeysAndCloseBoxAnswerAsTheTypeAllows) {
    DialogDriver driver;
    // Without this the box would be sought among the queued expectations, and with none queued it
    // would fail as unexpected.
    driver.UseMessageBoxWindows();
    const WindowCase& row = GetParam();
    // Registered before AfxMessageBox, which returns only once the box has been answered; the step
    // runs in between.
    driver.OnModal(ui::IDD_MESSAGE_BOX, [&](DialogHandle& box) {
        EXPECT_EQ(box.Caption(), AfxGetAppName());
        EXPECT_EQ(box.Text(ui::IDC_MESSAGE_TEXT), "First line\nsecond line");
        EXPECT_EQ(box.LabelLines(0), (std::vector<std::string>{"First line", "second line"}));
        EXPECT_EQ(box.VisibleLabelLines(0), 2);
        (box.*row.action)();
        if (row.result == 0) {
            EXPECT_TRUE(box.IsOpen());
            box.Click(IDNO);
        }
    });
    // In the rows with result 0 the key or close box did nothing, so the IDNO seen here comes from
    // the step's own click.
    EXPECT_EQ(AfxMessageBox("First line\nsecond line", row.type), row.result == 0 ? IDNO : row.result);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MessageBoxWindow,
    ::testing::Values(WindowCase{"OkEnter", MB_OK, &DialogHandle::PressEnter, IDOK},
                      WindowCase{"OkEscape", MB_OK, &DialogHandle::PressEscape, IDOK},
                      WindowCase{"OkCancelEnterIsOk", MB_OKCANCEL, &DialogHandle::PressEnter, IDOK},
                      WindowCase{"OkCancelEscapeIsCancel", MB_OKCANCEL, &DialogHandle::PressEscape, IDCANCEL},
                      WindowCase{"OkCancelCloseBoxIsCancel", MB_OKCANCEL, &DialogHandle::CloseBox, IDCANCEL},
                      WindowCase{"YesNoEnterIsYes", MB_YESNO, &DialogHandle::PressEnter, IDYES},
                      WindowCase{"YesNoIgnoresEscape", MB_YESNO, &DialogHandle::PressEscape, 0},
                      WindowCase{"YesNoHasNoCloseBox", MB_YESNO, &DialogHandle::CloseBox, 0}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

TEST(ProgramName, IsTheExecutablesFileNameWithoutExtension) {
    DialogDriver driver;
    EXPECT_EQ(AfxGetAppName(), "test_platform_ui");
}

class CStartApp final : public CWinApp {
  public:
    explicit CStartApp(const char* name) : CWinApp(name) {}
    bool InitInstance() override {
        m_caption = AfxGetAppName();
        m_answer = AfxMessageBox("Started.");
        return false;
    }
    CString m_caption;
    int m_answer = 0;
};

TEST(MainRoutine, CallsInitInstanceAndEndsWhenItReturnsFalse) {
    DialogDriver driver;
    driver.ExpectMessageBox(MB_OK, IDOK, "Started.");
    CStartApp app("Renamer");
    // Constructing the object is enough to register it; AfxWinMain takes no application argument,
    // so the object has to exist before the call.
    EXPECT_EQ(AfxGetApp(), &app);
    char name[] = "ignored";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(AfxWinMain(1, argv), 0);
    EXPECT_EQ(app.m_caption, "Renamer"); // an application name given to the base class wins
    EXPECT_EQ(app.m_answer, IDOK);
}

} // namespace
} // namespace corvane
