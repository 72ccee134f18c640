/*
 * Makes folders full of repeatable file names for timing runs and reads the process's memory
 * figures. RealisticNames builds the names and FillFolder creates them as empty files, either in
 * this process or, through FillFolderAside, in a forked child. A BenchFolder owns its temporary
 * folder and deletes it with all its contents.
 */
#include "bench/BenchFolder.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::bench {

std::vector<std::string> RealisticNames(std::size_t count) {
    static const char* const words[] = {
        "Holiday", "Beach",  "Sunset",   "Morning", "Light",   "Rain",   "Garden", "River",  "Summer",  "Winter",
        "Family",  "Party",  "Mountain", "City",    "Night",   "Street", "Forest", "Lake",   "Autumn",  "Spring",
        "Invoice", "Report", "Draft",    "Final",   "Notes",   "Budget", "Scan",   "Letter", "Photo",   "Track",
        "Live",    "Remix",  "Intro",    "Outro",   "Chapter", "Scene",  "Album",  "Mix",    "Session", "Demo",
        "Blue",    "Red",    "Green",    "Golden",  "Silver",  "Quiet",  "Loud",
    };
    static const char* const extensions[] = {".jpg",  ".JPG", ".png", ".mp3",    ".flac", ".pdf",
                                             ".docx", ".txt", ".mkv", ".tar.gz", ""};
    constexpr std::size_t w = std::size(words);
    std::mt19937 rng(42);
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The words spell i in base w, so names stay distinct once the digits are gone.
        std::string name = words[i % w];
        name += ' ';
        name += words[(i / w) % w];
        name += ' ';
        name += words[(i / w / w) % w];
        if (i >= w * w * w) { // a fourth word from there on, so that a million names stay distinct too
            name += ' ';
            name += words[(i / w / w / w) % w];
        }
        name += (rng() % 2) ? " " : "_";
        name += std::to_string(rng() % 10000);
        name += extensions[rng() % std::size(extensions)];
        names.push_back(std::move(name));
    }
    return names;
}

void FillFolder(const std::string& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // O_EXCL makes a name that already exists an error, so a duplicate in names throws instead
        // of quietly giving one file fewer.
        const int fd = ::open((folder + "/" + name).c_str(), O_CREAT | O_WRONLY | O_EXCL, 0644);
        if (fd < 0) {
            throw std::runtime_error("cannot create " + name);
        }
        ::close(fd);
    }
}

BenchFolder::BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvane-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_path = pattern;
}

// Once the delegated constructor has returned, the destructor runs even if FillFolder throws, so a
// half-filled folder is removed too.
BenchFolder::BenchFolder(const std::vector<std::string>& names) : BenchFolder() {
    FillFolder(m_path, names);
}

BenchFolder::~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

bool FillFolderAside(const std::string& folder, std::size_t count) {
    const pid_t child = ::fork();
    if (child == 0) {
        FillFolder(folder, RealisticNames(count));
        // _Exit skips destructors and exit handlers, so the child does not clean up objects it
        // shares in copy with the parent, such as the BenchFolder.
        std::_Exit(0);
    }
    int status = 0;
    // A failed fork gives -1, which must not reach waitpid, where it means any child.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double StatusMiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) {
            // strtod skips the blanks and stops at the unit: "VmRSS:   2048 kB" gives 2048, hence
            // 2 MiB.
            return std::strtod(line.c_str() + prefix.size(), nullptr) / 1024.0;
        }
    }
    return 0;
}

} // namespace corvane::bench
