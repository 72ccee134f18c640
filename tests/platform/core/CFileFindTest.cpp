/*
 * Runs CFileFind's search loop over folders with known contents and compares the names, kinds and
 * paths it reports. makeEntries fills a folder, enumerate collects what a mask finds into a map,
 * and expectedEntries builds the map that should come out for a given path prefix. The masks are
 * relative, so each test first sets the current drive or folder. The last test repeats the
 * comparison on a FUSE mount and is skipped where that cannot be mounted.
 */
#include "platform/core/CFileFind.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

#include "platform/core/CurrentDirectory.h"
#include "tests/platform/core/CaseInsensitiveMount.h"
#include "tests/platform/core/DriveSandbox.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using corvane::testing::CaseInsensitiveMount;
using corvane::testing::DriveSandbox;
using corvane::testing::InDirectory;

// One reported entry. The defaulted comparison covers all three fields, and the stream operator
// below lets a failed EXPECT_EQ print them in words.
struct Seen {
    bool directory;
    bool dots;
    std::string path;
    friend bool operator==(const Seen&, const Seen&) = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << (seen.directory ? "directory" : "file") << (seen.dots ? ", dots, " : ", ") << seen.path;
}

// The loop the browser runs: FindNextFile until it reports the last entry, which is handled too.
std::map<std::string, Seen> enumerate(const CString& mask) {
    // The map sorts by name, so the order in which the directory gives its entries does not matter
    // to the tests.
    std::map<std::string, Seen> seen;
    CFileFind find;
    bool more = find.FindFile(mask);
    while (more) {
        // The entry is read after this call even when it returned false. With a single match
        // FindFile gives true, FindNextFile gives false, and the entry is still recorded before
        // the loop ends.
        more = find.FindNextFile();
        // emplace leaves an existing name alone and says so in second; without that check the map
        // would hide an entry reported twice.
        const bool fresh =
            seen.emplace(find.GetFileName().str(), Seen{find.IsDirectory(), find.IsDots(), find.GetFilePath().str()})
                .second;
        EXPECT_TRUE(fresh) << find.GetFileName().str() << " came twice";
    }
    return seen;
}

void makeEntries(const fs::path& dir) {
    std::ofstream(dir / "a.txt") << "a";
    std::ofstream(dir / "README") << "r";
    std::ofstream(dir / ".hidden") << "h";
    fs::create_directory(dir / "sub");
    fs::create_directory(dir / ".git");
    // Link targets are relative to the folder the link is in, so the same calls work in any
    // folder.
    fs::create_directory_symlink("sub", dir / "to sub");
    fs::create_symlink("a.txt", dir / "to file");
    fs::create_symlink("nowhere", dir / "broken");
    // A failed ASSERT leaves only this function, not the test that called it.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
}

// Links count as what they lead to: "to sub" is a directory, "to file" is not, and neither is the
// broken link or the pipe. Only "." and ".." are dots; .git and .hidden are ordinary entries
// despite their first character.
std::map<std::string, Seen> expectedEntries(const std::string& folderView) {
    const auto at = [&](const char* name) { return folderView + name; };
    return {
        {".", {true, true, at(".")}},
        {"..", {true, true, at("..")}},
        {"a.txt", {false, false, at("a.txt")}},
        {"README", {false, false, at("README")}},
        {".hidden", {false, false, at(".hidden")}},
        {"sub", {true, false, at("sub")}},
        {".git", {true, false, at(".git")}},
        {"to sub", {true, false, at("to sub")}},
        {"to file", {false, false, at("to file")}},
        {"broken", {false, false, at("broken")}},
        {"pipe", {false, false, at("pipe")}},
    };
}

TEST(CFileFind, TellsDirectoriesFromFilesAndGivesDriveViewPaths) {
    DriveSandbox drives;
    makeEntries(drives.Other());
    // Needs the sub folder that the call before it made.
    makeEntries(drives.Other() / "sub");
    // Drive numbers start at 1 for A, so 5 is E, the drive in the expected paths.
    ASSERT_EQ(_chdrive(5), 0);
    EXPECT_EQ(enumerate("*.*"), expectedEntries("E:\\"));
    ASSERT_TRUE(SetCurrentDirectoryA("sub"));
    EXPECT_EQ(enumerate("*.*"), expectedEntries("E:\\sub\\"));
    EXPECT_EQ(enumerate("*"), expectedEntries("E:\\sub\\"));
}

TEST(CFileFind, ListsOnlyWhatMatchesTheMask) {
    DriveSandbox drives;
    makeEntries(drives.Other());
    ASSERT_EQ(_chdrive(5), 0);
    struct Row {
        const char* mask;
        std::vector<std::string> names;
    } const rows[] = {
        {"*.txt", {"a.txt"}}, {"to *", {"to file", "to sub"}}, {"?", {"."}}, {"*.TXT", {}}, {"sub/*", {}}, {"", {}},
    };
    for (const Row& row : rows) {
        std::vector<std::string> names;
        for (const auto& [name, seen] : enumerate(row.mask)) {
            names.push_back(name);
        }
        EXPECT_EQ(names, row.names) << row.mask;
        // A fresh search shows that FindFile itself already reports whether there is a match.
        CFileFind find;
        EXPECT_EQ(find.FindFile(row.mask), !row.names.empty()) << row.mask;
    }
}

TEST(CFileFind, FindNextFileIsFalseOnTheLastEntry) {
    DriveSandbox drives;
    std::ofstream(drives.Home() / "only.txt") << "x";
    ASSERT_EQ(_chdrive(3), 0);
    CFileFind find;
    ASSERT_TRUE(find.FindFile("*.txt"));
    EXPECT_FALSE(find.FindNextFile());
    EXPECT_EQ(find.GetFileName(), "only.txt");
    EXPECT_EQ(find.GetFilePath(), "C:\\only.txt");
    EXPECT_FALSE(find.IsDirectory());
    // Asking again past the end stays false.
    EXPECT_FALSE(find.FindNextFile());
    find.Close();
    EXPECT_FALSE(find.FindFile("*.doc"));
}

// Where the file system gives no entry types, the types are asked for one by one.
TEST(CFileFind, AsksForTheTypeWhereTheDirectoryDoesNotTellIt) {
    CaseInsensitiveMount mount({"--unknown-entry-types"});
    if (!mount.Mounted()) {
        GTEST_SKIP() << mount.Reason();
    }
    makeEntries(mount.Path());
    // Declared after the mount and so destroyed before it: the process leaves the folder first, as
    // a current directory inside would keep the volume busy.
    InDirectory in(mount.Path());
    std::map<std::string, Seen> seen = enumerate("*.*");
    std::map<std::string, Seen> expected = expectedEntries("");
    // The paths depend on where the temporary mount lies, so they are blanked on both sides and
    // only names and kinds are compared.
    for (auto* entries : {&seen, &expected}) {
        for (auto& [name, entry] : *entries) {
            entry.path.clear();
        }
    }
    EXPECT_EQ(seen, expected);
}

} // namespace
} // namespace corvane
