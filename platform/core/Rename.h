// Renaming a file of the current directory without ever replacing another one.
#pragma once

#include <string_view>
#include <sys/stat.h>

#include "platform/core/CString.h"
#include "platform/core/FolderHandle.h"

namespace corvane {

/// Renames oldName to newName, both bare names of the current directory. Returns 0 on success and nonzero on
/// every failure: the new name is taken (by a file or a directory), either name is not a bare name (empty,
/// ".", "..", holds '/' or a NUL byte, longer than the file system allows) or the file is missing. An existing
/// entry is never replaced: the new name is claimed atomically where the file system offers RENAME_NOREPLACE or
/// hard links; where it offers neither, a placeholder claims it and is checked right before the file moves
/// onto it. A name renamed to itself succeeds when the file exists; a name that differs in letter case only
/// renames the file also where the folder ignores letter case, by way of TemporaryNameFor, and fails at once
/// where that spelling is another file's.
int rename(const CString& oldName, const CString& newName);
/// The same for two bare names of folder, wherever the current directory is, through the folder's own calls.
int rename(const FolderHandle& folder, const CString& oldName, const CString& newName);

/// The system calls rename is built on, each relative to the directory descriptor dir and returning 0 (or a
/// descriptor) or -1 with errno set. Tests replace
/// them to show the fallbacks for file systems that refuse RENAME_NOREPLACE or hard links, the case-insensitive
/// path, and another program changing the folder between two of them.
struct RenameCalls {
    int (*renameNoReplace)(int dir, const char* oldName, const char* newName); ///< renameat2, RENAME_NOREPLACE
    int (*renameReplacing)(int dir, const char* oldName, const char* newName); ///< plain renameat
    int (*link)(int dir, const char* oldName, const char* newName);
    int (*unlink)(int dir, const char* name);
    int (*rmdir)(int dir, const char* name);
    int (*createExclusive)(int dir, const char* name); ///< an empty file, open; EEXIST when the name is taken
    int (*makeDirectory)(int dir, const char* name);   ///< an empty directory, failing with EEXIST likewise
    int (*lstat)(int dir, const char* name, struct stat* info);
    int (*openEntry)(int dir, const char* name); ///< holds the entry itself open (O_PATH, links not followed)
    int (*fstat)(int fd, struct stat* info);
    int (*close)(int fd);
    int (*isListed)(int dir, const char* name); ///< 1 when the folder lists exactly this name, 0 when not, -1
};

/// The visible name a file waits under between the two steps of a case-only rename: "(renaming) " and the
/// file's own name, cut to 255 bytes at a character boundary; attempt 2 and on read "(renaming 2) ".
CString TemporaryNameFor(const CString& name, int attempt);

/// The calls that go straight to the kernel.
RenameCalls SystemRenameCalls();
/// Makes rename of the current directory's names use calls (for tests); UseSystemRenameCalls goes back to the
/// kernel's. A folder's renames use the calls its handle was given, never these.
void SetRenameCallsForTesting(const RenameCalls& calls);
void UseSystemRenameCalls();

/// A name rename accepts: not empty, not "." or "..", no '/', no NUL byte. Length is left to the kernel.
bool IsBareName(const CString& name);
/// The same for the bytes of a name wherever they lie, so that a name read in place needs no string of its own.
bool IsBareText(std::string_view name);

} // namespace corvane
