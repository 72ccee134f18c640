// Runs the main window on a drive table of temporary folders: C: and D: are folders of the test's own.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/CMainDlg.h"
#include "platform/ui/testing/DialogDriver.h"
#include "tests/support/TempDir.h"

namespace corvane::testing {

class MainWindowFixture {
  public:
    MainWindowFixture();
    ~MainWindowFixture();

    const std::filesystem::path& DriveC() const { return m_c; }
    const std::filesystem::path& DriveD() const { return m_d; }
    /// Creates an empty file (holding its own name) at a path relative to a drive root.
    void Touch(const std::filesystem::path& root, const std::string& relative) const;
    std::vector<std::string> Names(const std::filesystem::path& folder) const { return NamesIn(folder); }

    /// Opens the main window, runs step inside its modal loop, then closes it with Escape.
    void Run(const std::function<void(DialogHandle&, CMainDlg&)>& step);

    DialogDriver& Driver() { return m_driver; }

    /// The file list's entries, top to bottom.
    static std::vector<std::string> FileList(DialogHandle& window);
    static std::vector<std::string> DirectoryList(DialogHandle& window);
    static std::vector<std::string> Captured(const CMainDlg& dlg);

  private:
    TempDir m_root{false};
    std::filesystem::path m_c;
    std::filesystem::path m_d;
    std::filesystem::path m_previous;
    DialogDriver m_driver;
};

} // namespace corvane::testing
