// Name from Details on folders of photos. 10,000 photos renamed by the date they were taken, through the main
// window from the button to the renamed list, against exiftool renaming an identical folder the same way in
// the same run; then the details of 100,000 photos read, and one preview update after that.
// Usage: bench_name_from_details [photos for the exiftool race] [photos for the read]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CMainDlg.h"
#include "bench/BenchFolder.h"
#include "dialogs/CNameFromDetailsDlg.h"
#include "engine/DetailsReader.h"
#include "engine/NameList.h"
#include "platform/core/DriveTable.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/testing/DialogDriver.h"
#include "res/Templates.h"

using namespace corvane;

namespace {

// Exactly 19 characters, the length fillWithPhotos overwrites. It also serves as the marker by
// which that function finds the date inside the sample's bytes.
constexpr const char* kStamp = "2024:07:14 10:23:45";

// A small photo as a camera leaves it, made once by the system's tools; its date is then written into copies.
std::string samplePhoto(const std::string& folder) {
    const std::string path = folder + "/sample.jpg";
    // The && runs exiv2 only once convert has made the picture. Exif keeps Ascii values as plain
    // text, which is what lets the date be found later by a simple byte search.
    const std::string command = "convert -size 64x48 xc:gray '" + path + "' && exiv2 -q -M'set Exif.Photo.DateTimeOriginal Ascii " +
                                kStamp + "' -M'set Exif.Image.Make Ascii Maker' -M'set Exif.Image.Model Ascii Model' '" +
                                path + "'";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "cannot make the sample photo\n");
        std::exit(1);
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

// count photos named IMG_0000.JPG on, each taken a minute and a second after the one before.
void fillWithPhotos(const std::string& folder, const std::string& sample, std::size_t count) {
    // The offset is looked up once and stays valid for every copy, because each new date is as
    // long as the old one. A sample without the stamp would give npos, and the replace below would
    // throw.
    const std::size_t at = sample.find(kStamp);
    std::string bytes = sample;
    for (std::size_t i = 0; i < count; ++i) {
        std::tm taken{};
        taken.tm_year = 2024 - 1900;
        taken.tm_mday = 1;
        // The seconds run far past 59 on purpose: timegm carries them into minutes, hours and
        // days, and gmtime_r splits the result again. Photo 60 gets 3660 seconds, so 2024:01:01
        // 01:01:00. Working in UTC avoids daylight saving jumps, so no two photos share a date.
        taken.tm_sec = static_cast<int>(i * 61);
        const std::time_t seconds = timegm(&taken);
        gmtime_r(&seconds, &taken);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y:%m:%d %H:%M:%S", &taken);
        // Overwriting 19 characters with 19 keeps the file's length and every offset stored in its
        // Exif data valid.
        bytes.replace(at, 19, stamp);
        char name[32];
        std::snprintf(name, sizeof name, "IMG_%05zu.JPG", i);
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    }
}

double exiftoolSeconds(const std::string& folder) {
    // The date format goes through strftime-style expansion first, so %%-c and %%e reach exiftool
    // as %-c and %e: a copy number added only when the name is taken, and the original extension.
    // A failed run is reported on stderr but its time is still returned.
    const std::string command = "exiftool -q -q '-FileName<DateTimeOriginal' -d '%Y-%m-%d %H.%M.%S%%-c.%%e' '" +
                                folder + "' > /dev/null";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "exiftool failed\n");
    }
    return bench::SecondsSince(start);
}

std::size_t countNamed(const std::string& folder, const std::string& prefix) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test that doesn't scan the rest of the name.
        count += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return count;
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t raced = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000;
    const std::size_t read = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 100000;
    static CWinApp app("corvane");
    testing::DialogDriver driver;
    bench::BenchFolder scratch;
    const std::string sample = samplePhoto(scratch.Path());

    // The race: the same photos twice, one folder for each.
    bench::BenchFolder ours;
    bench::BenchFolder theirs;
    fillWithPhotos(ours.Path(), sample, raced);
    fillWithPhotos(theirs.Path(), sample, raced);
    const double exiftool = exiftoolSeconds(theirs.Path());

    // Drive C stands for the folder of photos while the window is open, so its file list shows
    // them. The system's table is put back once the dialog is gone.
    SetDriveTableForTesting({{'C', ours.Path()}});
    double corvane = 0;
    int listed = 0;
    {
        CMainDlg dlg;
        app.m_pMainWnd = &dlg;
        driver.OnModal(res::IDD_MAIN, [&](testing::DialogHandle& window) {
            window.Click(IDC_SELECT_ALL);
            // The answer to the inner dialog has to be registered before the button is clicked,
            // because the click returns only after that dialog has closed. The time therefore
            // covers opening it, typing the pattern, the renames and the refilled list, but not
            // the Select All before it.
            driver.OnModal(res::IDD_NAME_FROM_DETAILS, [](testing::DialogHandle& d) {
                d.ClearText(CNameFromDetailsDlg::IDC_PATTERN);
                d.Type(CNameFromDetailsDlg::IDC_PATTERN, "{taken}");
                d.PressEnter();
            });
            const auto start = std::chrono::steady_clock::now();
            window.Click(IDC_NAME_FROM_DETAILS);
            corvane = bench::SecondsSince(start);
            listed = window.ListCount(IDC_FILE_LIST);
            window.PressEscape();
        });
        dlg.DoModal();
        app.m_pMainWnd = nullptr;
    }
    UseSystemDriveTable();
    std::printf("%zu photos renamed by the date taken: Corvane %.3f s from the button to the renamed list, exiftool "
                "%.3f s: ratio %.3f (goal <= 0.2)\n",
                raced, corvane, exiftool, corvane / exiftool);
    // Counted on disk in both folders, as a check that the two timings cover the same work:
    // untouched files still begin with IMG_ and are left out.
    std::printf("  renamed: Corvane %zu of %zu (%d listed), exiftool %zu\n", countNamed(ours.Path(), "2024-"), raced,
                listed, countNamed(theirs.Path(), "2024-"));

    // The read of many photos, and a keystroke after it.
    bench::BenchFolder many;
    fillWithPhotos(many.Path(), sample, read);
    // The selection holds bare file names without a folder, so the working folder is what leads
    // the reader to the photos.
    std::filesystem::current_path(many.Path());
    NameList selection;
    for (const auto& entry : std::filesystem::directory_iterator(many.Path())) {
        selection.push_back(entry.path().filename().string());
    }
    double reading = 1e9;
    for (int round = 0; round < 2; ++round) {
        // A new cache for each round, so the second round can't be answered from what the first
        // one read.
        DetailsCache cache;
        DetailsProgress progress;
        const auto start = std::chrono::steady_clock::now();
        ReadDetailsOfFiles(selection, cache, progress);
        reading = std::min(reading, bench::SecondsSince(start));
    }
    double opening = 0;
    double update = 1e9;
    {
        CNameFromDetailsDlg dlg;
        dlg.SetSelectedFiles(&selection);
        // Declared ahead of the handler that captures it by reference, and set just before
        // DoModal, so opening runs from that call to the first preview summary.
        std::chrono::steady_clock::time_point start;
        driver.OnModal(dlg.GetTemplateId(), [&](testing::DialogHandle& w) {
            w.PreviewSummary();
            opening = bench::SecondsSince(start);
            w.ClearText(CNameFromDetailsDlg::IDC_PATTERN);
            w.Type(CNameFromDetailsDlg::IDC_PATTERN, "{taken:%Y-%m-%d %H.%M.%S} {camera}");
            // Asking for the summary here settles the new pattern's preview before any key is
            // timed; otherwise the first key would carry that cost too.
            w.PreviewSummary();
            // Each key adds to the end of the pattern, so every one of the five updates works on a
            // pattern not seen before. The fastest is kept.
            for (const char* key : {" ", "x", "y", "z", "w"}) {
                const auto typed = std::chrono::steady_clock::now();
                w.Type(CNameFromDetailsDlg::IDC_PATTERN, key);
                w.PreviewSummary();
                update = std::min(update, bench::SecondsSince(typed));
            }
            w.PressEscape();
        });
        start = std::chrono::steady_clock::now();
        dlg.DoModal();
    }
    // Leaves the photo folder before the object that owns it is destroyed at the end of main.
    std::filesystem::current_path("/");
    // The time per photo is in microseconds: 2 seconds for 100,000 photos would print as 20.0 us
    // each.
    std::printf("%zu photos: details read in %.3f s (%.1f us each); the dialog open with its first preview %.3f s; "
                "a keystroke's preview update %.1f ms (goal <= 50 ms)\n",
                read, reading, reading * 1e6 / static_cast<double>(read), opening, update * 1e3);
    return 0;
}
