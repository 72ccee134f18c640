/*
 * Answers three questions about names in a folder, either the current directory or one held open.
 * Each form makes its own system call and hands the raw result to a helper shared by both, which
 * also settles what a failure means.
 */
#include "platform/core/FolderFacts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace corvane {

namespace {

bool entryExistsIn(int dir, const CString& name) {
    struct stat info {};
    // Links are not followed, so one whose target is gone still counts as an entry.
    return !name.IsEmpty() && ::fstatat(dir, name.str().c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

std::size_t longestNameOf(long longest) {
    return longest > 0 ? static_cast<std::size_t>(longest) : 255;
}

bool ignoresLetterCase(int statfsResult, const struct statfs& info) {
    constexpr long kMsdosMagic = 0x4d44;
    constexpr long kExfatMagic = 0x2011BAB0;
    // After a failed call info holds no answer, so the result is false, as for a file system not
    // listed here.
    return statfsResult == 0 && (info.f_type == kMsdosMagic || info.f_type == kExfatMagic);
}

} // namespace

bool EntryExists(const CString& name) {
    return entryExistsIn(AT_FDCWD, name);
}

std::size_t LongestNameLength() {
    return longestNameOf(::pathconf(".", _PC_NAME_MAX));
}

bool KnownToIgnoreLetterCase() {
    struct statfs info {};
    const int result = ::statfs(".", &info);
    return ignoresLetterCase(result, info);
}

bool EntryExists(const FolderHandle& folder, const CString& name) {
    return folder.IsOpen() && entryExistsIn(folder.Descriptor(), name);
}

std::size_t LongestNameLength(const FolderHandle& folder) {
    // A closed handle passes -1, which the helper turns into 255.
    return longestNameOf(folder.IsOpen() ? ::fpathconf(folder.Descriptor(), _PC_NAME_MAX) : -1);
}

bool KnownToIgnoreLetterCase(const FolderHandle& folder) {
    struct statfs info {};
    const int result = folder.IsOpen() ? ::fstatfs(folder.Descriptor(), &info) : -1;
    return ignoresLetterCase(result, info);
}

} // namespace corvane
