#include "platform/core/FolderFacts.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace corvane {

bool EntryExists(const CString& name) {
    struct stat info {};
    return !name.IsEmpty() && ::lstat(name.str().c_str(), &info) == 0;
}

std::size_t LongestNameLength() {
    const long longest = ::pathconf(".", _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : 255;
}

bool KnownToIgnoreLetterCase() {
    constexpr long kMsdosMagic = 0x4d44;
    constexpr long kExfatMagic = 0x2011BAB0;
    struct statfs info {};
    return ::statfs(".", &info) == 0 && (info.f_type == kMsdosMagic || info.f_type == kExfatMagic);
}

} // namespace corvane
