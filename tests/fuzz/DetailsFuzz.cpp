// Feeds damaged photos and recordings to the details reader, and what it reads to the pattern: nothing may
// crash, hang or leak, and every text read must be fit for a name.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

#include "engine/DetailPattern.h"
#include "engine/DetailsReader.h"

namespace corvane {
namespace {

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

bool fitForName(const std::string& text) {
    return text.find('/') == std::string::npos && text.find('\0') == std::string::npos;
}

const DetailPattern& everyField() {
    static const DetailPattern pattern = std::get<DetailPattern>(ParseDetailPattern(
        "{taken:%a %A %b %B %c %D %j %U %x %X %z}{camera}{make}{width}x{height}{artist}{album}{title}{track:3}"
        "{disc}{year}{genre}{name}{ext}{n:2:5}"));
    return pattern;
}

} // namespace
} // namespace corvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane;
    if (size == 0) {
        return 0;
    }
    // The last byte picks the name's extension, which TagLib looks at before the content; the file's own head
    // stays whole, so that the seeds are the files themselves.
    static const char* const kNames[] = {"a.jpg", "a.mp3", "a.flac", "a.ogg", "a.opus", "a.m4a", "a.wav", "a.txt"};
    const char* name = kNames[data[size - 1] % (sizeof kNames / sizeof kNames[0])];
    const FileDetails details = ReadDetailsFromBytes(name, data, size);
    for (const std::string* text :
         {&details.camera, &details.make, &details.artist, &details.album, &details.title, &details.genre}) {
        check(fitForName(*text), "a detail's text holds '/' or NUL");
    }
    std::string reason;
    if (const std::optional<std::string> filled = FillPattern(everyField(), CString(name), details, 1, reason)) {
        check(fitForName(*filled), "a filled pattern holds '/' or NUL");
    } else {
        check(!reason.empty(), "a file left alone without a reason");
    }
    return 0;
}
