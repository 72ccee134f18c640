// What a file tells about itself: the photo's or the recording's own details and the file's dates, as a plain
// value that the name rule reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace corvane {

/// A moment as the file gives it, without a time zone: a camera writes its own clock's time.
struct DetailTime {
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    friend auto operator<=>(const DetailTime&, const DetailTime&) = default;
};

struct FileDetails {
    bool unreadable = false; ///< a photo or recording whose details could not be read; the file's dates still hold
    bool found = false;      ///< the file was there to be looked at
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0; ///< since the epoch, as the file system keeps it
    std::uint32_t modifiedNanoseconds = 0;

    // Empty texts and zero numbers are details the file lacks. Texts hold no '/' and no NUL.
    std::optional<DetailTime> taken;
    std::string camera, make;
    std::uint32_t width = 0, height = 0;
    std::string artist, album, title, genre;
    std::uint32_t track = 0, disc = 0, year = 0;
};

} // namespace corvane
