/*
 * Checks how a start argument is sorted into something to open, at two levels. The first test
 * gives plain text to ReadStartAddress and needs nothing on disk. The second builds a small tree
 * in a temporary folder and sends every argument through one StartPathReader, which has to look at
 * what exists there. Both walk a table, and SCOPED_TRACE puts the current argument into each
 * failure; the checks are non-fatal, so a failing row does not stop the later ones.
 */
#include "platform/core/StartPaths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using Kind = StartAddress::Kind;

TEST(StartAddress, FileAddressesGiveTheirPathsBytesAndOthersAreNoLocalFiles) {
    struct Case {
        const char* text;
        Kind kind;
        // Raw bytes, not necessarily UTF-8: %E9%FF must come out as the two bytes E9 FF. Empty for
        // every kind but LocalFile.
        std::string path;
    };
    // An escape is malformed when cut short (%2), not hexadecimal (%g0) or a zero byte (%00),
    // which no POSIX path can hold.
    const Case cases[] = {
        {"/home/ann/a.jpg", Kind::NotAnAddress, ""},
        {"a.jpg", Kind::NotAnAddress, ""},
        {"C:\\Pictures", Kind::NotAnAddress, ""}, // a drive letter is no scheme
        {"file:///home/ann/My%20Photos/caf%C3%A9.jpg", Kind::LocalFile, "/home/ann/My Photos/caf\xC3\xA9.jpg"},
        {"FILE:///x%2fy", Kind::LocalFile, "/x/y"},
        {"file:///caf%E9%FF.jpg", Kind::LocalFile, "/caf\xE9\xFF.jpg"},
        {"file:///a#b?c", Kind::LocalFile, "/a#b?c"},
        {"file://localhost/etc", Kind::LocalFile, "/etc"},
        {"file:/etc/hosts", Kind::LocalFile, "/etc/hosts"},
        {"file://elsewhere.example/etc", Kind::NotLocal, ""},
        {"sftp://host/x", Kind::NotLocal, ""},
        {"smb://nas/share/", Kind::NotLocal, ""},
        {"trash:///a.jpg", Kind::NotLocal, ""},
        {"recent:", Kind::NotLocal, ""},
        {"file:///a%2", Kind::Malformed, ""},
        {"file:///a%g0", Kind::Malformed, ""},
        {"file:///a%00b", Kind::Malformed, ""},
        {"file://host", Kind::Malformed, ""},
        {"file:relative", Kind::Malformed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const StartAddress address = ReadStartAddress(c.text);
        EXPECT_EQ(address.kind, c.kind);
        EXPECT_EQ(address.path, c.path);
    }
}

TEST(StartPathReader, ReadsFilesFoldersLinksAndNamesThatLookLikeAddresses) {
    testing::TempDir dir; // entered: relative paths start here
    // Resolved first, because the expected folders below are built from root and a temporary
    // folder may itself lie behind a link.
    const fs::path root = fs::canonical(dir.Path());
    fs::create_directories(root / "photos" / "sub");
    std::ofstream(root / "photos" / "a.jpg") << "a";
    // Without this file the argument would read as an address, as "recent:" does above; an
    // existing entry of that name wins.
    std::ofstream(root / "trash:") << "a file of that name";
    fs::create_symlink(root / "photos" / "a.jpg", root / "link.jpg");
    // The target is never created, yet the link must still count as a file.
    fs::create_symlink(root / "gone", root / "dangling");
    fs::create_symlink(root / "photos", root / "photos-link");

    using E = StartEntry::Kind;
    struct Case {
        std::string argument;
        E kind;
        // The folder is expected with its links resolved, while the last name stays as given:
        // photos-link/a.jpg gives photos and a.jpg, but link.jpg stays link.jpg.
        fs::path folder;
        std::string name;
    };
    const Case cases[] = {
        {(root / "photos").string(), E::Folder, root / "photos", ""},
        {(root / "photos").string() + "//", E::Folder, root / "photos", ""},
        {"photos/sub/..", E::Folder, root / "photos", ""},
        {"photos/a.jpg", E::File, root / "photos", "a.jpg"},
        {"photos/./sub/../a.jpg", E::File, root / "photos", "a.jpg"},
        {"photos/a.jpg/", E::Missing, "", ""},
        {"trash:", E::File, root, "trash:"},
        {"link.jpg", E::File, root, "link.jpg"}, // the link itself, in its own folder
        {"dangling", E::File, root, "dangling"},
        {"photos-link", E::Folder, root / "photos", ""},
        {"photos-link/a.jpg", E::File, root / "photos", "a.jpg"},
        {"file://" + (root / "photos" / "a.jpg").string(), E::File, root / "photos", "a.jpg"},
        {"missing.jpg", E::Missing, "", ""},
        {"sftp://host/a.jpg", E::NotLocal, "", ""},
    };
    StartPathReader reader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        const StartEntry entry = reader.Read(CString(c.argument));
        EXPECT_EQ(entry.kind, c.kind);
        EXPECT_EQ(entry.folder, c.folder.string());
        EXPECT_EQ(entry.name, c.name);
    }
}

} // namespace
} // namespace corvane
