#include "platform/core/Rename.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "platform/core/Unicode.h"

namespace corvane {

namespace {

int systemRenameNoReplace(int dir, const char* oldName, const char* newName) {
    return ::renameat2(dir, oldName, dir, newName, RENAME_NOREPLACE);
}
int systemRenameReplacing(int dir, const char* oldName, const char* newName) {
    return ::renameat(dir, oldName, dir, newName);
}
int systemLink(int dir, const char* oldName, const char* newName) {
    return ::linkat(dir, oldName, dir, newName, 0);
}
int systemUnlink(int dir, const char* name) {
    return ::unlinkat(dir, name, 0);
}
int systemRmdir(int dir, const char* name) {
    return ::unlinkat(dir, name, AT_REMOVEDIR);
}
int systemCreateExclusive(int dir, const char* name) {
    return ::openat(dir, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}
int systemMakeDirectory(int dir, const char* name) {
    return ::mkdirat(dir, name, 0700);
}
int systemLstat(int dir, const char* name, struct stat* info) {
    return ::fstatat(dir, name, info, AT_SYMLINK_NOFOLLOW);
}
int systemOpenEntry(int dir, const char* name) {
    return ::openat(dir, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
}
int systemIsListed(int dir, const char* name) {
    const int fd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!listing) {
        if (fd >= 0) {
            ::close(fd);
        }
        return -1;
    }
    int listed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, name) == 0) {
            listed = 1;
            break;
        }
    }
    ::closedir(listing);
    return listed;
}
int systemFstat(int fd, struct stat* info) {
    return ::fstat(fd, info);
}
int systemClose(int fd) {
    return ::close(fd);
}

constexpr RenameCalls kSystemCalls{systemRenameNoReplace, systemRenameReplacing, systemLink,          systemUnlink,
                                   systemRmdir,           systemCreateExclusive, systemMakeDirectory, systemLstat,
                                   systemOpenEntry,       systemFstat,           systemClose,         systemIsListed};

constinit RenameCalls g_calls = kSystemCalls;

// The folder names are looked up in and the calls that reach it.
struct Where {
    const RenameCalls& calls;
    int dir;
};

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
    HeldEntry(const Where& where, int fd) : m_where(where), m_fd(fd) {
        if (m_fd >= 0 && m_where.calls.fstat(m_fd, &m_info) != 0) {
            m_where.calls.close(m_fd);
            m_fd = -1;
        }
    }
    ~HeldEntry() {
        if (m_fd >= 0) {
            m_where.calls.close(m_fd);
        }
    }
    HeldEntry(const HeldEntry&) = delete;
    HeldEntry& operator=(const HeldEntry&) = delete;

    bool Held() const { return m_fd >= 0; }
    /// Whether name points to this very entry right now.
    bool IsNamed(const char* name) const {
        struct stat now {};
        return Held() && m_where.calls.lstat(m_where.dir, name, &now) == 0 && now.st_dev == m_info.st_dev &&
               now.st_ino == m_info.st_ino;
    }
    /// Removes name only while it still points to this entry: what another program put there stays.
    void RemoveIfNamed(const char* name, bool directory) const {
        // NOTE: between the check and the removal another program could still swap the name; no call here
        // removes a name on condition of what it points to, so this is as narrow as the system allows.
        if (IsNamed(name)) {
            (directory ? m_where.calls.rmdir : m_where.calls.unlink)(m_where.dir, name);
        }
    }
    /// Removes the placeholder at name only while it is still the empty entry made here: the same inode, nothing
    /// written into it and nothing changed since. Another program that wrote into it keeps what it wrote.
    void RemovePlaceholder(const char* name, bool directory) const {
        struct stat now {};
        if (!Held() || m_where.calls.lstat(m_where.dir, name, &now) != 0 || now.st_dev != m_info.st_dev ||
            now.st_ino != m_info.st_ino) {
            return;
        }
        const bool untouched = now.st_size == m_info.st_size && now.st_mtim.tv_sec == m_info.st_mtim.tv_sec &&
                               now.st_mtim.tv_nsec == m_info.st_mtim.tv_nsec &&
                               now.st_ctim.tv_sec == m_info.st_ctim.tv_sec &&
                               now.st_ctim.tv_nsec == m_info.st_ctim.tv_nsec;
        if (untouched && (directory || now.st_size == 0)) {
            (directory ? m_where.calls.rmdir : m_where.calls.unlink)(m_where.dir, name);
        }
    }

  private:
    const Where& m_where;
    int m_fd;
    struct stat m_info {};
};

// Renames without replacing anything; 0 or the errno of the failure.
int renameWithoutReplacing(const Where& where, const char* oldName, const char* newName) {
    if (where.calls.renameNoReplace(where.dir, oldName, newName) == 0) {
        return 0;
    }
    int error = errno;
    if (!refusesTheFlag(error)) {
        return error;
    }
    // link() never replaces: it fails with EEXIST when the name is taken. The source is held first, so that
    // should unlinking it fail, only a name that still points to this file is taken back.
    {
        const HeldEntry source(where, where.calls.openEntry(where.dir, oldName));
        if (!source.Held()) {
            return errno;
        }
        if (where.calls.link(where.dir, oldName, newName) == 0) {
            if (where.calls.unlink(where.dir, oldName) == 0) {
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
    if (where.calls.lstat(where.dir, oldName, &info) != 0) {
        return errno;
    }
    const bool directory = S_ISDIR(info.st_mode);
    int fd = -1;
    if (directory) {
        if (where.calls.makeDirectory(where.dir, newName) != 0) {
            return errno;
        }
        fd = where.calls.openEntry(where.dir, newName);
    } else {
        fd = where.calls.createExclusive(where.dir, newName);
        if (fd < 0) {
            return errno;
        }
    }
    const HeldEntry placeholder(where, fd);
    if (!placeholder.IsNamed(newName)) {
        // Another program replaced the placeholder (or it could not be held): the name is not ours to use.
        return EEXIST;
    }
    if (where.calls.renameReplacing(where.dir, oldName, newName) == 0) {
        return 0;
    }
    error = errno;
    placeholder.RemovePlaceholder(newName, directory);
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
int renameThroughTemporary(const Where& where, const CString& oldName, const CString& newName) {
    const char* oldText = oldName.str().c_str();
    const char* newText = newName.str().c_str();
    CString temporary;
    int error = EEXIST;
    for (int attempt = 1; attempt <= 100 && error == EEXIST; ++attempt) {
        temporary = TemporaryNameFor(oldName, attempt);
        error = renameWithoutReplacing(where, oldText, temporary.str().c_str());
    }
    if (error != 0) {
        errno = error;
        return -1;
    }
    const char* temporaryText = temporary.str().c_str();
    error = renameWithoutReplacing(where, temporaryText, newText);
    if (error == 0) {
        return 0;
    }
    // Back to the old name; if another program took that meanwhile, the file takes its new name should that
    // have come free, and otherwise waits under the visible temporary name, which the refilled list shows.
    if (renameWithoutReplacing(where, temporaryText, oldText) != 0 &&
        renameWithoutReplacing(where, temporaryText, newText) == 0) {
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
    return IsBareText(name.str());
}

bool IsBareText(std::string_view text) {
    const std::size_t length = text.size();
    if (length < 8) {
        return length > 0 && text != "." && text != ".." && text.find('/') == std::string_view::npos &&
               text.find('\0') == std::string_view::npos;
    }
    const char* at = text.data();
    for (std::size_t i = 0; i + 8 < length; i += 8) {
        if (holdsSlashOrNul(wordAt(at + i))) {
            return false;
        }
    }
    return !holdsSlashOrNul(wordAt(at + length - 8));
}

namespace {

int renameAt(const Where& where, const CString& oldName, const CString& newName) {
    if (!IsBareName(oldName) || !IsBareName(newName)) {
        errno = EINVAL;
        return -1;
    }
    const char* oldText = oldName.str().c_str();
    const char* newText = newName.str().c_str();
    if (oldName == newName) {
        struct stat info {};
        return where.calls.lstat(where.dir, oldText, &info) == 0 ? 0 : -1;
    }
    const int error = renameWithoutReplacing(where, oldText, newText);
    if (error == 0) {
        return 0;
    }
    // A name taken that differs in letter case only is the file itself where the folder ignores letter case,
    // and there the folder lists only the file's own spelling. Where the new spelling is listed, it is another
    // file's (ext4 keeps both): the rename fails at once, and no temporary name ever shows.
    if (error == EEXIST && differInLetterCaseOnly(oldName.str(), newName.str()) &&
        where.calls.isListed(where.dir, newText) == 0) {
        return renameThroughTemporary(where, oldName, newName);
    }
    errno = error;
    return -1;
}

} // namespace

int rename(const CString& oldName, const CString& newName) {
    return renameAt({g_calls, AT_FDCWD}, oldName, newName);
}

int rename(const FolderHandle& folder, const CString& oldName, const CString& newName) {
    if (!folder.IsOpen()) {
        errno = EBADF;
        return -1;
    }
    return renameAt({folder.Calls() ? *folder.Calls() : kSystemCalls, folder.Descriptor()}, oldName, newName);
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
