/*
 * Makes two temporary folders stand as drives C: and D:, and opens the real main dialog over them.
 * The constructor installs that drive table and notes the working folder; the destructor puts both
 * back. Run hands the step to the driver before DoModal, because DoModal returns only when the
 * window has closed. The list readers copy what an open window shows, so a test calls them from
 * within its step.
 */
#include "tests/app/MainWindowFixture.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/core/DriveTable.h"
#include "platform/ui/CWinApp.h"
#include "res/Templates.h"

namespace corvane::testing {

namespace fs = std::filesystem;

MainWindowFixture::MainWindowFixture() : m_c(m_root.Path() / "home"), m_d(m_root.Path() / "card") {
    fs::create_directories(m_c);
    fs::create_directories(m_d);
    m_previous = fs::current_path();
    SetDriveTableForTesting({{'C', m_c.string()}, {'D', m_d.string()}});
}

MainWindowFixture::~MainWindowFixture() {
    UseSystemDriveTable();
    // The error_code form does not throw, which matters in a destructor: the old folder may be
    // gone by now.
    std::error_code ignored;
    fs::current_path(m_previous, ignored);
}

void MainWindowFixture::Touch(const fs::path& root, const std::string& relative) const {
    const fs::path path = root / relative;
    fs::create_directories(path.parent_path());
    // Binary mode writes the name byte for byte, so a file can be told by its content after a
    // rename.
    std::ofstream(path, std::ios::binary) << relative;
}

void MainWindowFixture::Run(const std::function<void(DialogHandle&, CMainDlg&)>& step) {
    // The application object as the program has one: it names the message boxes and owns the dialogs.
    static CWinApp app("corvane");
    CMainDlg dlg;
    app.m_pMainWnd = &dlg;
    m_driver.OnModal(res::IDD_MAIN, [&](DialogHandle& window) {
        step(window, static_cast<CMainDlg&>(window.Dialog()));
        // A step may have closed the window itself. However it closes, DoModal must give IDCANCEL,
        // as Escape does.
        if (window.IsOpen()) {
            window.PressEscape();
        }
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    app.m_pMainWnd = nullptr;
}

std::vector<std::string> MainWindowFixture::FileList(DialogHandle& window) {
    std::vector<std::string> names;
    for (int i = 0; i < window.ListCount(IDC_FILE_LIST); ++i) {
        names.push_back(window.ListText(IDC_FILE_LIST, i).str());
    }
    return names;
}

std::vector<std::string> MainWindowFixture::DirectoryList(DialogHandle& window) {
    std::vector<std::string> names;
    for (int i = 0; i < window.ListCount(IDC_DIRECTORY_LIST); ++i) {
        names.push_back(window.ListText(IDC_DIRECTORY_LIST, i).str());
    }
    return names;
}

std::vector<std::string> MainWindowFixture::Captured(const CMainDlg& dlg) {
    std::vector<std::string> names;
    const NameSelection& captured = dlg.SelectedFiles();
    for (std::size_t i = 0; i < captured.size(); ++i) {
        names.emplace_back(captured[i]);
    }
    return names;
}

} // namespace corvane::testing
