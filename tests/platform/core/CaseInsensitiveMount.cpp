/*
 * Mounts and unmounts the case-insensitive test file system by running helper programs, and
 * switches the current directory for a test. Every command goes through RunAndWait, and a mount
 * counts only when IsFuseMount confirms it. When mounting is not possible, m_reason says why, so
 * that a test can skip itself instead of failing.
 */
#include "tests/platform/core/CaseInsensitiveMount.h"

#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace corvane::testing {

void NoteFuseMount(const char* what, const std::filesystem::path& path) {
    std::printf("on a FUSE mount: %s at %s\n", what, path.c_str());
}

int RunAndWait(std::vector<std::string> command) {
    // argv points into the words of command, which is taken by value because the spawn call wants
    // writable strings; they must not change or go before it returns.
    std::vector<char*> argv;
    for (std::string& word : command) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // What the helpers print about a mount they made is no part of a test's output.
    posix_spawn_file_actions_t quiet;
    ::posix_spawn_file_actions_init(&quiet);
    ::posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, argv[0], &quiet, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    // A child ended by a signal has no exit status and gives -1, which cannot be mistaken for a
    // real status of 0 to 255.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

bool IsFuseMount(const std::filesystem::path& path) {
    constexpr long kFuseMagic = 0x65735546;
    struct statfs info {};
    return ::statfs(path.c_str(), &info) == 0 && info.f_type == kFuseMagic;
}

std::string WhyFuseCannotMount() {
    if (::geteuid() != 0) {
        return "mounting a FUSE file system needs root here";
    }
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        return "/dev/fuse is not available";
    }
    return {};
}

void Unmount(const std::filesystem::path& path) {
    // When the normal unmount is refused, the lazy one detaches the folder even while something is
    // still open on it.
    if (RunAndWait({"fusermount3", "-u", path.string()}) != 0) {
        RunAndWait({"umount", "-l", path.string()});
    }
}

CaseInsensitiveMount::CaseInsensitiveMount(std::vector<std::string> options) : m_options(std::move(options)) {
    MountAgain();
}

bool CaseInsensitiveMount::UnmountNow() {
    // Success takes both a zero status and a path that is no longer a FUSE mount. Otherwise
    // m_mounted stays true, so the destructor still unmounts.
    if (m_mounted && RunAndWait({"fusermount3", "-u", Path().string()}) == 0 && !IsFuseMount(Path())) {
        m_mounted = false;
        return true;
    }
    return false;
}

bool CaseInsensitiveMount::MountAgain() {
    if (m_mounted) {
        return true;
    }
#ifndef CORVANE_CIFS_PATH
    m_reason = "the case-insensitive test file system was not built (fuse3 not found)";
#else
    const std::string helper = CORVANE_CIFS_PATH;
    if (::access(helper.c_str(), X_OK) != 0) {
        m_reason = "the case-insensitive test file system is missing: " + helper;
    } else if (m_reason = WhyFuseCannotMount(); m_reason.empty()) {
        std::vector<std::string> command{helper};
        // The options go before the two folders: first the backing folder, then the mount point.
        command.insert(command.end(), m_options.begin(), m_options.end());
        command.push_back(Backing().string());
        command.push_back(Path().string());
        m_mounted = RunAndWait(command) == 0 && IsFuseMount(Path());
        if (!m_mounted) {
            m_reason = "the FUSE mount failed";
        } else {
            NoteFuseMount("the case-insensitive test file system", Path());
        }
    }
#endif
    return m_mounted;
}

CaseInsensitiveMount::~CaseInsensitiveMount() {
    // This runs before the TempDir members are destroyed, so the volume is unmounted before its
    // folders go.
    if (m_mounted) {
        Unmount(Path());
    }
}

InDirectory::InDirectory(const std::filesystem::path& dir) : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
}

InDirectory::~InDirectory() {
    std::error_code ignored;
    // The overload with an error code does not throw, as an exception leaving a destructor would
    // end the program.
    std::filesystem::current_path(m_previous, ignored);
}

} // namespace corvane::testing
