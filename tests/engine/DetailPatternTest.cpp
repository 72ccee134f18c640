/*
 * Checks how a naming pattern with fields in braces is parsed, filled from a file's details and
 * used to rename a batch. Parsing gives either a list of pieces or an error with a position;
 * filling turns the pieces, a file name, its details and a running number into a name, or gives a
 * reason for leaving the file alone. The details are built by hand here, so no real photo or
 * recording is needed. Tests that format file dates use a fixture that pins the time zone to UTC.
 * The last test takes the same pattern through a forecast and then through real renames.
 */
#include "engine/DetailPattern.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

#include "engine/Batch.h"
#include "engine/Preview.h"
#include "tests/engine/Folder.h"

namespace corvane {
namespace {

// Unwraps a pattern the test expects to be valid. A parse error is reported with its text and an
// empty pattern is returned, so the remaining rows of a table still run.
DetailPattern parsed(const char* text) {
    auto result = ParseDetailPattern(text);
    if (const auto* error = std::get_if<PatternError>(&result)) {
        ADD_FAILURE() << text << ": " << error->message;
        return {};
    }
    return std::get<DetailPattern>(std::move(result));
}

// A photo with every detail, as its camera wrote them.
FileDetails photo() {
    FileDetails d;
    d.found = true;
    d.size = 1234;
    d.taken = DetailTime{2024, 7, 14, 10, 23, 45};
    d.camera = "EOS R6";
    d.make = "Canon";
    d.width = 6000;
    d.height = 4000;
    d.modifiedSeconds = 1'700'000'000; // 2023-11-14 22:13:20 UTC
    return d;
}

// Deliberately the counterpart of the photo: it has tags but no date taken, camera or size in
// pixels, and the photo has no tags. Each can therefore stand for a file that lacks the other's
// fields. The modified time of 0 shows as the year 1970 in UTC.
FileDetails song() {
    FileDetails d;
    d.found = true;
    d.artist = "AC-DC";
    d.album = "Back in Black";
    d.title = "Hells Bells";
    d.genre = "Rock";
    d.track = 1;
    d.disc = 2;
    d.year = 1980;
    d.modifiedSeconds = 0;
    return d;
}

// Sets the process-wide time zone before each test and puts the old one back afterwards, so other
// tests in the same program are not affected.
class DetailPatternFill : public ::testing::Test {
  protected:
    // Dates of files are shown in local time; the table's are in UTC.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // The value is copied because the pointer from getenv may no longer be valid once setenv
        // has replaced the variable.
        m_tz = tz ? tz : "";
        m_hadTz = tz != nullptr;
        setenv("TZ", "UTC", 1);
        // The C library takes up the changed variable when tzset is called, so each change of TZ
        // is followed by this call.
        tzset();
    }
    void TearDown() override {
        if (m_hadTz) {
            setenv("TZ", m_tz.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    std::string m_tz;
    // Tells an unset variable from one set to an empty text. Both leave the saved string empty,
    // but the first must be removed again and the second restored.
    bool m_hadTz = false;
};

// A piece is either literal text or a list of choices, each with a format, a width and a start. An
// argument after the last choice also serves the choices before it, so "{track|n:3}" gives both a
// width of 3. An argument on an earlier choice stays there: in "{taken:%Y|modified}" the second
// choice gets the default format. An empty argument keeps its default, so "{n::-5}" has width 0
// and start -5. Doubled braces stand for one literal brace, and a lone closing brace is plain
// text.
TEST(DetailPattern, ParsesFieldsArgumentsAndFallbacks) {
    using F = DetailField;
    struct {
        const char* text;
        std::vector<PatternPiece> pieces;
    } const cases[] = {
        {"", {}},
        {"plain", {{"plain", {}}}},
        {"{name}", {{"", {{F::Name, "", 0, 1}}}}},
        {"x{ext}y", {{"x", {}}, {"", {{F::Ext, "", 0, 1}}}, {"y", {}}}},
        {"{n}", {{"", {{F::Number, "", 0, 1}}}}},
        {"{n:3}", {{"", {{F::Number, "", 3, 1}}}}},
        {"{n:3:100}", {{"", {{F::Number, "", 3, 100}}}}},
        {"{n::-5}", {{"", {{F::Number, "", 0, -5}}}}},
        {"{taken}", {{"", {{F::Taken, kDefaultDateFormat, 0, 1}}}}},
        {"{taken:%Y}", {{"", {{F::Taken, "%Y", 0, 1}}}}},
        {"{taken:}", {{"", {{F::Taken, kDefaultDateFormat, 0, 1}}}}},
        {"{modified:%d.%m.}", {{"", {{F::Modified, "%d.%m.", 0, 1}}}}},
        {"{track:2}", {{"", {{F::Track, "", 2, 1}}}}},
        {"{taken|modified:%Y-%m-%d}", {{"", {{F::Taken, "%Y-%m-%d", 0, 1}, {F::Modified, "%Y-%m-%d", 0, 1}}}}},
        {"{taken:%Y|modified}", {{"", {{F::Taken, "%Y", 0, 1}, {F::Modified, kDefaultDateFormat, 0, 1}}}}},
        {"{track|n:3}", {{"", {{F::Track, "", 3, 1}, {F::Number, "", 3, 1}}}}},
        {"{title|name}", {{"", {{F::Title, "", 0, 1}, {F::Name, "", 0, 1}}}}},
        {"{{literal}}", {{"{literal}", {}}}},
        {"a}b", {{"a}b", {}}}},
        {"{camera}{make}{width}{height}{artist}{album}{disc}{year}{genre}",
         {{"", {{F::Camera, "", 0, 1}}},
          {"", {{F::Make, "", 0, 1}}},
          {"", {{F::Width, "", 0, 1}}},
          {"", {{F::Height, "", 0, 1}}},
          {"", {{F::Artist, "", 0, 1}}},
          {"", {{F::Album, "", 0, 1}}},
          {"", {{F::Disc, "", 0, 1}}},
          {"", {{F::Year, "", 0, 1}}},
          {"", {{F::Genre, "", 0, 1}}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parsed(c.text).pieces, c.pieces) << c.text;
    }
}

// Positions count from 1 and point at the offending part, not at the start of the field: in
// "{n:2:x}" the bad start is character 6. An open brace is the exception, reported where it was
// opened, even if another brace follows inside it. In the last row the name "x" is character 6 but
// byte 8, since each accented letter takes two bytes.
TEST(DetailPattern, FaultsNameTheirPlace) {
    struct {
        const char* text;
        const char* message;
        int position;
    } const cases[] = {
        {"{nmae}", "Unknown field \"nmae\" at character 2", 2},
        {"ab{taken|date}", "Unknown field \"date\" at character 10", 10},
        {"{Name}", "Unknown field \"Name\" at character 2", 2},
        {"x {taken", "A brace is left open at character 3", 3},
        {"{name {ext}", "A brace is left open at character 1", 1},
        {"{}", "A field name is missing at character 2", 2},
        {"{taken|}", "A field name is missing at character 8", 8},
        {"{taken:%Y-%Q}", "Unknown date field \"%Q\" at character 11", 11},
        {"{taken:%n}", "Unknown date field \"%n\" at character 8", 8},
        {"{modified:100%}", "Unknown date field \"%\" at character 14", 14},
        {"{n:x}", "The width must be a number from 0 to 255 at character 4", 4},
        {"{n:256}", "The width must be a number from 0 to 255 at character 4", 4},
        {"{n:2:x}", "The start must be a whole number at character 6", 6},
        {"{track:2:1}", "{track} takes only a width at character 10", 10},
        {"{name:x}", "{name} takes nothing after ':' at character 6", 6},
        {"\xc3\xa9t\xc3\xa9 {x}", "Unknown field \"x\" at character 6", 6}, // characters, not bytes
    };
    for (const auto& c : cases) {
        const auto result = ParseDetailPattern(c.text);
        const auto* error = std::get_if<PatternError>(&result);
        // This has to stop the test, because the lines below read through the pointer.
        ASSERT_NE(error, nullptr) << c.text;
        EXPECT_EQ(error->message, c.message) << c.text;
        EXPECT_EQ(error->position, c.position) << c.text;
    }
}

// A width is a minimum number of digits: 7 becomes "007" at width 3, 123 is not cut at width 2,
// and the minus sign of -4 is not counted, giving "-004". A file without an extension fills
// "{ext}" with nothing and is not left alone for it. The weekday and the day of the year are
// worked out from the date: 14 July 2024 comes after 182 days of a leap year, hence day 196.
TEST_F(DetailPatternFill, EveryFieldWithItsFormatsAndWidths) {
    struct {
        const char* pattern;
        FileDetails details;
        const char* name;
        long long number;
        const char* result;
    } const cases[] = {
        {"{taken}", photo(), "IMG_1.JPG", 1, "2024-07-14 10.23.45"},
        {"{taken:%Y%m%d_%H%M%S}", photo(), "IMG_1.JPG", 1, "20240714_102345"},
        {"{taken:%F %T}", photo(), "a.jpg", 1, "2024-07-14 10:23:45"},
        {"{taken:%a %d %b %y, day %j}", photo(), "a.jpg", 1, "Sun 14 Jul 24, day 196"},
        {"{taken:%D}", photo(), "a.jpg", 1, "07-14-24"}, // strftime's '/' made '-'
        {"{taken:100%%}", photo(), "a.jpg", 1, "100%"},
        {"{camera} by {make}", photo(), "a.jpg", 1, "EOS R6 by Canon"},
        {"{width}x{height}", photo(), "a.jpg", 1, "6000x4000"},
        {"{modified}", photo(), "a.jpg", 1, "2023-11-14 22.13.20"},
        {"{modified:%Y}", song(), "a.mp3", 1, "1970"},
        {"{name}-{ext}", photo(), "IMG.1.JPG", 1, "IMG.1-JPG"},
        {"{name}{ext}", photo(), "README", 1, "README"},
        {"{n}", photo(), "a.jpg", 7, "7"},
        {"{n:3}", photo(), "a.jpg", 7, "007"},
        {"{n:2}", photo(), "a.jpg", 123, "123"},
        {"{n:3}", photo(), "a.jpg", -4, "-004"},
        {"{track:2} - {title}", song(), "x.flac", 1, "01 - Hells Bells"},
        {"{track}", song(), "x.flac", 1, "1"},
        {"{artist} - {album} ({year}) {disc}-{track:3} {genre}", song(), "x.mp3", 1,
         "AC-DC - Back in Black (1980) 2-001 Rock"},
        {"{taken|modified:%Y}", song(), "x.mp3", 1, "1970"},
        {"{taken|modified:%Y}", photo(), "x.jpg", 1, "2024"},
        {"{title|name}", photo(), "holiday.jpg", 1, "holiday"},
        {"{camera|artist|name}", song(), "x.mp3", 1, "AC-DC"},
        {"{track|n:2}", photo(), "x.jpg", 5, "05"},
        {"{{{name}}}", photo(), "x.jpg", 1, "{x}"},
    };
    for (const auto& c : cases) {
        std::string reason;
        const std::optional<std::string> filled = FillPattern(parsed(c.pattern), c.name, c.details, c.number, reason);
        // When filling fails, the reason takes the place of the name, so the failure message says
        // why the pattern was refused.
        EXPECT_EQ(filled.value_or("(left alone: " + reason + ")"), c.result) << c.pattern;
    }
}

// Zero numbers and empty texts count as missing. LacksField has to agree with FillPattern in each
// row, since it answers the same question without a name or a number. For a file whose details
// could not be read, that fact is the reason given, instead of naming the missing field.
TEST_F(DetailPatternFill, AFieldTheFileLacksLeavesItAloneWithWhy) {
    FileDetails unreadable;
    unreadable.found = true;
    unreadable.unreadable = true;
    const FileDetails nothing = [] {
        FileDetails d;
        d.found = true;
        return d;
    }();
    struct {
        const char* pattern;
        FileDetails details;
        const char* reason;
    } const cases[] = {
        {"{taken}", song(), "no date taken"},     {"{camera}", song(), "no camera"},
        {"{make}", song(), "no camera maker"},    {"{width}", song(), "no width"},
        {"{height}", song(), "no height"},        {"{artist}", photo(), "no artist"},
        {"{album}", photo(), "no album"},         {"{title}", photo(), "no title"},
        {"{track:2}", photo(), "no track number"}, {"{disc}", photo(), "no disc number"},
        {"{year}", photo(), "no year"},           {"{genre}", photo(), "no genre"},
        {"{modified}", FileDetails(), "no date modified"},
        {"{taken|camera}", nothing, "no date taken"}, // the first choice's reason
        {"{name} {title}", unreadable, "details unreadable"},
        {"{taken|width}", unreadable, "details unreadable"},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_EQ(FillPattern(parsed(c.pattern), "a.jpg", c.details, 1, reason), std::nullopt) << c.pattern;
        EXPECT_EQ(reason, c.reason) << c.pattern;
        EXPECT_TRUE(LacksField(parsed(c.pattern), c.details)) << c.pattern;
    }
    // An unreadable file still has its name and its dates.
    std::string reason;
    // The date taken is missing, so the second choice applies. The modified time was left at its
    // default of 0, which gives 1970.
    EXPECT_EQ(FillPattern(parsed("{name} {taken|modified:%Y}"), "a.jpg", unreadable, 1, reason), "a 1970");
}

// Slashes and inner NUL bytes become hyphens, while spaces, tabs and NULs at the end are dropped,
// as with a camera name padded to a fixed length. Where NULs occur the length is passed
// explicitly, because a plain literal would end at the first one.
TEST(DetailPattern, TextsFromFilesAreFitForNames) {
    EXPECT_EQ(CleanDetailText("AC/DC"), "AC-DC");
    EXPECT_EQ(CleanDetailText(std::string_view("a\0b", 3)), "a-b");
    EXPECT_EQ(CleanDetailText(std::string_view("Canon EOS 5D   \0\0", 17)), "Canon EOS 5D");
    EXPECT_EQ(CleanDetailText(" \t//\t "), "--");
    EXPECT_EQ(CleanDetailText("   "), "");
}

// The result lists indexes into the input, smallest or oldest first. Files 0 and 3 share a date
// taken and files 0 and 2 share a size, so these pairs must keep their order. Files 0 and 1 tie on
// the modified time, while file 3 is one nanosecond later and so comes after both.
TEST(DetailPattern, OrdersKeepTheListOrderOnTies) {
    std::vector<FileDetails> files(4);
    files[0].taken = DetailTime{2024, 1, 2};
    files[0].size = 30;
    files[0].modifiedSeconds = 5;
    files[1].size = 10; // no date taken: last
    files[1].modifiedSeconds = 5;
    files[2].taken = DetailTime{2023, 12, 31, 23, 59, 59};
    files[2].size = 30;
    files[2].modifiedSeconds = 1;
    files[3].taken = DetailTime{2024, 1, 2};
    files[3].size = 20;
    files[3].modifiedSeconds = 5;
    files[3].modifiedNanoseconds = 1;
    using V = std::vector<std::size_t>;
    EXPECT_EQ(OrderByDetails(files, DetailOrder::FileList), (V{0, 1, 2, 3}));
    EXPECT_EQ(OrderByDetails(files, DetailOrder::DateTaken), (V{2, 0, 3, 1}));
    EXPECT_EQ(OrderByDetails(files, DetailOrder::DateModified), (V{2, 0, 1, 3}));
    EXPECT_EQ(OrderByDetails(files, DetailOrder::Size), (V{1, 3, 0, 2}));
}

TEST_F(DetailPatternFill, TheBatchNumbersTheFilesItNamesAndKeepsTheExtension) {
    testing::TempDir dir;
    const std::vector<CString> names = testing::TouchAll(dir, {"b.jpg", "a.jpg", "c.mp3", "d.jpg", "e.jpg", "f.jpg"});
    FileDetails second = photo();
    second.taken = DetailTime{2025, 1, 1};
    FileDetails empty;
    empty.found = true;
    std::vector<FileDetails> details = {photo(), second, song(), photo(), photo(), photo()};
    details[3].taken = DetailTime{2020, 2, 2};
    // From here two files lose their date so that the title has to serve. One title is unusual but
    // present; the other is empty, which counts as no title at all.
    details[4].taken.reset();
    details[4].title = "..";
    details[5].taken.reset();
    details[5].title = "";
    // c.mp3 falls back on its title; f.jpg has neither a date nor a title.
    const DetailPattern pattern = parsed("{taken:%Y|title} {n:2:10}");
    const FolderSnapshot folder = FolderSnapshot::ReadCurrentDirectory();
    BatchForecast forecast(folder, names);
    // The forecast runs the real naming function with a context of its own and records the outcome
    // for each row instead of touching the disk. Numbers start at 10 and go up by one per named
    // file, including c.mp3, which is named by its title.
    const ForeseenRows rows = forecast.Foresee([&](const BatchContext& context) { NameFromDetails(context, pattern, names, details); });
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.NewName(0), "2024 10.jpg");
    EXPECT_EQ(rows.NewName(1), "2025 11.jpg");
    EXPECT_EQ(rows.NewName(2), "Hells Bells 12.mp3");
    EXPECT_EQ(rows.NewName(3), "2020 13.jpg");
    EXPECT_EQ(rows.NewName(4), ".. 14.jpg");
    EXPECT_EQ(rows.Status(5), PreviewStatus::LeftAlone);
    EXPECT_EQ(rows.LeftAloneReason(5), "no date taken");

    // e.jpg's title ".." names no file: it fails as an invalid name rather than becoming "...jpg".
    const DetailPattern dots = parsed("{title}");
    const ForeseenRows invalid = forecast.Foresee([&](const BatchContext& context) { NameFromDetails(context, dots, names, details); });
    EXPECT_EQ(invalid.Status(4), PreviewStatus::Invalid);
    EXPECT_EQ(invalid.Status(5), PreviewStatus::LeftAlone);
    EXPECT_EQ(invalid.LeftAloneReason(5), "no title");

    // The real run starts from the original names, so it also proves that the forecasts above
    // renamed nothing. The file with no usable field keeps its name.
    NameFromDetails(testing::InCurrentFolder(), pattern, names, details);
    EXPECT_EQ(testing::Contents(dir), (testing::FolderContents{{".. 14.jpg", "e.jpg"},
                                                               {"2020 13.jpg", "d.jpg"},
                                                               {"2024 10.jpg", "b.jpg"},
                                                               {"2025 11.jpg", "a.jpg"},
                                                               {"Hells Bells 12.mp3", "c.mp3"},
                                                               {"f.jpg", "f.jpg"}}));
}

} // namespace
} // namespace corvane
