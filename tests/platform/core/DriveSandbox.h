// A fixed drive table over temporary folders for one test: C: a home folder, D: a volume mounted inside it,
// E: another folder, Z: the root. The system's table and the current directory come back afterwards.
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/DriveTable.h"
#include "tests/platform/core/CaseInsensitiveMount.h"
#include "tests/support/TempDir.h"

namespace corvane::testing {

class DriveSandbox {
  public:
    DriveSandbox() {
        std::filesystem::create_directories(Home() / "mnt" / "d");
        std::filesystem::create_directories(Other());
        SetDriveTableForTesting({{'c', Home().string()}, {'D', D().string()}, {'E', Other().string()}, {'Z', "/"}});
    }
    ~DriveSandbox() { UseSystemDriveTable(); }
    DriveSandbox(const DriveSandbox&) = delete;
    DriveSandbox& operator=(const DriveSandbox&) = delete;

    std::filesystem::path Home() const { return m_root.Path() / "home"; }
    std::filesystem::path D() const { return Home() / "mnt" / "d"; }
    std::filesystem::path Other() const { return m_root.Path() / "other"; }
    /// The temporary folder in the drive view of Z:, without a trailing backslash.
    std::string RootInZ() const {
        std::string view = "Z:" + m_root.Path().string();
        for (char& ch : view) {
            ch = ch == '/' ? '\\' : ch;
        }
        return view;
    }

  private:
    TempDir m_root{false};
    InDirectory m_back{std::filesystem::current_path()}; ///< destroyed first, so the folders go last
};

} // namespace corvane::testing
