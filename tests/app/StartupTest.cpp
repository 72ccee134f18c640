/*
 * Runs the application once on the real drive table and checks the main window from inside its
 * modal loop, closing it there so that InitInstance can return.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "app/CMainDlg.h"
#include "app/CRenamerApp.h"
#include "platform/core/DriveTable.h"
#include "platform/ui/testing/DialogDriver.h"
#include "res/Templates.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// The program as a person starts it: the system's own drive table, so C: is the home folder.
TEST(Startup, OpensTheMainWindowAtTheHomeFolderAndEndsWhenItCloses) {
    const fs::path before = fs::current_path();
    UseSystemDriveTable();
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    const fs::path home = fs::canonical(user->pw_dir);

    testing::DialogDriver driver;
    CRenamerApp app;
    // Set up before InitInstance, which runs the modal loop; the Cancel click at the end of the
    // handler lets it finish.
    driver.OnModal(res::IDD_MAIN, [&](testing::DialogHandle& w) {
        EXPECT_EQ(w.Caption().str(), "Corvane");
        EXPECT_EQ(w.Text(IDC_PATH).str(), "C:\\");
        EXPECT_EQ(fs::current_path(), home);
        EXPECT_EQ(w.ListText(IDC_DRIVE_LIST, 0).str(), "A:");
        EXPECT_EQ(w.ListText(IDC_DRIVE_LIST, 1).str(), "C:");
        EXPECT_EQ(w.ListText(IDC_DRIVE_LIST, w.ListCount(IDC_DRIVE_LIST) - 1).str(), "Z:");
        w.Click(IDCANCEL);
    });
    // False is the usual MFC answer of a dialog-based program: the dialog has already run, so no
    // message loop should follow.
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    // The working directory is shared by the whole process, so the old one is put back for other
    // tests.
    fs::current_path(before);
}

} // namespace
} // namespace corvane
