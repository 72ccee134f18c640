/*
 * Gives folders drive letters and translates real paths into the drive view. BuildDriveTable makes
 * a table from mount text and a home folder without touching the system; ReadSystemDriveTable
 * feeds it the real ones. Lookups go through DriveTable, which fills the one shared state on first
 * use, so no set-up call is needed. A path belongs to the drive with the longest matching root,
 * and what follows that root becomes the view.
 */
#include "platform/core/DriveTable.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace corvane {

namespace {

constexpr char kFirstMountLetter = 'D';
constexpr char kLastMountLetter = 'Y';

// fixed marks an installed table, which DriveTable never rereads; read says that drives has been
// filled. generation counts installs and resets, not rereads of the system's table.
struct TableState {
    std::vector<DriveRoot> drives;
    bool fixed = false;
    bool read = false;
    unsigned generation = 0;
};

TableState& state() {
    static TableState table;
    return table;
}

std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// realpath allocates its result, hence the free. A path that does not resolve, such as one to a
// missing folder, is kept as given apart from trailing slashes.
std::string canonical(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    return withoutTrailingSlash(resolved ? std::string(resolved.get()) : path);
}

// mountinfo writes blanks, tabs, line feeds and backslashes of a mount point as \ooo.
std::string unescapeMountPoint(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    const auto octal = [](char c) { return c >= '0' && c <= '7'; };
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Takes four bytes at once: in "\040" the digits give 0 * 64 + 4 * 8 + 0 = 32, a blank. A
        // backslash without three octal digits behind it is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size() && octal(field[i + 1]) && octal(field[i + 2]) &&
            octal(field[i + 3])) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
            continue;
        }
        out += field[i];
    }
    return out;
}

// "/mnt" itself counts, "/media" and "/run/media" do not. The slash that ends each prefix keeps
// out neighbours such as "/mntold".
bool isVolumeMountPoint(std::string_view path) {
    return path == "/mnt" || path.starts_with("/mnt/") || path.starts_with("/media/") ||
           path.starts_with("/run/media/");
}

std::optional<std::string> readWholeFile(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string text;
    char chunk[8192];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got <= 0) {
            break;
        }
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

std::string homeFromPasswordDatabase() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit, hence the fallback size. pw_dir points into this
    // buffer, so the return copies the text out before the buffer dies.
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) {
        return {};
    }
    return found->pw_dir;
}

// The root must be followed by a slash or the end of the path: "/media/card" covers
// "/media/card/DCIM" but not "/media/card2". "/" is itself the slash, so it needs its own case.
bool covers(std::string_view root, std::string_view path) {
    if (root == "/") {
        return path.starts_with('/');
    }
    return path.starts_with(root) && (path.size() == root.size() || path[root.size()] == '/');
}

} // namespace

std::vector<DriveRoot> BuildDriveTable(std::string_view mountInfo, std::string_view homeFolder) {
    std::vector<DriveRoot> table;
    if (homeFolder.starts_with('/')) {
        table.push_back({'C', withoutTrailingSlash(std::string(homeFolder))});
    }
    std::vector<std::string> mountPoints;
    while (!mountInfo.empty()) {
        const std::size_t end = std::min(mountInfo.find('\n'), mountInfo.size());
        std::string_view line = mountInfo.substr(0, end);
        mountInfo.remove_prefix(std::min(end + 1, mountInfo.size()));
        // Fields: id, parent id, major:minor, root, mount point, ...
        for (int skip = 0; skip < 4 && !line.empty(); ++skip) {
            const std::size_t blank = line.find(' ');
            line = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
        }
        const std::string mountPoint = unescapeMountPoint(line.substr(0, line.find(' ')));
        // A mount point listed twice gets one letter. A line with too few fields leaves an empty
        // mount point, which is no volume.
        if (isVolumeMountPoint(mountPoint) &&
            std::find(mountPoints.begin(), mountPoints.end(), mountPoint) == mountPoints.end()) {
            mountPoints.push_back(mountPoint);
        }
    }
    char letter = kFirstMountLetter;
    for (const std::string& mountPoint : mountPoints) {
        // D: to Y: are 22 letters; further mount points get none, which keeps Z: free for the
        // root.
        if (letter > kLastMountLetter) {
            break;
        }
        table.push_back({letter++, withoutTrailingSlash(mountPoint)});
    }
    table.push_back({'Z', "/"});
    return table;
}

std::vector<DriveRoot> ReadSystemDriveTable() {
    std::string home = homeFromPasswordDatabase();
    if (!home.empty()) {
        home = canonical(home);
    }
    return BuildDriveTable(readWholeFile("/proc/self/mountinfo").value_or(std::string()), home);
}

void SetDriveTableForTesting(std::vector<DriveRoot> drives) {
    TableState& table = state();
    table.drives.clear();
    for (DriveRoot& drive : drives) {
        // Clearing bit 0x20 turns 'd' (0x64) into 'D' (0x44). Of two entries with the same letter,
        // the first wins.
        const char letter = static_cast<char>(drive.letter & ~0x20);
        const bool known = std::any_of(table.drives.begin(), table.drives.end(),
                                       [letter](const DriveRoot& d) { return d.letter == letter; });
        if (letter >= 'C' && letter <= 'Z' && !known) {
            table.drives.push_back({letter, canonical(drive.realPath)});
        }
    }
    std::sort(table.drives.begin(), table.drives.end(),
              [](const DriveRoot& a, const DriveRoot& b) { return a.letter < b.letter; });
    table.fixed = true;
    table.read = true;
    ++table.generation;
}

void UseSystemDriveTable() {
    TableState& table = state();
    table.drives.clear();
    table.fixed = false;
    table.read = false;
    ++table.generation;
}

const std::vector<DriveRoot>& DriveTable(DriveTableRead read) {
    TableState& table = state();
    if (!table.fixed && (!table.read || read == DriveTableRead::Fresh)) {
        table.drives = ReadSystemDriveTable();
        table.read = true;
    }
    return table.drives;
}

unsigned DriveTableGeneration() {
    return state().generation;
}

const DriveRoot* DriveOfLetter(char letter) {
    letter = static_cast<char>(letter & ~0x20);
    for (const DriveRoot& drive : DriveTable()) {
        if (drive.letter == letter) {
            return &drive;
        }
    }
    return nullptr;
}

const DriveRoot* DriveOfRealPath(std::string_view realPath) {
    const DriveRoot* best = nullptr;
    for (const DriveRoot& drive : DriveTable()) {
        // With C: at "/home/ann" and Z: at "/", both cover "/home/ann/Music" and the longer root,
        // C:, wins. Between equal roots the first in the table stays, so a home folder that is
        // also a mount point remains C:.
        if (covers(drive.realPath, realPath) && (!best || drive.realPath.size() > best->realPath.size())) {
            best = &drive;
        }
    }
    return best;
}

CString DescribeDrive(std::string_view entry) {
    if (entry.size() != 2 || entry[1] != ':') {
        return {};
    }
    const DriveRoot* drive = DriveOfLetter(entry[0]);
    if (!drive) {
        return {};
    }
    std::string label;
    if (drive->letter == 'C') {
        label = "Home folder";
    } else if (drive->letter == 'Z') {
        label = "File system";
    } else {
        label = drive->realPath.substr(drive->realPath.rfind('/') + 1);
    }
    return CString(std::string(entry) + " " + label + " (" + drive->realPath + ")");
}

CString DriveViewOfRealPath(std::string_view realPath) {
    const DriveRoot* drive = DriveOfRealPath(realPath);
    if (!drive) {
        return {};
    }
    std::string view{drive->letter, ':', '\\'};
    // For "/home/ann/Music" with C: at "/home/ann", nine characters go, then the slash after them,
    // leaving "Music". Under "/" just the one character goes, so "/etc/fstab" reads
    // "Z:\etc\fstab". At a drive's root nothing remains and the view is the bare "C:\".
    std::string_view rest = realPath.substr(drive->realPath == "/" ? 1 : drive->realPath.size());
    if (rest.starts_with('/')) {
        rest.remove_prefix(1);
    }
    view.reserve(view.size() + rest.size());
    for (const char ch : rest) {
        view += ch == '/' ? '\\' : ch;
    }
    return CString(std::move(view));
}

} // namespace corvane
