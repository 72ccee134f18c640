#include "platform/core/Rename.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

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
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return -1;
    }
    ::close(fd);
    return 0;
}
int systemMakeDirectory(const char* name) {
    return ::mkdir(name, 0700);
}
int systemLstat(const char* name, struct stat* info) {
    return ::lstat(name, info);
}

constexpr RenameCalls kSystemCalls{systemRenameNoReplace, systemRenameReplacing, systemLink,          systemUnlink,
                                   systemRmdir,           systemCreateExclusive, systemMakeDirectory, systemLstat};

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

// Renames without replacing anything; 0 or the errno of the failure. Every way here claims the new name
// atomically before the file arrives, so a name taken at any moment is never lost.
int renameWithoutReplacing(const char* oldName, const char* newName) {
    if (g_calls.renameNoReplace(oldName, newName) == 0) {
        return 0;
    }
    int error = errno;
    if (!refusesTheFlag(error)) {
        return error;
    }
    // link() never replaces: it fails with EEXIST when the name is taken.
    if (g_calls.link(oldName, newName) == 0) {
        if (g_calls.unlink(oldName) == 0) {
            return 0;
        }
        error = errno;
        g_calls.unlink(newName);
        return error;
    }
    error = errno;
    if (!refusesHardLinks(error)) {
        return error;
    }
    // No hard links: claim the name with an empty placeholder of the same kind (rename() replaces an empty
    // directory only by a directory), then move the file over our own placeholder.
    struct stat info {};
    if (g_calls.lstat(oldName, &info) != 0) {
        return errno;
    }
    const bool directory = S_ISDIR(info.st_mode);
    if ((directory ? g_calls.makeDirectory(newName) : g_calls.createExclusive(newName)) != 0) {
        return errno;
    }
    if (g_calls.renameReplacing(oldName, newName) == 0) {
        return 0;
    }
    error = errno;
    (directory ? g_calls.rmdir : g_calls.unlink)(newName);
    return error;
}

bool sameEntry(const char* a, const char* b) {
    struct stat first {};
    struct stat second {};
    return g_calls.lstat(a, &first) == 0 && g_calls.lstat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// vfat, exFAT and casefolded directories find the file itself under its new letter case, so the kernel
// refuses RENAME_NOREPLACE with EEXIST. Going through a name of our own gets the new case without ever
// allowing a replacement. A pair of hard links looks the same from here; its second step fails and the file
// goes back to its name.
int renameThroughTemporary(const char* oldName, const char* newName) {
    static unsigned counter = 0;
    std::string temporary;
    bool moved = false;
    for (int attempt = 0; attempt < 100 && !moved; ++attempt) {
        temporary = ".corvane-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
        const int error = renameWithoutReplacing(oldName, temporary.c_str());
        if (error != 0 && error != EEXIST) {
            errno = error;
            return -1;
        }
        moved = error == 0;
    }
    if (!moved) {
        errno = EEXIST;
        return -1;
    }
    const int error = renameWithoutReplacing(temporary.c_str(), newName);
    if (error == 0) {
        return 0;
    }
    // FIXME: should the old name be taken in between as well, the file keeps the temporary name.
    renameWithoutReplacing(temporary.c_str(), oldName);
    errno = error;
    return -1;
}

} // namespace

bool IsBareName(const CString& name) {
    const std::string& text = name.str();
    return !text.empty() && text != "." && text != ".." && text.find('/') == std::string::npos &&
           text.find('\0') == std::string::npos;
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
    if (error == EEXIST && sameEntry(oldText, newText)) {
        return renameThroughTemporary(oldText, newText);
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
