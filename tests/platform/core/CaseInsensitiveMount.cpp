#include "tests/platform/core/CaseInsensitiveMount.h"

#include <spawn.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace corvane::testing {

namespace {

constexpr long kFuseMagic = 0x65735546;

int runAndWait(std::vector<std::string> command) {
    std::vector<char*> argv;
    for (std::string& word : command) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

} // namespace

CaseInsensitiveMount::CaseInsensitiveMount(std::vector<std::string> options) {
#ifndef CORVANE_CIFS_PATH
    m_reason = "the case-insensitive test file system was not built (fuse3 not found)";
    (void)options;
#else
    const std::string helper = CORVANE_CIFS_PATH;
    if (::access(helper.c_str(), X_OK) != 0) {
        m_reason = "the case-insensitive test file system is missing: " + helper;
    } else if (::geteuid() != 0) {
        m_reason = "mounting a FUSE file system needs root here";
    } else if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        m_reason = "/dev/fuse is not available";
    } else {
        std::vector<std::string> command{helper};
        command.insert(command.end(), options.begin(), options.end());
        command.push_back(Backing().string());
        command.push_back(Path().string());
        struct statfs info {};
        m_mounted = runAndWait(command) == 0 && ::statfs(Path().c_str(), &info) == 0 && info.f_type == kFuseMagic;
        if (!m_mounted) {
            m_reason = "the FUSE mount failed";
        }
    }
#endif
}

CaseInsensitiveMount::~CaseInsensitiveMount() {
    if (m_mounted && runAndWait({"fusermount3", "-u", Path().string()}) != 0) {
        runAndWait({"umount", "-l", Path().string()});
    }
}

InDirectory::InDirectory(const std::filesystem::path& dir) : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
}

InDirectory::~InDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
}

} // namespace corvane::testing
