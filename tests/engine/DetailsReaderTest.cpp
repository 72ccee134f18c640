/*
 * Checks that photo and audio details are read correctly from real files, and that files without
 * details, damaged files and missing files are told apart. The fixtures are made once for the
 * suite: command line tools produce most of them, while the M4A and WAV tags are assembled byte by
 * byte. Tests read them by relative name from the shared temporary folder, so a test must not
 * alter a fixture another one needs; those that need a changing file create their own. Later tests
 * cover reading many files through a cache, cancelling, and filling a pattern with what was read.
 */
#include "engine/DetailsReader.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

#include "engine/DetailPattern.h"
#include "tests/support/TempDir.h"

namespace corvane {
namespace {

using testing::TempDir;

// Runs a fixture tool in the current directory; its chatter goes nowhere.
void run(const std::string& command) {
    ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
}

// The converter picks the format from the file extension. The 12 by 8 pixels are what the tests
// later expect as width and height. Without metadata arguments the second tool is not run at all.
void photo(const std::string& name, const std::string& exif = {}) {
    run("convert -size 12x8 xc:red '" + name + "'");
    if (!exif.empty()) {
        run("exiv2 -q " + exif + " '" + name + "'");
    }
}

const std::string kEveryPhotoDetail = "-M'set Exif.Photo.DateTimeOriginal Ascii 2024:07:14 10:23:45' "
                                      "-M'set Exif.Image.Make Ascii Canon' -M'set Exif.Image.Model Ascii EOS R6'";

// Makes 0.05 seconds of mono sound, 400 samples, which is enough input for the encoders and keeps
// the setup quick.
void tone(const std::string& wav) {
    run("sox -n -r 8000 -b 16 -c 1 '" + wav + "' synth 0.05 sine 440");
}

// Binary mode keeps the bytes as given, and a std::string may hold NULs. The temporary stream
// closes at the end of the statement, so the file is complete before anything reads it.
void write(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

// No encoder for MP4 audio comes with the system, so the tags of an M4A are written here, atom by atom, into a
// file with no sound: the reader looks at nothing else.
std::string be32(std::size_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}
// The size field counts its own four bytes and the four of the type as well as the payload, so a
// payload of 5 bytes is stored with size 13.
std::string atom(const std::string& type, const std::string& payload) {
    return be32(8 + payload.size()) + type + payload;
}
// The value follows two 32-bit fields, the kind and a zero. Text tags are written with kind 1 and
// the binary track and disc numbers with kind 0.
std::string tagData(unsigned kind, const std::string& bytes) {
    return atom("data", be32(kind) + be32(0) + bytes);
}
std::string m4a(bool tagged) {
    // Some tag names are split into two literals because a hex escape takes in as many hex digits
    // as follow: the "A" of "ART" would become part of the escape. The track and disc values are
    // number and total, 7 of 9 and 2 of 3, with an explicit length to keep their NUL bytes.
    const std::string items =
        tagged ? atom("\xa9nam", tagData(1, "Title")) + atom("\xa9" "ART", tagData(1, "Artist")) +
                     atom("\xa9" "alb", tagData(1, "Album")) + atom("\xa9" "day", tagData(1, "1980")) +
                     atom("\xa9" "gen", tagData(1, "Rock")) +
                     atom("trkn", tagData(0, std::string("\0\0\0\x07\0\x09\0\0", 8))) +
                     atom("disk", tagData(0, std::string("\0\0\0\x02\0\x03", 6)))
               : std::string();
    const std::string handler = atom("hdlr", be32(0) + be32(0) + "mdirappl" + be32(0) + be32(0) + std::string(1, '\0'));
    // Atoms nest, so the inner ones must be complete before the outer size can be computed.
    // Without tags the item list is still there but empty, which gives a well-formed file with
    // nothing to report.
    const std::string movie =
        atom("moov", atom("mvhd", std::string(100, '\0')) +
                         atom("udta", atom("meta", be32(0) + handler + atom("ilst", items))));
    return atom("ftyp", "M4A " + be32(0) + "M4A mp42isom") + movie;
}

// sox writes no tags: the RIFF INFO chunk of a WAV recording is written here, after a few silent samples.
std::string le32(std::size_t value) {
    return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
            static_cast<char>(value >> 24)};
}
// A chunk with an odd payload is followed by one zero byte so that the next begins at an even
// offset, but the size field leaves the padding out. "Rock" with its NUL is 5 bytes: the size says
// 5 and 6 bytes are written.
std::string riffChunk(const std::string& id, const std::string& payload) {
    return id + le32(payload.size()) + payload + (payload.size() % 2 ? std::string(1, '\0') : std::string());
}
std::string wav() {
    const auto text = [](const char* value) { return std::string(value) + '\0'; };
    const std::string info = riffChunk("LIST", "INFO" + riffChunk("INAM", text("Title")) + riffChunk("IART", text("Artist")) +
                                                   riffChunk("IPRD", text("Album")) + riffChunk("ICRD", text("1980")) +
                                                   riffChunk("IGNR", text("Rock")) + riffChunk("IPRT", text("7")));
    // Describes mono 16-bit PCM at 8000 samples a second. The fields must agree with each other: 2
    // bytes per sample times 8000 gives the 16000 bytes per second.
    const std::string format = std::string("\x01\0\x01\0", 4) + le32(8000) + le32(16000) + std::string("\x02\0\x10\0", 4);
    const std::string body = "WAVE" + riffChunk("fmt ", format) + riffChunk("data", std::string(8, '\0')) + info;
    return "RIFF" + le32(body.size()) + body;
}

// Content and modification time together show any write, even one that puts the same bytes back.
// The access time is left out, since merely reading a file may change it.
struct Fingerprint {
    std::string bytes;
    std::int64_t seconds = 0, nanoseconds = 0;
    friend bool operator==(const Fingerprint&, const Fingerprint&) = default;
};

Fingerprint fingerprint(const std::string& name) {
    struct stat facts {};
    stat(name.c_str(), &facts);
    return {testing::ReadFile(name), facts.st_mtim.tv_sec, facts.st_mtim.tv_nsec};
}

// One folder of fixtures for the whole suite: the tools take a moment each.
class DetailsReader : public ::testing::Test {
  protected:
    // The folder has to exist before the first fixture is made, because the helpers write to
    // relative names. The tone must also come before the encoder runs that take it as input.
    static void SetUpTestSuite() {
        s_dir = new TempDir;
        photo("full.jpg", kEveryPhotoDetail);
        photo("full.png", kEveryPhotoDetail);
        photo("full.tif", kEveryPhotoDetail);
        photo("full.webp", kEveryPhotoDetail);
        photo("undated.jpg", "-M'set Exif.Image.Make Ascii Canon'");
        photo("bare.jpg");
        photo("bare.heic"); // exiv2 cannot write HEIF: the photo has what the converter gave it
        photo("digitized.jpg", "-M'set Exif.Photo.DateTimeDigitized Ascii 2020:01:02 03:04:05'");
        photo("unset-clock.jpg", "-M'set Exif.Photo.DateTimeOriginal Ascii 0000:00:00 00:00:00'");
        photo("slash.jpg", "-M'set Exif.Image.Model Ascii EOS/R6' -M'set Exif.Image.Make Ascii \" Canon \"'");
        tone("tone.wav");
        // Track and disc are given with totals, 7/9 and 2/3, so the reader has to take the part
        // before the slash. The artist holds a slash that must come back as a hyphen.
        run("lame --quiet --tt Title --ta 'AC/DC' --tl Album --ty 1980 --tn 7/9 --tg Rock --tv TPOS=2/3 tone.wav full.mp3");
        run("lame --quiet --id3v1-only --tt Title --ta Artist --tl Album --ty 1980 --tn 7 tone.wav v1.mp3");
        run("lame --quiet tone.wav bare.mp3");
        run("flac --silent -T TITLE=Title -T ARTIST=Artist -T ALBUM=Album -T DATE=1980 -T TRACKNUMBER=7 "
            "-T DISCNUMBER=2 -T GENRE=Rock -o full.flac tone.wav");
        run("flac --silent -T TITLE=Title -o title-only.flac tone.wav");
        run("oggenc --quiet -t Title -a Artist -l Album -d 1980 -N 7 -G Rock -c DISCNUMBER=2 -o full.ogg tone.wav");
        run("opusenc --quiet --title Title --artist Artist --album Album --date 1980 --tracknumber 7 --genre Rock "
            "--comment DISCNUMBER=2 tone.wav full.opus");
        write("full.m4a", m4a(true));
        write("full.wav", wav());
        write("bare.m4a", m4a(false));
        write("notes.txt", "nothing to see\n");
        // The damaged files open with the signature of their format, so they are taken for photos
        // or recordings, and only then does the content make no sense.
        write("damaged.jpg", std::string("\xFF\xD8\xFF\xE1\xFF\xFF" "Exif\0\0MM\0*\0\0\0\x08\xFF\xFF", 22));
        write("damaged.flac", "fLaC\x7F\xFF\xFF\xFF garbage");
        write("damaged.ogg", std::string("OggS\0\x02\0\0\0\0\0\0\0\0\xFF\xFF", 16));
        write("empty.mp3", "");
        // A folder with a photo's extension must be handled as a plain entry, not as an unreadable
        // photo.
        std::filesystem::create_directory("folder.jpg");
    }
    static void TearDownTestSuite() {
        delete s_dir;
        s_dir = nullptr;
    }
    // A raw pointer lets the suite hooks decide when the folder is made and removed, instead of
    // tying it to the start and end of the program.
    static TempDir* s_dir;
};

TempDir* DetailsReader::s_dir = nullptr;

TEST_F(DetailsReader, PhotosOfEveryKindGiveTheirDetails) {
    for (const char* name : {"full.jpg", "full.png", "full.tif", "full.webp"}) {
        const FileDetails d = ReadFileDetails(name);
        SCOPED_TRACE(name);
        EXPECT_FALSE(d.unreadable);
        ASSERT_TRUE(d.taken.has_value());
        EXPECT_EQ(*d.taken, (DetailTime{2024, 7, 14, 10, 23, 45}));
        EXPECT_EQ(d.make, "Canon");
        EXPECT_EQ(d.camera, "EOS R6");
        EXPECT_EQ(d.width, 12u);
        EXPECT_EQ(d.height, 8u);
        // Photos leave the fields that belong to recordings blank, so a pattern using them falls
        // through to its next choice.
        EXPECT_TRUE(d.artist.empty() && d.title.empty() && d.track == 0);
    }
}

TEST_F(DetailsReader, PhotosLackWhatTheirCameraDidNotWrite) {
    const FileDetails undated = ReadFileDetails("undated.jpg");
    EXPECT_FALSE(undated.taken.has_value());
    EXPECT_EQ(undated.make, "Canon");
    EXPECT_TRUE(undated.camera.empty());
    const FileDetails bare = ReadFileDetails("bare.jpg");
    EXPECT_FALSE(bare.unreadable);
    EXPECT_FALSE(bare.taken.has_value());
    EXPECT_TRUE(bare.make.empty() && bare.camera.empty());
    EXPECT_EQ(bare.width, 12u);
    const FileDetails heif = ReadFileDetails("bare.heic");
    EXPECT_FALSE(heif.unreadable);
    EXPECT_FALSE(heif.taken.has_value());
    EXPECT_TRUE(heif.title.empty());
    // Without an original date the date of digitizing is used. A date made up of zeros, in the
    // next check, counts as no date.
    EXPECT_EQ(ReadFileDetails("digitized.jpg").taken, (DetailTime{2020, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(ReadFileDetails("unset-clock.jpg").taken.has_value());
    // Both texts come back cleaned: the slash in the model is now a hyphen and the spaces around
    // the maker are gone.
    const FileDetails slash = ReadFileDetails("slash.jpg");
    EXPECT_EQ(slash.camera, "EOS-R6");
    EXPECT_EQ(slash.make, "Canon");
}

TEST_F(DetailsReader, RecordingsOfEveryKindGiveTheirTags) {
    for (const char* name : {"full.mp3", "full.flac", "full.ogg", "full.opus", "full.m4a", "full.wav"}) {
        const FileDetails d = ReadFileDetails(name);
        SCOPED_TRACE(name);
        EXPECT_FALSE(d.unreadable);
        EXPECT_EQ(d.title, "Title");
        EXPECT_EQ(d.artist, std::string(name) == "full.mp3" ? "AC-DC" : "Artist");
        EXPECT_EQ(d.album, "Album");
        EXPECT_EQ(d.genre, "Rock");
        EXPECT_EQ(d.track, 7u);
        EXPECT_EQ(d.disc, std::string(name) == "full.wav" ? 0u : 2u); // RIFF INFO has no disc number
        EXPECT_EQ(d.year, 1980u);
        EXPECT_FALSE(d.taken.has_value());
    }
    const FileDetails v1 = ReadFileDetails("v1.mp3");
    EXPECT_EQ(v1.title, "Title");
    EXPECT_EQ(v1.track, 7u);
    // This file has only an ID3v1 tag, which has no place for a disc number.
    EXPECT_EQ(v1.disc, 0u);
    const FileDetails bare = ReadFileDetails("bare.mp3");
    EXPECT_FALSE(bare.unreadable);
    EXPECT_TRUE(bare.title.empty() && bare.artist.empty() && bare.album.empty() && bare.genre.empty());
    // Zero stands for an absent number, so one sum checks all three fields.
    EXPECT_EQ(bare.track + bare.disc + bare.year, 0u);
    const FileDetails bareM4a = ReadFileDetails("bare.m4a");
    EXPECT_FALSE(bareM4a.unreadable);
    EXPECT_TRUE(bareM4a.title.empty() && bareM4a.artist.empty());
    EXPECT_EQ(bareM4a.track + bareM4a.disc + bareM4a.year, 0u);
    const FileDetails titleOnly = ReadFileDetails("title-only.flac");
    EXPECT_EQ(titleOnly.title, "Title");
    EXPECT_TRUE(titleOnly.artist.empty());
    EXPECT_EQ(titleOnly.track, 0u);
}

// Unreadable means that a recognized file could not be parsed. A text file, an untagged recording
// and a folder are merely without details, and a missing file is neither found nor unreadable.
TEST_F(DetailsReader, DamagedFilesAreUnreadableAndOtherFilesPlain) {
    for (const char* name : {"damaged.jpg", "damaged.flac", "damaged.ogg"}) {
        const FileDetails d = ReadFileDetails(name);
        EXPECT_TRUE(d.unreadable) << name;
        EXPECT_TRUE(d.found) << name; // its dates still count
    }
    for (const char* name : {"notes.txt", "tone.wav", "folder.jpg"}) {
        const FileDetails d = ReadFileDetails(name);
        EXPECT_FALSE(d.unreadable) << name;
        EXPECT_TRUE(d.found) << name;
        EXPECT_FALSE(d.taken.has_value()) << name;
    }
    // TagLib takes an empty MPEG file for one without tags.
    const FileDetails empty = ReadFileDetails("empty.mp3");
    EXPECT_TRUE(empty.found && empty.title.empty());
    const FileDetails gone = ReadFileDetails("gone.jpg");
    EXPECT_FALSE(gone.found);
    EXPECT_FALSE(gone.unreadable);
}

TEST_F(DetailsReader, TheFileDatesComeFromTheFileSystem) {
    write("dated.txt", "x");
    // The first entry is the access time and the second the modification time. They differ so that
    // reading the wrong one would show.
    const timespec times[2] = {{1'600'000'000, 0}, {1'700'000'000, 123}};
    ASSERT_EQ(utimensat(AT_FDCWD, "dated.txt", times, 0), 0);
    const FileDetails d = ReadFileDetails("dated.txt");
    EXPECT_EQ(d.modifiedSeconds, 1'700'000'000);
    EXPECT_EQ(d.modifiedNanoseconds, 123u);
    EXPECT_EQ(d.size, 1u);
}

TEST_F(DetailsReader, ReadingWritesNothing) {
    const char* names[] = {"full.jpg", "full.png", "full.tif", "full.webp", "full.mp3", "full.flac",
                           "full.ogg", "full.opus", "damaged.jpg", "damaged.flac"};
    std::vector<Fingerprint> before;
    for (const char* name : names) {
        before.push_back(fingerprint(name));
    }
    for (const char* name : names) {
        ReadFileDetails(name);
    }
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(fingerprint(names[i]), before[i]) << names[i];
    }
}

// The list has 200 entries but only five distinct names. Each entry gets a result at its own index
// and counts towards the progress, while the cache holds just the four files that exist: the
// missing one is not stored.
TEST_F(DetailsReader, ManyFilesAreReadInOrderOnceEachWhileTheyStayAsTheyWere) {
    std::vector<CString> names;
    for (int i = 0; i < 40; ++i) { // enough for the reading threads
        for (const char* name : {"full.jpg", "bare.mp3", "full.flac", "notes.txt", "gone.jpg"}) {
            names.emplace_back(name);
        }
    }
    DetailsCache cache;
    DetailsProgress progress;
    const std::optional<std::vector<FileDetails>> read = ReadDetailsOfFiles(names, cache, progress);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), names.size());
    EXPECT_EQ(progress.done, names.size());
    // Steps over one round of five names at a time, so the offsets follow the order of the inner
    // loop above.
    for (std::size_t i = 0; i < names.size(); i += 5) {
        EXPECT_EQ((*read)[i].camera, "EOS R6");
        EXPECT_TRUE((*read)[i + 1].camera.empty() && (*read)[i + 1].found);
        EXPECT_EQ((*read)[i + 2].title, "Title");
        EXPECT_FALSE((*read)[i + 4].found);
    }
    EXPECT_EQ(cache.size(), 4u); // one entry per file there

    // A file changed since gives its new details; the others come from the cache.
    run("cp full.jpg changed.jpg");
    const std::vector<CString> changed = {"changed.jpg"};
    EXPECT_EQ((*ReadDetailsOfFiles(changed, cache, progress))[0].camera, "EOS R6");
    // The same name and cache are used again after the model was edited, so returning the stored
    // entry would give the old camera and fail.
    run("exiv2 -q -M'set Exif.Image.Model Ascii Other' changed.jpg");
    EXPECT_EQ((*ReadDetailsOfFiles(changed, cache, progress))[0].camera, "Other");

    // Cancelled before the start, the call gives no list at all, even though the cache already
    // holds the files that exist.
    DetailsProgress cancelled;
    cancelled.cancelled = true;
    EXPECT_FALSE(ReadDetailsOfFiles(names, cache, cancelled).has_value());
}

TEST_F(DetailsReader, ThePatternTakesWhatTheFilesGive) {
    // An invalid pattern would make std::get throw, so a mistake in the text fails the test here
    // instead of giving odd names later.
    const auto photoOnly = std::get<DetailPattern>(ParseDetailPattern("{taken:%Y%m%d}-{camera}"));
    const auto songOnly = std::get<DetailPattern>(ParseDetailPattern("{track:2} {artist} - {title}"));
    std::string reason;
    EXPECT_EQ(FillPattern(photoOnly, "full.jpg", ReadFileDetails("full.jpg"), 1, reason), "20240714-EOS R6");
    EXPECT_EQ(FillPattern(songOnly, "full.mp3", ReadFileDetails("full.mp3"), 1, reason), "07 AC-DC - Title");
    // The photo lacks both the date and the camera, and the reason given is for the field that
    // comes first in the pattern.
    EXPECT_EQ(FillPattern(photoOnly, "bare.jpg", ReadFileDetails("bare.jpg"), 1, reason), std::nullopt);
    EXPECT_EQ(reason, "no date taken");
    EXPECT_EQ(FillPattern(songOnly, "damaged.flac", ReadFileDetails("damaged.flac"), 1, reason), std::nullopt);
    EXPECT_EQ(reason, "details unreadable");
}

} // namespace
} // namespace corvane
