#include "platform/core/Rename.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "platform/core/Unicode.h"

namespace corvane {

namespace {

int systemRenameNoReplace(const char* oldName, const char* newName) {
    return ::renameat2(AT_FDCWD, oldName, AT_FDCWD, newName, RENAME_NOREPLACE);
}
int systemRenameReplacing(const char* oldName, const char* newName) {
    return ::rename(oldName, newName);
}
int systemLink(const char* oldName, const char* newName) {
    return ::link(oldName, newName);
}
int systemUnlink(const char* name) {
    return ::unlink(name);
}
int systemRmdir(const char* name) {
    return ::rmdir(name);
}
int systemCreateExclusive(const char* name) {
    return ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}
int systemMakeDirectory(const char* name) {
    return ::mkdir(name, 0700);
}
int systemLstat(const char* name, struct stat* info) {
    return ::lstat(name, info);
}
int systemOpenEntry(const char* name) {
    return ::open(name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
}
int systemFstat(int fd, struct stat* info) {
    return ::fstat(fd, info);
}
int systemClose(int fd) {
    return ::close(fd);
}

constexpr RenameCalls kSystemCalls{systemRenameNoReplace, systemRenameReplacing, systemLink,          systemUnlink,
                                   systemRmdir,           systemCreateExclusive, systemMakeDirectory, systemLstat,
                                   systemOpenEntry,       systemFstat,           systemClose};

constinit RenameCalls g_calls = kSystemCalls;

// What a file system answers when it does not know RENAME_NOREPLACE (or a FUSE daemon lacks rename2). With
// bare names EINVAL has no other cause: a directory cannot be moved into itself without a '/'.
bool refusesTheFlag(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// Where link() fails for want of hard links (vfat, exFAT, some FUSE daemons) or because the source is a
// directory.
bool refusesHardLinks(int error) {
    return error == EPERM || error == EMLINK || error == ENOSYS || error == EOPNOTSUPP;
}

// An entry this code made or linked, held open so that its inode number cannot pass to another file while
// the name is checked against it.
class HeldEntry {
  public:
    explicit HeldEntry(int fd) : m_fd(fd) {
        if (m_fd >= 0 && g_calls.fstat(m_fd, &m_info) != 0) {
            g_calls.close(m_fd);
            m_fd = -1;
        }
    }
    ~HeldEntry() {
        if (m_fd >= 0) {
            g_calls.close(m_fd);
        }
    }
    HeldEntry(const HeldEntry&) = delete;
    HeldEntry& operator=(const HeldEntry&) = delete;

    bool Held() const { return m_fd >= 0; }
    /// Whether name points to this very entry right now.
    bool IsNamed(const char* name) const {
        struct stat now {};
        return Held() && g_calls.lstat(name, &now) == 0 && now.st_dev == m_info.st_dev && now.st_ino == m_info.st_ino;
    }
    /// Removes name only while it still points to this entry: what another program put there stays.
    void RemoveIfNamed(const char* name, bool directory) const {
        // NOTE: between the check and the removal another program could still swap the name; no call here
        // removes a name on condition of what it points to, so this is as narrow as the system allows.
        if (IsNamed(name)) {
            (directory ? g_calls.rmdir : g_calls.unlink)(name);
        }
    }

  private:
    int m_fd;
    struct stat m_info {};
};

// Renames without replacing anything; 0 or the errno of the failure.
int renameWithoutReplacing(const char* oldName, const char* newName) {
    if (g_calls.renameNoReplace(oldName, newName) == 0) {
        return 0;
    }
    int error = errno;
    if (!refusesTheFlag(error)) {
        return error;
    }
    // link() never replaces: it fails with EEXIST when the name is taken. The source is held first, so that
    // should unlinking it fail, only a name that still points to this file is taken back.
    {
        const HeldEntry source(g_calls.openEntry(oldName));
        if (!source.Held()) {
            return errno;
        }
        if (g_calls.link(oldName, newName) == 0) {
            if (g_calls.unlink(oldName) == 0) {
                return 0;
            }
            error = errno;
            source.RemoveIfNamed(newName, false);
            return error;
        }
        error = errno;
        if (!refusesHardLinks(error)) {
            return error;
        }
    }
    // No hard links: claim the name with an empty placeholder of the same kind (rename() replaces an empty
    // directory only by a directory), then move the file over it. The plain rename that finishes replaces
    // whatever the name holds at that moment, so it goes ahead only while the name is still the placeholder.
    // NOTE: a file system that knows neither RENAME_NOREPLACE nor hard links offers no way to move a file onto
    // a name on condition of what the name holds; the check right before the rename leaves one system call
    // in which another program could still put a file there. A file placeholder is created open, so it is
    // ours from its first moment; a directory placeholder is opened right after mkdir.
    struct stat info {};
    if (g_calls.lstat(oldName, &info) != 0) {
        return errno;
    }
    const bool directory = S_ISDIR(info.st_mode);
    int fd = -1;
    if (directory) {
        if (g_calls.makeDirectory(newName) != 0) {
            return errno;
        }
        fd = g_calls.openEntry(newName);
    } else {
        fd = g_calls.createExclusive(newName);
        if (fd < 0) {
            return errno;
        }
    }
    const HeldEntry placeholder(fd);
    if (!placeholder.IsNamed(newName)) {
        // Another program replaced the placeholder (or it could not be held): the name is not ours to use.
        return EEXIST;
    }
    if (g_calls.renameReplacing(oldName, newName) == 0) {
        return 0;
    }
    error = errno;
    placeholder.RemoveIfNamed(newName, directory);
    return error;
}

// Two different names that a file system ignoring letter case takes for one (É.txt and é.txt on a casefolded
// folder).
bool differInLetterCaseOnly(const std::string& a, const std::string& b) {
    std::string foldedA;
    std::string foldedB;
    return a != b && FoldLetterCase(a, foldedA) == FoldLetterCase(b, foldedB);
}

// The new name is reported taken and differs from the old one in letter case only. On vfat, exFAT and
// casefolded directories that is the file itself under its new case; inode numbers cannot tell, since some
// of these file systems give each spelling its own. Going through a name of our own gets the new case
// without ever allowing a replacement: should the new name still be taken once the file has left its old
// one, it belongs to another file, and the file goes back.
int renameThroughTemporary(const CString& oldName, const CString& newName) {
    const char* oldText = oldName.str().c_str();
    const char* newText = newName.str().c_str();
    CString temporary;
    int error = EEXIST;
    for (int attempt = 1; attempt <= 100 && error == EEXIST; ++attempt) {
        temporary = TemporaryNameFor(oldName, attempt);
        error = renameWithoutReplacing(oldText, temporary.str().c_str());
    }
    if (error != 0) {
        errno = error;
        return -1;
    }
    const char* temporaryText = temporary.str().c_str();
    error = renameWithoutReplacing(temporaryText, newText);
    if (error == 0) {
        return 0;
    }
    // Back to the old name; if another program took that meanwhile, the file takes its new name should that
    // have come free, and otherwise waits under the visible temporary name, which the refilled list shows.
    if (renameWithoutReplacing(temporaryText, oldText) != 0 && renameWithoutReplacing(temporaryText, newText) == 0) {
        return 0;
    }
    errno = error;
    return -1;
}

// Whether byte starts a character: not a continuation byte of UTF-8.
bool startsCharacter(unsigned char byte) {
    return (byte & 0xC0) != 0x80;
}

} // namespace

CString TemporaryNameFor(const CString& name, int attempt) {
    constexpr std::size_t kLongestName = 255;
    std::string temporary = attempt <= 1 ? "(renaming) " : "(renaming " + std::to_string(attempt) + ") ";
    std::size_t kept = std::min(name.str().size(), kLongestName - temporary.size());
    while (kept < name.str().size() && kept > 0 && !startsCharacter(static_cast<unsigned char>(name.str()[kept]))) {
        --kept;
    }
    temporary.append(name.str(), 0, kept);
    return CString(temporary);
}

namespace {

std::uint64_t wordAt(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Whether any of the eight bytes of word is '/' or NUL: the classic test for a zero byte, on the word itself and
// on the word with every '/' turned to zero.
bool holdsSlashOrNul(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    const std::uint64_t slashes = word ^ (ones * '/');
    return (((word - ones) & ~word) | ((slashes - ones) & ~slashes)) & highs;
}

} // namespace

// Eight bytes at a time, the last eight read overlapping the others: the preview asks this of every new name
// of a batch, and two scans of the library's would cost more than the test of the name's place in the folder.
bool IsBareName(const CString& name) {
    const std::string& text = name.str();
    const std::size_t length = text.size();
    if (length < 8) {
        return length > 0 && text != "." && text != ".." && text.find('/') == std::string::npos &&
               text.find('\0') == std::string::npos;
    }
    const char* at = text.data();
    for (std::size_t i = 0; i + 8 < length; i += 8) {
        if (holdsSlashOrNul(wordAt(at + i))) {
            return false;
        }
    }
    return !holdsSlashOrNul(wordAt(at + length - 8));
}

int rename(const CString& oldName, const CString& newName) {
    if (!IsBareName(oldName) || !IsBareName(newName)) {
        errno = EINVAL;
        return -1;
    }
    const char* oldText = oldName.str().c_str();
    const char* newText = newName.str().c_str();
    if (oldName == newName) {
        struct stat info {};
        return g_calls.lstat(oldText, &info) == 0 ? 0 : -1;
    }
    const int error = renameWithoutReplacing(oldText, newText);
    if (error == 0) {
        return 0;
    }
    if (error == EEXIST && differInLetterCaseOnly(oldName.str(), newName.str())) {
        return renameThroughTemporary(oldName, newName);
    }
    errno = error;
    return -1;
}

RenameCalls SystemRenameCalls() {
    return kSystemCalls;
}
void SetRenameCallsForTesting(const RenameCalls& calls) {
    g_calls = calls;
}
void UseSystemRenameCalls() {
    g_calls = kSystemCalls;
}

} // namespace corvane
