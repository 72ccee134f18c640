/*
 * Moves the process between drives and folders and checks two answers after each move: the real
 * directory, and the drive path shown for it. Every test first makes a DriveSandbox, because the
 * drive table and the current directory belong to the whole process and must be put back. Drive
 * numbers count from 1 for A:, so 3 is C: and 5 is E:. _chdir and _chdrive return 0 on success,
 * while SetCurrentDirectoryA and EnterSubdirectory return true.
 */
#include "platform/core/CurrentDirectory.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "tests/platform/core/DriveSandbox.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using corvane::testing::DriveSandbox;

// Asks the system and not the layer under test, so a wrong idea of the current folder inside the
// layer shows up as a difference.
std::string here() {
    return fs::current_path().string();
}
std::string view() {
    return GetCurrentDirectoryView().str();
}

TEST(CurrentDirectory, ChoosingADriveEntersItsRoot) {
    DriveSandbox drives;
    ASSERT_EQ(_chdrive(5), 0);
    EXPECT_EQ(here(), drives.Other().string());
    EXPECT_EQ(_getdrive(), 5);
    EXPECT_EQ(view(), "E:\\");
    ASSERT_EQ(_chdrive(3), 0);
    EXPECT_EQ(here(), drives.Home().string());
    EXPECT_EQ(_getdrive(), 3);
    EXPECT_EQ(view(), "C:\\");
}

TEST(CurrentDirectory, DrivesOutsideTheTableFailAndNothingMoves) {
    DriveSandbox drives;
    // Starting from a known folder lets each row prove that the failed call moved nothing.
    ASSERT_EQ(_chdrive(3), 0);
    struct Row {
        const char* name;
        int drive;
    } const rows[] = {{"A: is never ready", 1}, {"B: never exists", 2}, {"F: is not in the table", 6},
                      {"no drive 0", 0},        {"no drive 27", 27},    {"no negative drive", -1}};
    for (const Row& row : rows) {
        EXPECT_NE(_chdrive(row.drive), 0) << row.name;
        EXPECT_EQ(here(), drives.Home().string()) << row.name;
    }
    // The last path has a valid drive and a missing folder; the others fail at the drive itself,
    // with or without a backslash after the colon.
    for (const char* path : {"A:\\", "B:\\", "F:\\", "a:", "1:\\", "C:\\missing"}) {
        EXPECT_NE(_chdir(path), 0) << path;
        EXPECT_FALSE(SetCurrentDirectoryA(path)) << path;
        EXPECT_EQ(here(), drives.Home().string()) << path;
    }
}

TEST(CurrentDirectory, ADriveWhoseRootIsGoneFails) {
    DriveSandbox drives;
    // The table still lists E: after this, so the failure has to come from entering the folder,
    // not from looking up the letter.
    fs::remove_all(drives.Other());
    EXPECT_NE(_chdrive(5), 0);
    EXPECT_NE(_chdir("E:\\"), 0);
}

TEST(CurrentDirectory, DriveViewPathsLeadToTheirFoldersAndBack) {
    DriveSandbox drives;
    fs::create_directories(drives.Home() / "Music" / "Jazz");
    fs::create_directories(drives.D() / "photos");
    struct Row {
        const char* path;
        fs::path real;
        // What is shown can differ from what was asked for: "C:\mnt\d\photos" lies below the root
        // of D:, so it comes back as "D:\photos", and "C:\Music\Jazz\..\." comes back as
        // "C:\Music".
        const char* shown;
    } const rows[] = {
        {"C:\\", drives.Home(), "C:\\"},
        {"c:\\", drives.Home(), "C:\\"},
        {"C:\\Music", drives.Home() / "Music", "C:\\Music"},
        {"C:\\Music\\", drives.Home() / "Music", "C:\\Music"},
        {"C:\\Music\\Jazz", drives.Home() / "Music" / "Jazz", "C:\\Music\\Jazz"},
        {"C:\\Music\\Jazz\\..\\.", drives.Home() / "Music", "C:\\Music"},
        {"d:\\", drives.D(), "D:\\"},
        {"D:\\photos", drives.D() / "photos", "D:\\photos"},
        {"C:\\mnt\\d\\photos", drives.D() / "photos", "D:\\photos"},
    };
    for (const Row& row : rows) {
        // Leaving for E: before each row matters because neighbouring rows share a folder: the
        // second row would pass without moving if the first had left the process at the root of
        // C:.
        ASSERT_EQ(_chdir("E:\\"), 0);
        EXPECT_TRUE(SetCurrentDirectoryA(row.path)) << row.path;
        EXPECT_EQ(here(), row.real.string()) << row.path;
        EXPECT_EQ(view(), row.shown) << row.path;
    }
}

TEST(CurrentDirectory, RelativeNamesAndGoingUpStopAtTheDriveRoot) {
    DriveSandbox drives;
    fs::create_directories(drives.Home() / "Music" / "Jazz");
    fs::create_directories(drives.D() / "x");
    ASSERT_EQ(_chdrive(3), 0);
    // The home folder has a real parent, the sandbox's temporary folder, so a plain chdir("..")
    // would succeed here and leave the drive.
    EXPECT_FALSE(SetCurrentDirectoryA(".."));
    EXPECT_EQ(here(), drives.Home().string());
    EXPECT_TRUE(SetCurrentDirectoryA("Music"));
    EXPECT_TRUE(SetCurrentDirectoryA("Jazz"));
    EXPECT_EQ(view(), "C:\\Music\\Jazz");
    EXPECT_TRUE(SetCurrentDirectoryA(".."));
    EXPECT_TRUE(SetCurrentDirectoryA(".."));
    EXPECT_EQ(view(), "C:\\");
    // A relative name is one entry; it is never split at a backslash.
    EXPECT_FALSE(SetCurrentDirectoryA("Music\\Jazz"));
    // Both failures above and here leave the process at the root of C:, which the check after "."
    // confirms.
    EXPECT_FALSE(SetCurrentDirectoryA("Missing"));
    EXPECT_TRUE(SetCurrentDirectoryA("."));
    EXPECT_EQ(here(), drives.Home().string());

    // D: lies inside C:'s folder, yet ".." at its root fails as at any other root.
    ASSERT_EQ(_chdir("D:\\x"), 0);
    EXPECT_TRUE(SetCurrentDirectoryA(".."));
    EXPECT_EQ(view(), "D:\\");
    EXPECT_FALSE(SetCurrentDirectoryA(".."));
    EXPECT_EQ(here(), drives.D().string());
}

TEST(CurrentDirectory, EachDriveGoesBackToTheFolderLastLeftThere) {
    DriveSandbox drives;
    fs::create_directories(drives.Home() / "Music");
    // The bare letter and the letter with a backslash differ: "C:" returns to the folder last left
    // on that drive, here C:\Music, while "C:\" means the root.
    ASSERT_EQ(_chdir("C:\\Music"), 0);
    ASSERT_EQ(_chdrive(5), 0);
    EXPECT_EQ(view(), "E:\\");
    ASSERT_EQ(_chdrive(3), 0);
    EXPECT_EQ(view(), "C:\\Music");
    ASSERT_EQ(_chdir("E:"), 0);
    EXPECT_EQ(view(), "E:\\");
    ASSERT_EQ(_chdir("C:"), 0);
    EXPECT_EQ(view(), "C:\\Music");
    // A folder that is gone sends the drive back to its root.
    ASSERT_EQ(_chdrive(5), 0);
    // Done while E: is current, so C: still remembers a folder that no longer exists when it is
    // chosen next.
    fs::remove(drives.Home() / "Music");
    ASSERT_EQ(_chdrive(3), 0);
    EXPECT_EQ(view(), "C:\\");
}

TEST(CurrentDirectory, GetCurrentDirectoryReportsTheSizeItNeeds) {
    DriveSandbox drives;
    fs::create_directories(drives.Home() / "Music");
    ASSERT_EQ(_chdir("C:\\Music"), 0);
    const std::string expected = "C:\\Music"; // 8 bytes and the NUL
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    // Eight bytes would hold the text but not its NUL, so the call returns the 9 it needs and
    // leaves the buffer alone. With room for 9 it returns 8, the length without the NUL.
    EXPECT_EQ(GetCurrentDirectoryA(8, buffer), 9u);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(GetCurrentDirectoryA(0, nullptr), 9u);
    EXPECT_EQ(GetCurrentDirectoryA(9, buffer), 8u);
    EXPECT_EQ(std::string(buffer), expected);
    EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), 8u);
    EXPECT_EQ(std::string(buffer), expected);
}

TEST(CurrentDirectory, LongPathsHaveNoLengthLimitInTheView) {
    DriveSandbox drives;
    fs::path deep = drives.Home();
    std::string expected = "C:";
    // Twelve names of 40 bytes, each with a backslash, after "C:" give 2 + 12 * 41 = 494 bytes, so
    // the 255-byte buffer below is too small and the call must answer 495.
    for (int i = 0; i < 12; ++i) {
        const std::string name(40, static_cast<char>('a' + i));
        deep /= name;
        expected += "\\" + name;
    }
    fs::create_directories(deep);
    ASSERT_TRUE(SetCurrentDirectoryA(CString(expected)));
    EXPECT_EQ(view(), expected);
    char buffer[255];
    EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), expected.size() + 1);
    ASSERT_EQ(_chdrive(5), 0);
    // The whole path is entered in one call from another drive, not name by name.
    EXPECT_TRUE(SetCurrentDirectoryA(CString(expected)));
    EXPECT_EQ(here(), deep.string());
}

// Names may hold blanks, backslashes and bytes that are not UTF-8; every such folder can be entered, left
// and found again by the path this layer showed for it.
TEST(CurrentDirectory, FoldersWithAnyBytesAreEnteredLeftAndFoundAgain) {
    DriveSandbox drives;
    const char* names[] = {"My Music", "back\\slash", "\xe9t\xe9", "ends in\\", "\\starts", "two\\\\in a row"};
    for (const char* name : names) {
        // A backslash is an ordinary byte in a Linux file name, so "\starts" is joined below the
        // home folder and does not replace it as an absolute path would.
        fs::create_directories(drives.Home() / name / "inner");
    }
    for (const char* name : names) {
        ASSERT_EQ(_chdir("C:\\"), 0);
        ASSERT_TRUE(SetCurrentDirectoryA(name)) << name;
        EXPECT_EQ(here(), (drives.Home() / name).string()) << name;
        // Kept for the return from E: below. For "ends in\" the shown path looks like a folder
        // "ends in" with a trailing backslash, yet it must lead to the folder whose name holds
        // that backslash.
        const CString shown = GetCurrentDirectoryView();
        EXPECT_EQ(shown.str(), std::string("C:\\") + name);
        ASSERT_TRUE(SetCurrentDirectoryA("inner")) << name;
        ASSERT_TRUE(SetCurrentDirectoryA("..")) << name;
        EXPECT_EQ(here(), (drives.Home() / name).string()) << name;
        ASSERT_TRUE(SetCurrentDirectoryA("..")) << name;
        EXPECT_EQ(here(), drives.Home().string()) << name;
        ASSERT_EQ(_chdrive(5), 0);
        EXPECT_TRUE(SetCurrentDirectoryA(shown)) << name;
        EXPECT_EQ(here(), (drives.Home() / name).string()) << name;
    }
}

TEST(CurrentDirectory, ASubdirectoryIsEnteredAsTheFolderItIsWhateverItsName) {
    DriveSandbox drives;
    // Apart from the last, these names read as drives or paths; taken that way, "E:" would change
    // the drive and "..\x" would climb out of the folder.
    const char* names[] = {"E:", "C:\\", "e:", "D:\\Music", "..\\x", "plain"};
    for (const char* name : names) {
        fs::create_directories(drives.Home() / name);
    }
    for (const char* name : names) {
        ASSERT_EQ(_chdir("C:\\"), 0);
        ASSERT_TRUE(EnterSubdirectory(name)) << name;
        EXPECT_EQ(here(), (drives.Home() / name).string()) << name;
        EXPECT_EQ(_getdrive(), 3) << name;
    }
    ASSERT_EQ(_chdir("C:\\"), 0);
    // Unlike SetCurrentDirectoryA, which accepts ".", this call refuses both dot names, and a name
    // with a slash is not a single entry.
    for (const char* name : {"missing", "", ".", "..", "E:/x"}) {
        EXPECT_FALSE(EnterSubdirectory(name)) << name;
        EXPECT_EQ(here(), drives.Home().string()) << name;
    }
}

// "x\y" reads the same for a folder of that name and for y inside x. The bare name is the one entry; a
// path the layer showed leads back to the folder it was shown for; any other such path fails rather than
// guess.
TEST(CurrentDirectory, APathThatCouldNameTwoFoldersNeverEntersTheWrongOne) {
    DriveSandbox drives;
    const fs::path single = drives.Home() / "x\\y";
    const fs::path nested = drives.Home() / "x" / "y";
    fs::create_directories(single);
    fs::create_directories(nested);

    ASSERT_EQ(_chdrive(3), 0);
    ASSERT_TRUE(SetCurrentDirectoryA("x\\y"));
    EXPECT_EQ(here(), single.string());
    char remembered[255];
    ASSERT_GT(GetCurrentDirectoryA(sizeof remembered, remembered), 0u);

    // The drive sweep of a refresh, then back to where it was.
    for (int drive = 2; drive <= 26; ++drive) {
        // The result is ignored because 21 of these 25 numbers have no drive in the sandbox; C:,
        // D:, E: and Z: are really entered.
        _chdrive(drive);
    }
    ASSERT_TRUE(SetCurrentDirectoryA(remembered));
    EXPECT_EQ(here(), single.string());

    // Going through x first and then y reaches the nested folder without the ambiguous text, and
    // showing it makes that same text stand for the nested folder from now on.
    ASSERT_EQ(_chdir("C:\\x"), 0);
    ASSERT_TRUE(SetCurrentDirectoryA("y"));
    EXPECT_EQ(here(), nested.string());
    const CString shownNested = GetCurrentDirectoryView();
    EXPECT_EQ(shownNested, CString(remembered));
    ASSERT_EQ(_chdrive(5), 0);
    ASSERT_TRUE(SetCurrentDirectoryA(shownNested));
    EXPECT_EQ(here(), nested.string());

    // A shown path whose folder is gone leads nowhere, not to the other folder that reads the same.
    ASSERT_EQ(_chdir("C:\\"), 0);
    ASSERT_TRUE(SetCurrentDirectoryA("x\\y"));
    EXPECT_EQ(here(), single.string());
    char singleView[255];
    ASSERT_GT(GetCurrentDirectoryA(sizeof singleView, singleView), 0u);
    // The process leaves the folder before it is moved away. The nested folder still exists and
    // reads the same, so entering it by the old text would be the mistake to catch.
    ASSERT_EQ(_chdir("C:\\"), 0);
    fs::rename(single, drives.Other() / "moved");
    EXPECT_FALSE(SetCurrentDirectoryA(singleView));
    EXPECT_FALSE(SetCurrentDirectoryA("x\\y"));
    EXPECT_EQ(here(), drives.Home().string());
    fs::rename(drives.Other() / "moved", single);

    // A new table forgets what was shown: now the path is only ambiguous.
    SetDriveTableForTesting({{'C', drives.Home().string()}, {'E', drives.Other().string()}});
    ASSERT_EQ(_chdrive(5), 0);
    // Both folders exist and neither has been shown under the new table, so the full path must
    // fail. The bare name still works below, since it is looked up as one entry of the current
    // folder.
    EXPECT_FALSE(SetCurrentDirectoryA("C:\\x\\y"));
    EXPECT_EQ(here(), drives.Other().string());
    ASSERT_EQ(_chdrive(3), 0);
    EXPECT_TRUE(SetCurrentDirectoryA("x\\y"));
    EXPECT_EQ(here(), single.string());
}

} // namespace
} // namespace corvane
