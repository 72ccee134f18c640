// Enumerating a folder of 100,000 files as the browser does, against one bare readdir pass over it; and rename
// against a bare loop of renameat2 calls on the same files.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/BenchFolder.h"
#include "platform/core/CFileFind.h"
#include "platform/core/Rename.h"

using namespace corvane;

namespace {

// Keeps the work of each pass from being optimised away.
volatile std::size_t g_sink = 0;

// What `ls -1 -f` does: one readdir pass, looking at each name and type.
double readdirPass(std::size_t& entries) {
    const auto start = std::chrono::steady_clock::now();
    DIR* directory = ::opendir(".");
    std::size_t count = 0;
    std::size_t bytes = 0;
    while (const dirent* entry = ::readdir(directory)) {
        bytes += std::strlen(entry->d_name) + (entry->d_type == DT_DIR);
        ++count;
    }
    ::closedir(directory);
    const double seconds = bench::SecondsSince(start);
    g_sink = bytes;
    entries = count;
    return seconds;
}

// The file list's loop: every entry's name and directory attribute, the last one included.
double fileFindPass(std::size_t& entries) {
    const auto start = std::chrono::steady_clock::now();
    CFileFind find;
    std::size_t count = 0;
    std::size_t files = 0;
    bool more = find.FindFile("*.*");
    while (more) {
        more = find.FindNextFile();
        ++count;
        if (!find.IsDirectory()) {
            files += find.GetFileName().GetLength() > 0;
        }
    }
    const double seconds = bench::SecondsSince(start);
    g_sink = files;
    entries = count;
    return seconds;
}

double renameLoop(const std::vector<std::string>& from, const std::vector<std::string>& to, bool ours) {
    const auto start = std::chrono::steady_clock::now();
    int failures = 0;
    for (std::size_t i = 0; i < from.size(); ++i) {
        const int result = ours ? corvane::rename(CString(from[i]), CString(to[i]))
                                : ::renameat2(AT_FDCWD, from[i].c_str(), AT_FDCWD, to[i].c_str(), RENAME_NOREPLACE);
        failures += result != 0;
    }
    const double seconds = bench::SecondsSince(start);
    if (failures != 0) {
        std::fprintf(stderr, "%d renames failed\n", failures);
    }
    return seconds;
}

} // namespace

int main() {
    const std::vector<std::string> names = bench::RealisticNames(100000);
    bench::BenchFolder folder(names);
    if (::chdir(folder.Path().c_str()) != 0) {
        return 1;
    }
    double reference = 1e9;
    double ours = 1e9;
    std::size_t referenceEntries = 0;
    std::size_t ourEntries = 0;
    for (int round = 0; round < 5; ++round) {
        reference = std::min(reference, readdirPass(referenceEntries));
        ours = std::min(ours, fileFindPass(ourEntries));
    }
    std::printf("enumerate %zu entries: CFileFind %.1f ms, readdir pass %.1f ms, ratio %.2f\n", ourEntries, ours * 1e3,
                reference * 1e3, ours / reference);
    if (ourEntries != referenceEntries) {
        std::printf("entry counts differ: %zu against %zu\n", ourEntries, referenceEntries);
        return 1;
    }

    // The same files renamed back and forth, so both loops see the same folder.
    std::vector<std::string> renamed;
    for (const std::string& name : names) {
        renamed.push_back("r " + name);
    }
    double bareRename = 1e9;
    double ourRename = 1e9;
    for (int round = 0; round < 3; ++round) {
        bareRename = std::min(bareRename, renameLoop(names, renamed, false));
        ourRename = std::min(ourRename, renameLoop(renamed, names, true));
    }
    std::printf("rename %zu files: rename %.1f ms, renameat2 loop %.1f ms, ratio %.2f (goal <= 1.20)\n", names.size(),
                ourRename * 1e3, bareRename * 1e3, ourRename / bareRename);
    (void)::chdir("/");
    return 0;
}
