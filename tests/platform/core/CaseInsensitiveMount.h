// Mounts the tests' case-insensitive passthrough file system on a temporary folder for one test.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace corvane::testing {

class CaseInsensitiveMount {
  public:
    /// options: "--refuse-rename-flags", "--refuse-links", "--inode-per-spelling", "--case-sensitive",
    /// "--fold-unicode" for a casefolded ext4 folder, "--delay-ms=N" for a slow medium, "--refuse-unreadable"
    /// (see the helper program).
    explicit CaseInsensitiveMount(std::vector<std::string> options = {});
    ~CaseInsensitiveMount();
    CaseInsensitiveMount(const CaseInsensitiveMount&) = delete;
    CaseInsensitiveMount& operator=(const CaseInsensitiveMount&) = delete;

    bool Mounted() const { return m_mounted; }
    /// Unmounts as a person would (fusermount3 -u, never lazily): false when the system refuses, as it does
    /// while a process holds anything open on the volume.
    bool UnmountNow();
    /// Mounts the same backing folder at the same place again, with the same options.
    bool MountAgain();
    /// Why it is not mounted, for GTEST_SKIP.
    const std::string& Reason() const { return m_reason; }
    /// The folder to work in; the files land in Backing() under the names they were given.
    const std::filesystem::path& Path() const { return m_mountPoint.Path(); }
    const std::filesystem::path& Backing() const { return m_backing.Path(); }

  private:
    TempDir m_backing{false};
    TempDir m_mountPoint{false};
    std::vector<std::string> m_options;
    bool m_mounted = false;
    std::string m_reason;
};

/// Runs command to its end with its output discarded; its exit status, or -1 when it did not run or exit.
int RunAndWait(std::vector<std::string> command);
/// Tells the test command that the running test is on a FUSE mount (what, at path): it checks that some test
/// was, since a test whose mount fails only reports itself skipped.
void NoteFuseMount(const char* what, const std::filesystem::path& path);
/// Whether a FUSE file system is mounted at path.
bool IsFuseMount(const std::filesystem::path& path);
/// Why this process cannot mount a FUSE file system, or empty when it can.
std::string WhyFuseCannotMount();
/// Unmounts the FUSE file system at path.
void Unmount(const std::filesystem::path& path);

/// Makes dir the current directory while it lives, then returns to where it was.
class InDirectory {
  public:
    explicit InDirectory(const std::filesystem::path& dir);
    ~InDirectory();
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

  private:
    std::filesystem::path m_previous;
};

} // namespace corvane::testing
