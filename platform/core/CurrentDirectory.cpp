/*
 * Translates between drive-view paths such as C:\WORK and real paths, and moves the process's
 * current directory. Text is resolved to a real folder first; enter then calls chdir and records
 * where it arrived as that drive's last directory. Views given out are remembered with their real
 * paths, because a backslash may be part of a real name and the view alone can be ambiguous. Both
 * memories live in state() and are dropped when the drive table's generation changes.
 */
#include "platform/core/CurrentDirectory.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/core/DriveTable.h"
#include "platform/core/Rename.h"

namespace corvane {

namespace {

// Once this many views are held, the oldest is dropped; a dropped view is resolved by searching
// the disk again.
constexpr std::size_t kRememberedViews = 64;

struct DirectoryState {
    unsigned generation = 0;
    std::map<char, std::string> lastDirectory;                  ///< per drive letter, real path
    std::vector<std::pair<std::string, std::string>> handedOut; ///< drive view, real path; newest last
};

// Every access to the shared state comes through here, so remembered paths from an earlier drive
// table are discarded before they can be used.
DirectoryState& state() {
    static DirectoryState directories;
    if (directories.generation != DriveTableGeneration()) {
        directories = DirectoryState{DriveTableGeneration(), {}, {}};
    }
    return directories;
}

std::optional<std::string> realCurrentDirectory() {
    std::string buffer(256, '\0');
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size())) {
            buffer.resize(std::strlen(buffer.c_str()));
            return buffer;
        }
        // Only ERANGE means the buffer was too small; any other error, such as a current directory
        // that has been removed, ends the attempt.
        if (errno != ERANGE) {
            return std::nullopt;
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a directory counts as one.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string joined(const std::string& directory, std::string_view name) {
    std::string path = directory;
    // The root already ends in its slash; adding another would give "//name", which would not
    // compare equal to "/name".
    if (path != "/") {
        path += '/';
    }
    path += name;
    return path;
}

std::string parentOf(const std::string& directory) {
    const std::size_t slash = directory.rfind('/');
    // Works on the text alone: "/home/a" gives "/home", while "/home" and "/" give "/".
    return slash == 0 || slash == std::string::npos ? std::string("/") : directory.substr(0, slash);
}

// Walks text (names joined by backslashes) down from directory against the real entries. A backslash may
// separate two names or belong to one, so every split that names existing folders is followed; the caller
// takes the result only when exactly one folder was found. Stops at two.
void findFolders(std::string_view text, std::size_t position, const std::string& directory, const std::string& root,
                 std::vector<std::string>& found) {
    if (found.size() >= 2) {
        return;
    }
    if (position >= text.size()) {
        // Two splits that meet at the same path through ".." count as one folder, so they do not
        // make the text ambiguous.
        if (std::find(found.begin(), found.end(), directory) == found.end()) {
            found.push_back(directory);
        }
        return;
    }
    // For "a\b" this tries "a", continuing at "b", and then the whole "a\b" as one name. Starting
    // at position + 1 means a name is never empty.
    for (std::size_t end = position + 1; end <= text.size() && found.size() < 2; ++end) {
        if (end < text.size() && text[end] != '\\') {
            continue;
        }
        const std::string_view name = text.substr(position, end - position);
        const std::size_t next = end < text.size() ? end + 1 : end;
        if (name == ".") {
            findFolders(text, next, directory, root, found);
        } else if (name == "..") {
            // A ".." at the root ends this split, so the walk cannot climb out of the drive.
            if (directory != root) {
                findFolders(text, next, parentOf(directory), root, found);
            }
        } else if (const std::string candidate = joined(directory, name); isDirectory(candidate)) {
            findFolders(text, next, candidate, root, found);
        }
    }
}

// An empty text yields start itself; no match and more than one match both yield nullopt.
std::optional<std::string> uniqueFolder(std::string_view text, const std::string& start, const std::string& root) {
    std::vector<std::string> found;
    findFolders(text, 0, start, root, found);
    if (found.size() != 1) {
        return std::nullopt;
    }
    return found.front();
}

// Where choosing drive leads: the directory last left there while it still exists on that drive, else root.
std::string entryDirectory(const DriveRoot& drive) {
    DirectoryState& directories = state();
    const auto last = directories.lastDirectory.find(drive.letter);
    if (last != directories.lastDirectory.end()) {
        const DriveRoot* owner = DriveOfRealPath(last->second);
        if (owner && owner->letter == drive.letter && isDirectory(last->second)) {
            return last->second;
        }
    }
    return drive.realPath;
}

// The folder a drive-view string was handed out for, or nullptr when this layer never showed that string.
const std::string* handedOutFolder(const std::string& view) {
    // The pointer refers into the list, so it must be used before another view is handed out or
    // the state is reset.
    const DirectoryState& directories = state();
    for (auto it = directories.handedOut.rbegin(); it != directories.handedOut.rend(); ++it) {
        if (it->first == view) {
            return &it->second;
        }
    }
    return nullptr;
}

void noteCurrentDirectory() {
    // The path comes from getcwd, not from what was passed to chdir, so links are already
    // resolved. A directory that belongs to no drive is not recorded.
    if (const std::optional<std::string> current = realCurrentDirectory()) {
        if (const DriveRoot* drive = DriveOfRealPath(*current)) {
            state().lastDirectory[drive->letter] = *current;
        }
    }
}

bool enter(const std::string& realPath) {
    if (::chdir(realPath.c_str()) != 0) {
        return false;
    }
    noteCurrentDirectory();
    return true;
}

bool isDriveLetter(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

} // namespace

// The form of the text decides the starting point: "C:" is the drive's last directory, "C:name"
// starts there, "C:\name" starts at the drive's root, and anything else is relative to the current
// directory. A '/' is refused because it would act as a separator in the real path, and a NUL
// because it would cut the path short.
std::optional<std::string> RealPathOfDriveView(const CString& path) {
    const std::string& text = path.str();
    if (text.empty() || text.find('\0') != std::string::npos || text.find('/') != std::string::npos) {
        return std::nullopt;
    }
    if (text.size() >= 2 && isDriveLetter(text[0]) && text[1] == ':') {
        const DriveRoot* drive = DriveOfLetter(text[0]);
        if (!drive) {
            // An unknown letter may be a drive that has just appeared, so the table is read afresh
            // once before giving up.
            DriveTable(DriveTableRead::Fresh);
            drive = DriveOfLetter(text[0]);
        }
        if (!drive) {
            return std::nullopt;
        }
        // A copy, so the letter and root stay usable whatever happens to the table during the
        // calls below.
        const DriveRoot root = *drive;
        if (text.size() == 2) {
            return entryDirectory(root);
        }
        if (text[2] != '\\') {
            return uniqueFolder(std::string_view(text).substr(2), entryDirectory(root), root.realPath);
        }
        if (const std::string* shownFor = handedOutFolder(text)) {
            // Only the folder the string was shown for, and only while it stands and still reads so; never
            // another folder that happens to read the same.
            if (isDirectory(*shownFor) && DriveViewOfRealPath(*shownFor).str() == text) {
                return *shownFor;
            }
            return std::nullopt;
        }
        // "C:\" leaves an empty text here, which resolves to the root.
        return uniqueFolder(std::string_view(text).substr(3), root.realPath, root.realPath);
    }
    const std::optional<std::string> current = realCurrentDirectory();
    if (!current) {
        return std::nullopt;
    }
    if (text == ".") {
        return current;
    }
    if (text == "..") {
        const DriveRoot* drive = DriveOfRealPath(*current);
        // A drive's root has no parent in the drive view, even where the real path has one.
        if (!drive || drive->realPath == *current) {
            return std::nullopt;
        }
        return parentOf(*current);
    }
    // A relative name is one entry of this folder, whatever bytes it holds. It is never split at its
    // backslashes: should that entry be gone, "x\y" must not lead into y inside x instead.
    if (const std::string entry = joined(*current, text); isDirectory(entry)) {
        return entry;
    }
    return std::nullopt;
}

bool SetCurrentDirectoryA(const CString& path) {
    const std::optional<std::string> target = RealPathOfDriveView(path);
    return target && enter(*target);
}

namespace {

std::optional<std::string> folderOnDisk(const std::string& text) {
    std::string path = text;
    if (path == "~" || path.starts_with("~/")) {
        // The home folder is drive C:'s root.
        const DriveRoot* home = DriveOfLetter('C');
        if (!home) {
            return std::nullopt;
        }
        // Dropping only the '~' keeps the slash: "~/a" becomes the home path followed by "/a".
        path = home->realPath + path.substr(1);
    } else if (!path.starts_with("/")) {
        const std::optional<std::string> current = realCurrentDirectory();
        if (!current) {
            return std::nullopt;
        }
        path = joined(*current, path);
    }
    // Given a null buffer, realpath allocates the result, which must be freed after copying. It
    // fails unless the path exists.
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) {
        return std::nullopt;
    }
    std::string resolved(real);
    std::free(real);
    return isDirectory(resolved) ? std::optional<std::string>(resolved) : std::nullopt;
}

std::optional<std::string> folderOfText(const std::string& text) {
    if (text.empty() || text.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    if (text.size() >= 2 && isDriveLetter(text[0]) && text[1] == ':') {
        // The drive view as the path label shows it, with or without the closing backslash.
        std::string view = text;
        // "C:\WORK\" loses its closing backslash, but "C:\" keeps it, since "C:" would mean the
        // drive's last directory instead of its root.
        if (view.size() > 3 && view.back() == '\\') {
            view.pop_back();
        }
        return RealPathOfDriveView(CString(view));
    }
    return folderOnDisk(text);
}

} // namespace

std::optional<std::string> FolderOfTypedPath(const CString& typed) {
    // The text is tried exactly as typed first, because a folder's name may itself begin or end
    // with blanks.
    if (const std::optional<std::string> folder = folderOfText(typed.str())) {
        return folder;
    }
    CString trimmed = typed;
    trimmed.TrimLeft();
    trimmed.TrimRight();
    return trimmed == typed ? std::nullopt : folderOfText(trimmed.str());
}

bool EnterSubdirectory(const CString& name) {
    if (!IsBareName(name)) {
        return false;
    }
    const std::optional<std::string> current = realCurrentDirectory();
    if (!current) {
        return false;
    }
    // The name is joined directly instead of being resolved as a drive view, so a backslash in it
    // is not taken as a separator.
    const std::string entry = joined(*current, name.str());
    return isDirectory(entry) && enter(entry);
}

int _chdir(const CString& path) {
    return SetCurrentDirectoryA(path) ? 0 : -1;
}

int _chdrive(int drive) {
    if (drive == 2) {
        // Every sweep over the drives starts at B:, so this is where media that came or went show up.
        DriveTable(DriveTableRead::Fresh);
    }
    // Drives count from A: as 1, so 3 to 26 are C: to Z:; A: and B: are refused.
    if (drive < 3 || drive > 26) {
        return -1;
    }
    const char letter = static_cast<char>('A' + drive - 1);
    const DriveRoot* found = DriveOfLetter(letter);
    if (!found) {
        DriveTable(DriveTableRead::Fresh);
        found = DriveOfLetter(letter);
    }
    if (!found) {
        return -1;
    }
    const DriveRoot root = *found;
    const std::string target = entryDirectory(root);
    // The last directory can exist and still refuse chdir, so the root is tried next, unless it
    // was the target already.
    if (enter(target) || (target != root.realPath && enter(root.realPath))) {
        return 0;
    }
    return -1;
}

int _getdrive() {
    const std::optional<std::string> current = realCurrentDirectory();
    const DriveRoot* drive = current ? DriveOfRealPath(*current) : nullptr;
    return drive ? drive->letter - 'A' + 1 : 0;
}

CString DriveViewToHandOut(const std::string& realPath) {
    CString view = DriveViewOfRealPath(realPath);
    if (view.IsEmpty()) {
        return view;
    }
    auto& handedOut = state().handedOut;
    // Different folders can read the same in the drive view. Removing the older entry lets the
    // latest folder shown own the string, and appending keeps the newest last.
    std::erase_if(handedOut, [&view](const auto& entry) { return entry.first == view.str(); });
    if (handedOut.size() >= kRememberedViews) {
        handedOut.erase(handedOut.begin());
    }
    handedOut.emplace_back(view.str(), realPath);
    return view;
}

CString GetCurrentDirectoryView() {
    const std::optional<std::string> current = realCurrentDirectory();
    return current ? DriveViewToHandOut(*current) : CString();
}

CString GetCurrentDirectoryOnDisk() {
    const std::optional<std::string> current = realCurrentDirectory();
    return current ? CString(*current) : CString();
}

DWORD GetCurrentDirectoryA(DWORD bufferLength, char* buffer) {
    const CString view = GetCurrentDirectoryView();
    if (view.IsEmpty()) {
        return 0;
    }
    const auto length = static_cast<DWORD>(view.GetLength());
    // Too small a buffer is left untouched and the needed size, NUL included, is returned: for
    // "C:\WORK" that is 8, while success returns 7.
    if (!buffer || bufferLength < length + 1) {
        return length + 1;
    }
    std::memcpy(buffer, view.str().data(), length);
    buffer[length] = '\0';
    return length;
}

} // namespace corvane
