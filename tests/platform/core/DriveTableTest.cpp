/*
 * Checks how drive letters are given out and how real paths are shown through them.
 * BuildDriveTable gets mount text and a home folder directly, so its results are exact, while the
 * machine's own table is held to rules that fit any machine. The path tests install a fixed table,
 * which must be taken away again because it is shared by the whole process.
 */
#include "platform/core/DriveTable.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/platform/core/DriveSandbox.h"

namespace corvane {

// Lets GoogleTest print a drive readably when tables differ. It looks PrintTo up in the namespace
// of the printed type, so this has to stay outside the unnamed namespace.
void PrintTo(const DriveRoot& drive, std::ostream* out);
void PrintTo(const DriveRoot& drive, std::ostream* out) {
    *out << drive.letter << ": " << drive.realPath;
}

namespace {

namespace fs = std::filesystem;
using corvane::testing::DriveSandbox;

TEST(DriveTable, LettersTheHomeFolderAndTheVolumesInMountOrder) {
    // The fifth field is the mount point, with \040 for a blank and \134 for a backslash. /mnt
    // itself gets a letter but /media does not, "/mediathek" shares only a prefix, the volume
    // inside the home folder gets none, and a mount point listed twice gets one letter.
    const char* mountInfo = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                            "30 22 8:17 / /media/ann/USB\\040STICK rw,nosuid shared:5 - vfat /dev/sdb1 rw\n"
                            "31 22 0:40 / /proc rw - proc proc rw\n"
                            "32 22 8:33 / /mnt rw - ext4 /dev/sdc1 rw\n"
                            "33 22 8:49 / /run/media/ann/Card rw - exfat /dev/sdd1 rw\n"
                            "34 22 8:50 / /mnt/back\\134slash rw - ext4 /dev/sde1 rw\n"
                            "35 22 8:51 / /home/ann/media rw - ext4 /dev/sdf1 rw\n"
                            "36 22 8:52 / /media rw - tmpfs tmpfs rw\n"
                            "37 22 8:53 / /mediathek/x rw - ext4 /dev/sdg1 rw\n"
                            "38 30 8:17 / /media/ann/USB\\040STICK rw - vfat /dev/sdb1 rw\n"
                            "39 22 0:41 / /tmp/corvane-fuse rw - fuse.cifs cifs rw";
    const std::vector<DriveRoot> expected{
        {'C', "/home/ann"},           {'D', "/media/ann/USB STICK"}, {'E', "/mnt"},
        {'F', "/run/media/ann/Card"}, {'G', "/mnt/back\\slash"},     {'Z', "/"},
    };
    // The home folder is passed with a trailing slash and must come out without it.
    EXPECT_EQ(BuildDriveTable(mountInfo, "/home/ann/"), expected);
}

TEST(DriveTable, HasNoHomeDriveWithoutAHomeFolderAndStopsAtY) {
    std::string mountInfo;
    // D to Y are 22 letters, so v0 to v21 get one and the last eight volumes get none. With Z: and
    // no C: the table has 23 entries.
    for (int i = 0; i < 30; ++i) {
        mountInfo += "1 1 1:1 / /mnt/v" + std::to_string(i) + " rw - ext4 x rw\n";
    }
    const std::vector<DriveRoot> table = BuildDriveTable(mountInfo, "");
    ASSERT_EQ(table.size(), 23u);
    EXPECT_EQ(table.front(), (DriveRoot{'D', "/mnt/v0"}));
    EXPECT_EQ(table[21], (DriveRoot{'Y', "/mnt/v21"}));
    EXPECT_EQ(table.back(), (DriveRoot{'Z', "/"}));
}

TEST(DriveTable, SystemTableEndsWithTheRootAndLettersOnlyVolumes) {
    const std::vector<DriveRoot> table = ReadSystemDriveTable();
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table.back(), (DriveRoot{'Z', "/"}));
    for (const DriveRoot& drive : table) {
        if (drive.letter >= 'D' && drive.letter <= 'Y') {
            const std::string& path = drive.realPath;
            EXPECT_TRUE(path == "/mnt" || path.starts_with("/mnt/") || path.starts_with("/media/") ||
                        path.starts_with("/run/media/"))
                << drive.letter << ": " << drive.realPath;
        }
    }
}

TEST(DriveTable, ShowsRealPathsThroughTheDriveWithTheLongestRoot) {
    DriveSandbox drives;
    struct Row {
        const char* name;
        std::string realPath;
        std::string view;
    } const rows[] = {
        {"home root", drives.Home().string(), "C:\\"},
        {"home subfolder", (drives.Home() / "Music").string(), "C:\\Music"},
        {"folder on the way to D:", (drives.Home() / "mnt").string(), "C:\\mnt"},
        {"D: inside C: wins", drives.D().string(), "D:\\"},
        {"below D:", (drives.D() / "x" / "y").string(), "D:\\x\\y"},
        {"a root is matched by whole names", drives.Home().string() + "work", drives.RootInZ() + "\\homework"},
        {"Z: holds everything else", drives.Other().parent_path().string(), drives.RootInZ()},
        {"the root itself", "/", "Z:\\"},
        {"bytes kept", (drives.Other() / "\xe9t\xe9 \\ x").string(), "E:\\\xe9t\xe9 \\ x"},
    };
    // The row "a root is matched by whole names" appends "work" to the home path: "homework"
    // begins with the text of C:'s root but is a sibling folder, so it belongs to Z:.
    for (const Row& row : rows) {
        EXPECT_EQ(DriveViewOfRealPath(row.realPath).str(), row.view) << row.name;
    }
    EXPECT_EQ(DriveOfLetter('d')->realPath, drives.D().string());
    EXPECT_EQ(DriveOfLetter('A'), nullptr);
    EXPECT_EQ(DriveOfLetter('B'), nullptr);
}

TEST(DriveTable, TestTableDropsAAndBAndDuplicates) {
    testing::TempDir dir(false);
    // Lower-case letters are accepted and a trailing slash is dropped. The second C is ignored in
    // favour of the first, and '[' is the byte right after 'Z', just outside the range.
    SetDriveTableForTesting(
        {{'A', "/"}, {'b', "/"}, {'c', dir.Path().string() + "/"}, {'C', "/"}, {'z', "/"}, {'[', "/"}});
    const std::vector<DriveRoot> expected{{'C', dir.Path().string()}, {'Z', "/"}};
    EXPECT_EQ(DriveTable(), expected);
    // No DriveSandbox is used here, so the test itself must bring the system's table back.
    UseSystemDriveTable();
}

} // namespace
} // namespace corvane
