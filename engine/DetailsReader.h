// Reading the details of files: the photos' through exiv2, the recordings' through TagLib, the dates from the
// file system. Files are only ever opened for reading.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "engine/FileDetails.h"
#include "engine/NameList.h"
#include "platform/core/CString.h"

namespace corvane {

/// Takes a path; returns what the file tells about itself. A damaged file gives unreadable, never an exception.
FileDetails ReadFileDetails(const char* path);

/// Takes a file's bytes in memory and a name whose extension may tell its kind; returns what the photo's or the
/// recording's details are (no dates of the file).
FileDetails ReadDetailsFromBytes(const char* name, const std::uint8_t* data, std::size_t size);

/// Details already read, by the file they were read from: the same device, inode, size and modification time
/// give the same details.
class DetailsCache {
  public:
    struct Key {
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t seconds = 0;
        std::uint32_t nanoseconds = 0;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    std::optional<FileDetails> Find(const Key& key) const;
    void Keep(const Key& key, const FileDetails& details);
    std::size_t size() const;

  private:
    mutable std::mutex m_lock;
    std::map<Key, FileDetails> m_details;
};

/// How far a read of many files is, and a way to stop it; shared between the reading threads and the caller.
struct DetailsProgress {
    std::atomic<std::size_t> done{0};
    std::atomic<bool> cancelled{false};
};

/// Takes names of the current directory; reads the details of each on several threads, taking from and adding to
/// cache. Returns them in the names' order, or nothing once progress was cancelled.
std::optional<std::vector<FileDetails>> ReadDetailsOfFiles(NameSpan names, DetailsCache& cache,
                                                           DetailsProgress& progress);

} // namespace corvane
