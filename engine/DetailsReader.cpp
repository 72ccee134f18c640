#include "engine/DetailsReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <thread>

#include <exiv2/exiv2.hpp>
#include <exiv2/webpimage.hpp>
#include <taglib/fileref.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/tfilestream.h>
#include <taglib/tpropertymap.h>

#include "engine/DetailPattern.h"

// exiv2 0.27's interface hands out std::auto_ptr, which C++17 deprecated.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace corvane {

namespace {

// NOTE: exiv2's XMP toolkit is not safe for several threads unless it is given a lock at its start.
std::mutex g_xmpLock;

void lockXmp(void*, bool lock) {
    if (lock) {
        g_xmpLock.lock();
    } else {
        g_xmpLock.unlock();
    }
}

void setUpExiv2() {
    static const bool done = [] {
        // A damaged file is a row that says so, not lines on the terminal.
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::enableBMFF(true); // HEIF, AVIF and CR3
        Exiv2::XmpParser::initialize(lockXmp, nullptr);
        return true;
    }();
    (void)done;
}

// "2024:07:14 10:23:45" (EXIF) or "2024-07-14T10:23:45" (XMP); a camera without a set clock writes zeros.
std::optional<DetailTime> parseTime(std::string_view text) {
    int parts[6] = {0, 0, 0, 0, 0, 0};
    int found = 0;
    for (std::size_t at = 0; at < text.size() && found < 6;) {
        if (!std::isdigit(static_cast<unsigned char>(text[at]))) {
            ++at;
            continue;
        }
        const auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), parts[found]);
        if (ec != std::errc()) {
            return std::nullopt;
        }
        ++found;
        at = static_cast<std::size_t>(end - text.data());
    }
    if (found < 3) {
        return std::nullopt; // a date without a time of day is midnight; without a day, no date
    }
    const DetailTime time{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
    if (time.year < 1 || time.year > 9999 || time.month < 1 || time.month > 12 || time.day < 1 || time.day > 31 ||
        time.hour > 23 || time.minute > 59 || time.second > 60) {
        return std::nullopt;
    }
    return time;
}

std::string exifText(const Exiv2::ExifData& exif, const char* key) {
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    return found == exif.end() ? std::string() : CleanDetailText(found->toString());
}

std::uint32_t exifNumber(const Exiv2::ExifData& exif, const char* key) {
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    if (found == exif.end() || found->count() == 0) {
        return 0;
    }
    const long value = found->toLong();
    return value > 0 && value <= UINT32_MAX ? static_cast<std::uint32_t>(value) : 0;
}

void readPhoto(Exiv2::Image& image, FileDetails& details) {
    image.readMetadata();
    const Exiv2::ExifData& exif = image.exifData();
    for (const char* key : {"Exif.Photo.DateTimeOriginal", "Exif.Image.DateTimeOriginal", "Exif.Photo.DateTimeDigitized"}) {
        if (!details.taken) {
            details.taken = parseTime(exifText(exif, key));
        }
    }
    if (!details.taken) {
        const Exiv2::XmpData& xmp = image.xmpData();
        for (const char* key : {"Xmp.exif.DateTimeOriginal", "Xmp.photoshop.DateCreated", "Xmp.xmp.CreateDate"}) {
            const auto found = xmp.findKey(Exiv2::XmpKey(key));
            if (!details.taken && found != xmp.end()) {
                details.taken = parseTime(found->toString());
            }
        }
    }
    details.camera = exifText(exif, "Exif.Image.Model");
    details.make = exifText(exif, "Exif.Image.Make");
    const int width = image.pixelWidth();
    const int height = image.pixelHeight();
    details.width = width > 0 ? static_cast<std::uint32_t>(width) : exifNumber(exif, "Exif.Photo.PixelXDimension");
    details.height = height > 0 ? static_cast<std::uint32_t>(height) : exifNumber(exif, "Exif.Photo.PixelYDimension");
}

// The photo kinds read for their details. exiv2 also opens videos, whose parsers loop for ever on some damaged
// files, and drawings and sidecars, which are no photos: those are read as files without details.
bool isPhotoType(int type) {
    namespace T = Exiv2::ImageType;
    for (const int photo : {T::jpeg, T::exv, T::crw, T::tiff, T::mrw, T::png, T::cr2, T::raf, T::orf, T::psd, T::jp2,
                            T::rw2, T::bmff, T::webp}) {
        if (type == photo) {
            return true;
        }
    }
    return false;
}

std::string tagText(const TagLib::String& text) {
    return CleanDetailText(text.to8Bit(true));
}

// "3/12" gives 3.
std::uint32_t leadingNumber(const TagLib::String& text) {
    const std::string bytes = text.to8Bit(true);
    std::uint32_t value = 0;
    const char* begin = bytes.data();
    while (begin < bytes.data() + bytes.size() && *begin == ' ') {
        ++begin;
    }
    std::from_chars(begin, bytes.data() + bytes.size(), value);
    return value;
}

// The recording kinds this reader knows by their extension, so that one TagLib cannot open is damaged, not
// merely some other kind of file.
bool isAudioName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    std::string extension(name.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    for (const char* known : {"mp3", "flac", "ogg", "oga", "opus", "m4a", "mp4", "m4b", "aac", "wav", "aif", "aiff",
                              "wv", "ape", "mpc", "spx", "wma", "asf"}) {
        if (extension == known) {
            return true;
        }
    }
    return false;
}

void readRecording(TagLib::IOStream& stream, bool audioName, FileDetails& details) {
    const TagLib::FileRef file(&stream, false);
    if (file.isNull() || !file.file()->isValid()) {
        details.unreadable = audioName;
        return;
    }
    if (const TagLib::Tag* tag = file.tag()) {
        details.artist = tagText(tag->artist());
        details.album = tagText(tag->album());
        details.title = tagText(tag->title());
        details.genre = tagText(tag->genre());
        details.track = tag->track();
        details.year = tag->year();
    }
    // A WAV file's tag is its ID3 one, which most lack; their RIFF INFO tags show in the file's properties.
    const TagLib::PropertyMap properties = file.file()->properties();
    const auto first = [&](const char* key) {
        const auto found = properties.find(key);
        return found == properties.end() || found->second.isEmpty() ? TagLib::String() : found->second.front();
    };
    for (const auto& [key, text] : {std::pair("TITLE", &details.title), std::pair("ARTIST", &details.artist),
                                    std::pair("ALBUM", &details.album), std::pair("GENRE", &details.genre)}) {
        if (text->empty()) {
            *text = tagText(first(key));
        }
    }
    if (details.track == 0) {
        details.track = leadingNumber(first("TRACKNUMBER"));
    }
    if (details.year == 0) {
        details.year = leadingNumber(first("DATE"));
    }
    details.disc = leadingNumber(first("DISCNUMBER"));
}

// exiv2 takes every ISO media file for a photo, an M4A recording too: of those, only the still-image brands are
// photos (HEIF, AVIF, Canon's CR3).
bool isStillImageBrand(std::string_view head) {
    if (head.size() < 12 || head.substr(4, 4) != "ftyp") {
        return false;
    }
    const std::string_view brand = head.substr(8, 4);
    for (const char* still : {"heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1", "avif", "avis", "crx "}) {
        if (brand == still) {
            return true;
        }
    }
    return false;
}

std::string headOf(const char* path) {
    char head[12] = {};
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        return {};
    }
    const std::size_t read = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    return std::string(head, read);
}

// exiv2 throws while it guesses the kind of some files that are no photo at all, such as a line of text.
template <class... Source> int photoTypeOf(const Source&... source) {
    try {
        return Exiv2::ImageFactory::getType(source...);
    } catch (...) {
        return Exiv2::ImageType::none;
    }
}

void readContent(const char* path, FileDetails& details) {
    setUpExiv2();
    try {
        const int type = photoTypeOf(path);
        if (isPhotoType(type) && (type != Exiv2::ImageType::bmff || isStillImageBrand(headOf(path)))) {
            Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(path, false);
            readPhoto(*image, details);
            return;
        }
        TagLib::FileStream stream(path, true);
        if (!stream.isOpen()) {
            return;
        }
        readRecording(stream, isAudioName(path), details);
    } catch (...) {
        // Whatever a damaged file makes a library throw, its row says so and the others go on.
        details = FileDetails();
        details.unreadable = true;
    }
}

} // namespace

FileDetails ReadFileDetails(const char* path) {
    FileDetails details;
    struct stat facts {};
    if (stat(path, &facts) != 0) {
        return details;
    }
    if (S_ISREG(facts.st_mode)) {
        readContent(path, details);
    }
    details.found = true;
    details.size = static_cast<std::uint64_t>(facts.st_size);
    details.modifiedSeconds = facts.st_mtim.tv_sec;
    details.modifiedNanoseconds = static_cast<std::uint32_t>(facts.st_mtim.tv_nsec);
    return details;
}

FileDetails ReadDetailsFromBytes(const char* name, const std::uint8_t* data, std::size_t size) {
    setUpExiv2();
    FileDetails details;
    try {
        const int type = photoTypeOf(data, static_cast<long>(size));
        const std::string_view head(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 12));
        if (isPhotoType(type) && (type != Exiv2::ImageType::bmff || isStillImageBrand(head))) {
            Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(data, static_cast<long>(size));
            readPhoto(*image, details);
            return details;
        }
        TagLib::ByteVectorStream stream(
            TagLib::ByteVector(reinterpret_cast<const char*>(data), static_cast<unsigned>(size)));
        readRecording(stream, isAudioName(name), details);
    } catch (...) {
        details = FileDetails();
        details.unreadable = true;
    }
    return details;
}

std::optional<FileDetails> DetailsCache::Find(const Key& key) const {
    const std::lock_guard hold(m_lock);
    const auto found = m_details.find(key);
    return found == m_details.end() ? std::nullopt : std::optional<FileDetails>(found->second);
}

void DetailsCache::Keep(const Key& key, const FileDetails& details) {
    const std::lock_guard hold(m_lock);
    m_details.insert_or_assign(key, details);
}

std::size_t DetailsCache::size() const {
    const std::lock_guard hold(m_lock);
    return m_details.size();
}

std::optional<std::vector<FileDetails>> ReadDetailsOfFiles(NameSpan names, DetailsCache& cache,
                                                           DetailsProgress& progress) {
    setUpExiv2();
    std::vector<FileDetails> details(names.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        std::string named; // the name with the zero the system calls end it at, filled again for each file
        for (std::size_t i = next++; i < names.size() && !progress.cancelled; i = next++) {
            struct stat facts {};
            const char* path = named.assign(names[i]).c_str();
            if (stat(path, &facts) == 0) {
                const DetailsCache::Key key{facts.st_dev, facts.st_ino, static_cast<std::uint64_t>(facts.st_size),
                                            facts.st_mtim.tv_sec, static_cast<std::uint32_t>(facts.st_mtim.tv_nsec)};
                if (std::optional<FileDetails> known = cache.Find(key)) {
                    details[i] = std::move(*known);
                } else {
                    details[i] = ReadFileDetails(path);
                    cache.Keep(key, details[i]);
                }
            }
            ++progress.done;
        }
    };
    // Reading is mostly waiting for the disk and parsing small headers: a few threads keep both busy.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    const std::size_t helpers = std::min<std::size_t>(threads - 1, names.size() / 16);
    std::vector<std::thread> pool;
    for (std::size_t t = 0; t < helpers; ++t) {
        pool.emplace_back(work);
    }
    work();
    for (std::thread& thread : pool) {
        thread.join();
    }
    if (progress.cancelled) {
        return std::nullopt;
    }
    return details;
}

} // namespace corvane
