/*
 * Holds rename to its rules: a taken target is kept, a failure leaves the folder as it was, and a
 * change of letter case works even where both spellings are one file. The expect functions check
 * one rule each below a base folder, so the same rules run on ordinary folders in every fallback
 * mode and on case-insensitive mounts. System calls pass through a RenameCalls table, which tests
 * swap for refusing, in-memory, interfering or counting ones. That table and the current directory
 * are shared by the process, so guard objects set them for one scope.
 */
#include "platform/core/Rename.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/platform/core/CaseInsensitiveMount.h"
#include "tests/platform/core/FatMount.h"
#include "tests/support/TempDir.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using corvane::testing::CaseInsensitiveMount;
using corvane::testing::FatMount;
using corvane::testing::InDirectory;
using corvane::testing::TempDir;
using Tree = std::map<std::string, std::string>;

// Every entry under dir with what it holds, so that "left as it was" is compared byte for byte.
Tree snapshot(const fs::path& dir) {
    // Keys are paths relative to dir, so trees from different folders can be compared with each
    // other and with literals.
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = entry.path().lexically_relative(dir).string();
        // Links are asked about first because is_directory follows them: a link to a folder would
        // be noted as a folder, and a dangling one would be read as an empty file.
        if (entry.is_symlink()) {
            tree[name] = "link to " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            tree[name] = "folder";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            // The prefix keeps a file whose content is "folder" distinct from a folder.
            tree[name] = "file " + std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return tree;
}

// The tree with every entry at or below from moved to to.
Tree movedIn(const Tree& tree, const std::string& from, const std::string& to) {
    Tree moved;
    for (const auto& [name, what] : tree) {
        // The added slash limits the match to whole names: moving "old name" to "new name" turns
        // "old name/inside" into "new name/inside" but leaves "old names" alone.
        const bool below = name == from || name.starts_with(from + "/");
        moved[below ? to + name.substr(from.size()) : name] = what;
    }
    return moved;
}

void writeFile(const std::string& name, const std::string& content) {
    // The unnamed stream is closed at the end of the statement, so the content is in place for the
    // next call. An existing file is emptied first and keeps its inode.
    std::ofstream(name, std::ios::binary) << content;
}

// An empty folder is a kind of its own because the system's plain rename lets a folder replace an
// empty one without any error.
enum class Kind { File, EmptyFolder, FolderWithFile, Symlink };

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::File:
        return "file";
    case Kind::EmptyFolder:
        return "empty folder";
    case Kind::FolderWithFile:
        return "folder with a file";
    case Kind::Symlink:
        return "symbolic link";
    }
    return "?";
}

// Content is derived from the name, so a snapshot tells the source's file from the target's after
// a mix-up.
void create(Kind kind, const std::string& name) {
    switch (kind) {
    case Kind::File:
        writeFile(name, "content of " + name);
        break;
    case Kind::EmptyFolder:
        fs::create_directory(name);
        break;
    case Kind::FolderWithFile:
        fs::create_directory(name);
        writeFile(name + "/inside", "inside " + name);
        break;
    case Kind::Symlink:
        // The link points nowhere on purpose: a rename that followed it instead of moving the link
        // itself would fail.
        fs::create_symlink("nowhere", name);
        break;
    }
}

// A fresh, empty folder under base for one case, entered while the returned object lives.
class CaseFolder {
  public:
    // The counter runs on through the whole process, so several checks can share one base without
    // their folders colliding.
    explicit CaseFolder(const fs::path& base) : m_path(base / ("case" + std::to_string(++s_count))) {
        fs::create_directory(m_path);
        m_in.emplace(m_path);
    }
    const fs::path& Path() const { return m_path; }

  private:
    static inline int s_count = 0;
    fs::path m_path;
    // Optional because the folder has to be created in the constructor's body before it can be
    // entered. Being the last member, it is destroyed first.
    std::optional<InDirectory> m_in;
};

// The rules every file system must keep; base is a folder of the file system under test.
void expectRenamesMove(const fs::path& base) {
    for (const Kind kind : {Kind::File, Kind::FolderWithFile, Kind::Symlink}) {
        CaseFolder folder(base);
        create(kind, "old name");
        const Tree before = snapshot(folder.Path());
        // Without a qualifier this is the rename under test, found in the enclosing namespace;
        // ::rename further down is the system's own.
        EXPECT_EQ(rename("old name", "new name"), 0) << kindName(kind);
        EXPECT_EQ(snapshot(folder.Path()), movedIn(before, "old name", "new name")) << kindName(kind);
    }
}

void expectTakenTargetsKept(const fs::path& base) {
    for (const Kind source : {Kind::File, Kind::EmptyFolder, Kind::FolderWithFile}) {
        // All twelve pairs must fail, including those the plain system call would carry out: a
        // file over a file, a file over a link, and a folder over an empty folder.
        for (const Kind target : {Kind::File, Kind::EmptyFolder, Kind::FolderWithFile, Kind::Symlink}) {
            CaseFolder folder(base);
            create(source, "source");
            create(target, "target");
            const Tree before = snapshot(folder.Path());
            EXPECT_NE(rename("source", "target"), 0) << kindName(source) << " onto " << kindName(target);
            EXPECT_EQ(snapshot(folder.Path()), before) << kindName(source) << " onto " << kindName(target);
        }
    }
}

void expectMissingSourceFails(const fs::path& base) {
    CaseFolder folder(base);
    // Gives the snapshot an entry, so the comparison can notice if the failed call touched a
    // bystander.
    create(Kind::File, "other");
    const Tree before = snapshot(folder.Path());
    EXPECT_NE(rename("missing", "new"), 0);
    EXPECT_EQ(snapshot(folder.Path()), before);
}

void expectOwnNameChangesNothing(const fs::path& base) {
    CaseFolder folder(base);
    create(Kind::File, "report.txt");
    const Tree before = snapshot(folder.Path());
    EXPECT_EQ(rename("report.txt", "report.txt"), 0);
    EXPECT_EQ(snapshot(folder.Path()), before);
    // The same name twice is a success only when the file exists; equal names alone must not
    // short-cut to 0.
    EXPECT_NE(rename("missing.txt", "missing.txt"), 0);
}

void expectLongestNameAccepted(const fs::path& base) {
    CaseFolder folder(base);
    create(Kind::File, "short");
    const Tree before = snapshot(folder.Path());
    // 256 bytes is tried first, while the file still has its short name; 255 is the longest name
    // Linux file systems commonly take.
    EXPECT_NE(rename("short", std::string(256, 'n')), 0);
    EXPECT_EQ(snapshot(folder.Path()), before);
    ASSERT_EQ(rename("short", std::string(255, 'n')), 0);
    EXPECT_EQ(snapshot(folder.Path()), movedIn(before, "short", std::string(255, 'n')));
}

void expectHardLinkPairKept(const fs::path& base) {
    CaseFolder folder(base);
    create(Kind::File, "first");
    ASSERT_EQ(::link("first", "second"), 0);
    const Tree before = snapshot(folder.Path());
    // POSIX rename reports success and does nothing when both names are links to one file. Here
    // that must be a failure, because the old name would still be there.
    EXPECT_NE(rename("first", "second"), 0);
    EXPECT_EQ(snapshot(folder.Path()), before);
    struct stat first {};
    struct stat second {};
    ASSERT_EQ(::lstat("first", &first), 0);
    ASSERT_EQ(::lstat("second", &second), 0);
    // Still two names of one file (counted by links: some file systems number each spelling apart).
    EXPECT_EQ(first.st_nlink, 2u);
    EXPECT_EQ(second.st_nlink, 2u);
}

void expectCaseOnlyRenameTakesNewCase(const fs::path& base) {
    CaseFolder folder(base);
    writeFile("notes.txt", "my notes");
    ASSERT_EQ(rename("notes.txt", "NOTES.txt"), 0);
    // The tree is compared by the listed spelling, so a success that left "notes.txt" in place
    // would be seen.
    EXPECT_EQ(snapshot(folder.Path()), (Tree{{"NOTES.txt", "file my notes"}}));
}

// Stand-ins for file systems that know no RENAME_NOREPLACE, or no hard links either.
int refuseTheFlag(int, const char*, const char*) {
    // EINVAL is what renameat2 answers when a file system does not support the flag, and EPERM
    // below is what link answers where there are no hard links, so rename meets the same answers
    // as on such a system.
    errno = EINVAL;
    return -1;
}
int refuseHardLinks(int, const char*, const char*) {
    errno = EPERM;
    return -1;
}

struct Mode {
    const char* name;
    RenameCalls calls;
};

// Each mode builds on the one before: noLinks is copied from noFlag, so it refuses both ways. The
// order of the result matters too, since a later test picks modes by index, 1 for link and unlink
// and 2 for the placeholder.
std::vector<Mode> fallbackModes(const RenameCalls& base) {
    RenameCalls noFlag = base;
    noFlag.renameNoReplace = refuseTheFlag;
    RenameCalls noLinks = noFlag;
    noLinks.link = refuseHardLinks;
    return {{"renameat2 with RENAME_NOREPLACE", base}, {"link and unlink", noFlag}, {"placeholder", noLinks}};
}

// Installs a table of calls for one scope. The destructor goes back to the system's calls and not
// to the table set before, so an inner guard also ends the effect of an outer one.
class UsingCalls {
  public:
    explicit UsingCalls(const RenameCalls& calls) { SetRenameCallsForTesting(calls); }
    ~UsingCalls() { UseSystemRenameCalls(); }
    UsingCalls(const UsingCalls&) = delete;
    UsingCalls& operator=(const UsingCalls&) = delete;
};

void forEachMode(void (*check)(const fs::path&)) {
    for (const Mode& mode : fallbackModes(SystemRenameCalls())) {
        SCOPED_TRACE(mode.name);
        // The calls are set before the folder is made and stay in force until after it is gone.
        // The names a check uses are relative, and every mode gets a folder of its own.
        UsingCalls using_(mode.calls);
        TempDir dir;
        check(dir.Path());
    }
}

// A folder's names are renamed in that folder, through the calls its handle was given, wherever the current
// directory is and whatever the current directory's calls are; a file of the same name there stays.
TEST(Rename, RenamesInTheFolderOfItsHandleThroughTheHandlesCalls) {
    // Made without an argument, a TempDir becomes the current directory, so the plain "x" below
    // lands in elsewhere; with false the current directory stays as it was.
    TempDir elsewhere;
    TempDir dir(false);
    std::ofstream(dir.Path() / "x") << "in the folder";
    std::ofstream("x") << "in the current directory";
    // These calls refuse the flag, hard links and the placeholder, so every way to rename is
    // closed. If rename used them instead of the handle's own calls, each mode would fail.
    RenameCalls refusing = SystemRenameCalls();
    refusing.renameNoReplace = refuseTheFlag;
    refusing.link = refuseHardLinks;
    refusing.createExclusive = [](int, const char*) {
        errno = EIO;
        return -1;
    };
    UsingCalls current(refusing);
    for (const Mode& mode : fallbackModes(SystemRenameCalls())) {
        SCOPED_TRACE(mode.name);
        FolderHandle folder = FolderHandle::Open(dir.Path().string());
        folder.UseCallsForTesting(&mode.calls);
        ASSERT_EQ(rename(folder, "x", "y"), 0);
        EXPECT_EQ(snapshot(dir.Path()), (Tree{{"y", "file in the folder"}}));
        // Puts the name back so that the next mode starts from the same folder.
        ASSERT_EQ(rename(folder, "y", "x"), 0);
    }
    EXPECT_EQ(snapshot(elsewhere.Path()), (Tree{{"x", "file in the current directory"}}));
}

TEST(Rename, MovesFilesFoldersAndLinksUnderTheNewName) {
    forEachMode(expectRenamesMove);
}
TEST(Rename, LeavesATakenTargetAndTheSourceAsTheyWere) {
    forEachMode(expectTakenTargetsKept);
}
TEST(Rename, FailsForAMissingSource) {
    forEachMode(expectMissingSourceFails);
}
TEST(Rename, ToItsOwnNameSucceedsAndChangesNothing) {
    forEachMode(expectOwnNameChangesNothing);
}
TEST(Rename, TakesTheLongestNameAndRefusesOneByteMore) {
    forEachMode(expectLongestNameAccepted);
}
TEST(Rename, RefusesBetweenTwoHardLinksOfOneFile) {
    forEachMode(expectHardLinkPairKept);
}
TEST(Rename, ChangesOnlyTheLetterCase) {
    forEachMode(expectCaseOnlyRenameTakesNewCase);
}

TEST(Rename, RefusesEveryNameThatIsNotABareNameOfThisFolder) {
    struct Row {
        const char* name;
        // The length is passed along with the rows that hold a NUL, so the bytes after it count.
        // Cut at the NUL, "b\0c" would become "b" and the rename would wrongly go ahead.
        CString oldName;
        CString newName;
    } const rows[] = {
        {"empty new name", "a", ""},
        {"empty old name", "", "b"},
        {"new name dot", "a", "."},
        {"new name dot dot", "a", ".."},
        {"old name dot", ".", "b"},
        {"old name dot dot", "..", "b"},
        {"into a subfolder", "a", "sub/a"},
        {"into the parent", "a", "../a"},
        {"trailing slash", "a", "b/"},
        {"out of a subfolder", "sub/f", "f"},
        {"NUL in the new name", "a", CString("b\0c", 3)},
        {"NUL in the old name", CString("a\0z", 3), "b"},
        {"new name too long", "a", CString(std::string(256, 'n'))},
        {"old name too long", CString(std::string(256, 'a')), "b"},
    };
    for (const Mode& mode : fallbackModes(SystemRenameCalls())) {
        UsingCalls using_(mode.calls);
        for (const Row& row : rows) {
            TempDir dir(false);
            // Working one level below dir gives "../a" a place inside the temporary folder, and
            // the snapshot is taken of dir, so a file that escaped upwards would be seen.
            fs::create_directory(dir.Path() / "work");
            InDirectory in(dir.Path() / "work");
            create(Kind::File, "a");
            create(Kind::FolderWithFile, "sub");
            // Gives the "out of a subfolder" row a source that really exists, so its refusal is
            // due to the slash and not to a missing file.
            fs::rename("sub/inside", "sub/f");
            const Tree before = snapshot(dir.Path());
            EXPECT_NE(rename(row.oldName, row.newName), 0) << mode.name << ": " << row.name;
            EXPECT_EQ(snapshot(dir.Path()), before) << mode.name << ": " << row.name;
        }
    }
}

// The test is read eight bytes at a time: a '/' or a NUL is found wherever it falls in or across those words,
// and every other byte value passes.
TEST(Rename, IsBareNameFindsASlashOrNulAtEveryPlace) {
    EXPECT_FALSE(IsBareName(""));
    EXPECT_FALSE(IsBareName("."));
    EXPECT_FALSE(IsBareName(".."));
    EXPECT_TRUE(IsBareName("..."));
    EXPECT_TRUE(IsBareName(".a"));
    // Up to 40 bytes covers one to five full words and every length of remainder after them.
    for (std::size_t length = 1; length <= 40; ++length) {
        std::string name(length, 'n');
        for (std::size_t i = 0; i < length; ++i) {
            // At length 40, place 5 gives 225, a high byte, and place 6 gives 262 - 256 = 6, a low
            // one. The two refused values are swapped for 'n', so the name itself must pass.
            const auto value = static_cast<char>((i * 37 + length) % 256); // low bytes and high ones, mixed
            name[i] = value == '/' || value == '\0' ? 'n' : value;
        }
        EXPECT_TRUE(IsBareName(CString(name))) << length;
        for (std::size_t i = 0; i < length; ++i) {
            for (const char refused : {'/', '\0'}) {
                // One refused byte is put into an otherwise good name, so the answer depends on
                // finding that single place.
                std::string bad = name;
                bad[i] = refused;
                EXPECT_FALSE(IsBareName(CString(bad))) << length << " at " << i << ": " << static_cast<int>(refused);
            }
            std::string near = name;
            // Even places get '0' and odd ones '.', the neighbours of '/', which an inexact
            // comparison of whole words could mistake for it. Place 0 gets '0', so the one-byte
            // name does not become ".", which is refused for another reason.
            near[i] = static_cast<char>(i % 2 == 0 ? '/' + 1 : '/' - 1); // a byte next to '/' in value
            EXPECT_TRUE(IsBareName(CString(near))) << length << " at " << i;
        }
    }
}

// A folder of names in memory behind the seam, case-insensitive like vfat or case-sensitive like ext4.
struct FakeFolder {
    // Two entries with the same inode are hard links of one file. Ordering goes by name and then
    // inode, which Sorted() and the comparison with a row's expected entries rely on.
    struct Entry {
        std::string name;
        ino_t inode;
        friend auto operator<=>(const Entry&, const Entry&) = default;
    };
    std::vector<Entry> entries;
    bool ignoreCase = true;
    // Starts far above the inodes 1 and 2 used in the rows, so a placeholder made by rename cannot
    // be taken for one of their files.
    ino_t nextInode = 1000;

    // The fake calls erase and append entries, so their order depends on the path rename took;
    // sorting leaves only the content to compare.
    std::vector<Entry> Sorted() const {
        std::vector<Entry> sorted = entries;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }
};

// RenameCalls holds plain function pointers, which carry no state, so the fakes reach their folder
// through this. It must be set before any of them runs.
FakeFolder* g_fake = nullptr;

bool sameName(const std::string& a, const std::string& b) {
    if (!g_fake->ignoreCase) {
        return a == b;
    }
    // Setting bit 0x20 turns 'R', 0x52, into 'r', 0x72. The range check keeps other bytes as they
    // are, so only ASCII letters fold.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// Follows the folder's own rule for equal names: with case ignored, "README.TXT" finds the entry
// "readme.txt". The result is -1 when nothing matches, which must be checked before at() is used.
std::ptrdiff_t indexOf(const char* name) {
    const auto& entries = g_fake->entries;
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return sameName(e.name, name); });
    return it == entries.end() ? -1 : it - entries.begin();
}

int failWith(int error) {
    errno = error;
    return -1;
}

FakeFolder::Entry& at(std::ptrdiff_t index) {
    return g_fake->entries[static_cast<std::size_t>(index)];
}

int fakeRenameNoReplace(int, const char* oldName, const char* newName) {
    const std::ptrdiff_t source = indexOf(oldName);
    if (source < 0) {
        return failWith(ENOENT);
    }
    // With case ignored, a new spelling of the source finds the source itself, so changing only
    // the case fails with EEXIST just as a foreign file would. That ambiguity is what sends rename
    // through a temporary name.
    if (indexOf(newName) >= 0) {
        return failWith(EEXIST);
    }
    at(source).name = newName;
    return 0;
}

int fakeRenameReplacing(int, const char* oldName, const char* newName) {
    std::ptrdiff_t source = indexOf(oldName);
    const std::ptrdiff_t target = indexOf(newName);
    if (source < 0) {
        return failWith(ENOENT);
    }
    // A target that is the source in another spelling must not be erased, or the file would be
    // lost.
    if (target >= 0 && target != source) {
        g_fake->entries.erase(g_fake->entries.begin() + target);
        // Erasing moves later entries down: with the target at 0 and the source at 1, the source
        // is at 0 afterwards, so it is looked up again.
        source = indexOf(oldName);
    }
    at(source).name = newName;
    return 0;
}

int fakeLink(int, const char* oldName, const char* newName) {
    const std::ptrdiff_t source = indexOf(oldName);
    if (source < 0) {
        return failWith(ENOENT);
    }
    if (indexOf(newName) >= 0) {
        return failWith(EEXIST);
    }
    // The new entry shares the source's inode, which makes the two names a hard link pair.
    g_fake->entries.push_back({newName, at(source).inode});
    return 0;
}

int fakeUnlink(int, const char* name) {
    const std::ptrdiff_t index = indexOf(name);
    if (index < 0) {
        return failWith(ENOENT);
    }
    g_fake->entries.erase(g_fake->entries.begin() + index);
    return 0;
}

// A descriptor of the fake names the inode it holds.
constexpr int kFakeDescriptorBase = 100;

// Like an exclusive create, it fails when the name is taken under the folder's case rule. The
// first file made gets inode 1000 and so descriptor 1100, from which fakeFstat gets the inode
// back.
int fakeCreate(int, const char* name) {
    if (indexOf(name) >= 0) {
        return failWith(EEXIST);
    }
    g_fake->entries.push_back({name, g_fake->nextInode++});
    return kFakeDescriptorBase + static_cast<int>(g_fake->entries.back().inode);
}

// Goes through fakeCreate for the same refusal of a taken name, but hands out no descriptor, as
// mkdir does.
int fakeMakeDirectory(int, const char* name) {
    return fakeCreate(0, name) < 0 ? -1 : 0;
}

int fakeOpen(int, const char* name) {
    const std::ptrdiff_t index = indexOf(name);
    return index < 0 ? failWith(ENOENT) : kFakeDescriptorBase + static_cast<int>(at(index).inode);
}

int fakeFstat(int fd, struct stat* info) {
    *info = {};
    info->st_dev = 1;
    // The inode comes from the descriptor and not from a name, so it still tells which file was
    // opened after the name has been moved or taken over. The zeroed size makes it look like an
    // empty file.
    info->st_ino = static_cast<ino_t>(fd - kFakeDescriptorBase);
    info->st_mode = S_IFREG | 0644;
    return 0;
}

int fakeClose(int) {
    return 0;
}

int fakeLstat(int, const char* name, struct stat* info) {
    const std::ptrdiff_t index = indexOf(name);
    if (index < 0) {
        return failWith(ENOENT);
    }
    *info = {};
    // The same device as in fakeFstat, so comparing device and inode from the two calls comes down
    // to the inode.
    info->st_dev = 1;
    info->st_ino = at(index).inode;
    info->st_mode = S_IFREG | 0644;
    return 0;
}

// The folder lists each entry under its own spelling only.
int fakeIsListed(int, const char* name) {
    // The comparison is exact and leaves out sameName: with "readme.txt" stored, "README.TXT" is
    // not listed although fakeLstat finds it. That difference shows a second spelling of one entry
    // rather than a second entry.
    const auto& entries = g_fake->entries;
    return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.name == name; }) ? 1 : 0;
}

// Filled by position, so the order here must follow the members of RenameCalls. fakeUnlink fills
// two places because the fake keeps files and folders as the same kind of entry.
constexpr RenameCalls kFakeCalls{fakeRenameNoReplace, fakeRenameReplacing, fakeLink,  fakeUnlink, fakeUnlink,
                                 fakeCreate,          fakeMakeDirectory,   fakeLstat, fakeOpen,   fakeFstat,
                                 fakeClose,           fakeIsListed};

TEST(Rename, WorksThroughATemporaryNameWhereTheTargetIsTheFileItself) {
    using Entries = std::vector<FakeFolder::Entry>;
    struct Row {
        const char* name;
        bool ignoreCase;
        Entries before;
        const char* oldName;
        const char* newName;
        // The inodes in the expected entries matter: the file must be the same one under its new
        // name, and neither a temporary name nor a placeholder may stay behind.
        bool renamed;
        Entries after;
    } const rows[] = {
        {"case only, case-insensitive",
         true,
         {{"readme.txt", 1}},
         "readme.txt",
         "README.TXT",
         true,
         {{"README.TXT", 1}}},
        {"target is another file in other case",
         true,
         {{"a.txt", 1}, {"b.txt", 2}},
         "b.txt",
         "A.TXT",
         false,
         {{"a.txt", 1}, {"b.txt", 2}}},
        {"hard link pair, case-sensitive",
         false,
         {{"first", 1}, {"second", 1}},
         "first",
         "second",
         false,
         {{"first", 1}, {"second", 1}}},
        {"case only, case-sensitive", false, {{"notes", 1}}, "notes", "NOTES", true, {{"NOTES", 1}}},
    };
    // Built over the fakes, so the second and third modes refuse the flag and the links while the
    // remaining calls still act on the folder in memory.
    for (const Mode& mode : fallbackModes(kFakeCalls)) {
        UsingCalls using_(mode.calls);
        for (const Row& row : rows) {
            FakeFolder fake{row.before, row.ignoreCase};
            // Points at a local of this round and is cleared before it goes out of scope.
            g_fake = &fake;
            EXPECT_EQ(rename(row.oldName, row.newName) == 0, row.renamed) << mode.name << ": " << row.name;
            EXPECT_EQ(fake.Sorted(), row.after) << mode.name << ": " << row.name;
            g_fake = nullptr;
        }
    }
}

// The same rules on a real case-insensitive file system: the tests' FUSE passthrough, which answers like a
// vfat memory card, once with the kernel's RENAME_NOREPLACE and once for each fallback, and with inode numbers
// that tell two spellings of one file apart, as the FUSE vfat driver reports them.
struct MountRow {
    const char* name;
    std::vector<std::string> options;
    // False where the mount refuses links: the hard link check makes its pair with ::link, so its
    // own set-up would fail there.
    bool hardLinks;
};

const std::vector<MountRow>& mountRows() {
    static const std::vector<MountRow> rows{
        {"RENAME_NOREPLACE", {}, true},
        {"no rename flags", {"--refuse-rename-flags"}, true},
        {"no rename flags, no hard links", {"--refuse-rename-flags", "--refuse-links"}, false},
        {"an inode number per spelling", {"--inode-per-spelling"}, true},
        {"an inode number per spelling, no rename flags, no hard links",
         {"--inode-per-spelling", "--refuse-rename-flags", "--refuse-links"},
         false},
    };
    return rows;
}

void forEachMount(const std::function<void(const CaseInsensitiveMount&, const MountRow&)>& check) {
    for (const MountRow& row : mountRows()) {
        CaseInsensitiveMount mount(row.options);
        if (!mount.Mounted()) {
            // Leaves this function only and not the calling test, so the remaining rows are
            // dropped and a caller must do nothing after forEachMount that needs a mount.
            GTEST_SKIP() << mount.Reason();
        }
        SCOPED_TRACE(row.name);
        // A check enters the mount with an InDirectory of its own, so the folder has been left
        // again by the time the mount is destroyed.
        check(mount, row);
    }
}

TEST(RenameOnCaseInsensitiveFileSystem, ChangesTheLetterCaseOfTheFileItself) {
    forEachMount([](const CaseInsensitiveMount& mount, const MountRow&) {
        InDirectory in(mount.Path());
        writeFile("readme.txt", "read me");
        ASSERT_EQ(rename("readme.txt", "README.TXT"), 0);
        // Read from the backing folder, where the names stand as they were stored, not through the
        // mount that treats both spellings as one.
        EXPECT_EQ(snapshot(mount.Backing()), (Tree{{"README.TXT", "file read me"}}));
        ASSERT_EQ(rename("README.TXT", "ReadMe.txt"), 0);
        EXPECT_EQ(snapshot(mount.Backing()), (Tree{{"ReadMe.txt", "file read me"}}));
    });
}

// A temporary name another file already bears is passed over for the next one, and the file ends under its
// new case with the other file untouched.
TEST(RenameOnCaseInsensitiveFileSystem, PassesOverATemporaryNameThatIsTaken) {
    forEachMount([](const CaseInsensitiveMount& mount, const MountRow&) {
        InDirectory in(mount.Path());
        writeFile("x", "mine");
        // This is the first temporary name rename would pick for "x", so it has to move on to the
        // second, "(renaming 2) x", and leave nothing under it.
        writeFile("(renaming) x", "theirs");
        ASSERT_EQ(rename("x", "X"), 0);
        EXPECT_EQ(snapshot(mount.Backing()), (Tree{{"(renaming) x", "file theirs"}, {"X", "file mine"}}));
    });
}

TEST(RenameOnCaseInsensitiveFileSystem, RefusesANameThatAnotherFileHasInOtherCase) {
    forEachMount([](const CaseInsensitiveMount& mount, const MountRow&) {
        InDirectory in(mount.Path());
        writeFile("a.txt", "first");
        writeFile("b.txt", "second");
        create(Kind::FolderWithFile, "Folder");
        const Tree before = snapshot(mount.Backing());
        EXPECT_NE(rename("b.txt", "A.TXT"), 0);
        // The taken name belongs to a folder here, so the refusal must not depend on the target
        // being a file.
        EXPECT_NE(rename("b.txt", "FOLDER"), 0);
        EXPECT_EQ(snapshot(mount.Backing()), before);
    });
}

TEST(RenameOnCaseInsensitiveFileSystem, KeepsEveryOtherRule) {
    forEachMount([](const CaseInsensitiveMount& mount, const MountRow& row) {
        expectRenamesMove(mount.Path());
        expectTakenTargetsKept(mount.Path());
        expectMissingSourceFails(mount.Path());
        expectOwnNameChangesNothing(mount.Path());
        expectLongestNameAccepted(mount.Path());
        if (row.hardLinks) {
            expectHardLinkPairKept(mount.Path());
        }
    });
}

// A folder that ignores the letter case of every language, as an ext4 folder with casefolding does: é.txt and
// É.txt, straße and STRASSE name one file, and a name another file has in other letter case stays refused.
TEST(RenameOnCaseInsensitiveFileSystem, ChangesTheLetterCaseOfEveryLanguage) {
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--fold-unicode"},
          std::vector<std::string>{"--fold-unicode", "--refuse-rename-flags", "--refuse-links"}}) {
        CaseInsensitiveMount mount(options);
        if (!mount.Mounted()) {
            GTEST_SKIP() << mount.Reason();
        }
        // The size, 1 or 3, tells in a failure message which of the two option lists was in use.
        SCOPED_TRACE(options.size());
        InDirectory in(mount.Path());
        writeFile("é.txt", "e acute");
        writeFile("straße", "street");
        writeFile("ΟΔΟΣ", "road");
        // The names show why comparing letter by letter is not enough: ß folds to two letters, so
        // six letters match the seven of STRASSE, and Σ, σ and ς all fold to one.
        ASSERT_EQ(rename("é.txt", "É.txt"), 0);
        ASSERT_EQ(rename("straße", "STRASSE"), 0);
        ASSERT_EQ(rename("ΟΔΟΣ", "οδος"), 0);
        EXPECT_EQ(snapshot(mount.Backing()),
                  (Tree{{"É.txt", "file e acute"}, {"STRASSE", "file street"}, {"οδος", "file road"}}));
        const Tree before = snapshot(mount.Backing());
        EXPECT_NE(rename("STRASSE", "é.TXT"), 0);
        EXPECT_NE(rename("οδος", "Straße"), 0);
        EXPECT_EQ(snapshot(mount.Backing()), before);
    }
}

TEST(RenameOnFatVolume, ChangesTheLetterCaseAndKeepsEveryFile) {
    FatMount card;
    if (!card.Mounted()) {
        GTEST_SKIP() << card.Reason();
    }
    InDirectory in(card.Path());
    writeFile("notes.txt", "my notes");
    writeFile("Track 01.MP3", "music");
    writeFile("b.txt", "second");
    ASSERT_EQ(rename("notes.txt", "NOTES.TXT"), 0);
    ASSERT_EQ(rename("Track 01.MP3", "track 01.mp3"), 0);
    // The first file is "NOTES.TXT" by now, so this third spelling still names it and must be
    // refused for b.txt.
    EXPECT_NE(rename("b.txt", "Notes.Txt"), 0);
    // There is no backing folder here, so the volume itself is read: its listing gives each name
    // in the stored spelling.
    EXPECT_EQ(snapshot(card.Path()),
              (Tree{{"NOTES.TXT", "file my notes"}, {"track 01.mp3", "file music"}, {"b.txt", "file second"}}));
    ASSERT_EQ(rename("b.txt", "c.txt"), 0);
    EXPECT_NE(rename("c.txt", "track 01.mp3"), 0);
    EXPECT_NE(rename("missing.txt", "other.txt"), 0);
    EXPECT_EQ(snapshot(card.Path()),
              (Tree{{"NOTES.TXT", "file my notes"}, {"track 01.mp3", "file music"}, {"c.txt", "file second"}}));
}

TEST(Rename, TemporaryNameIsVisibleAndBuiltFromTheFileName) {
    // "(renaming) " takes 11 of the 255 bytes a name may have, which leaves 244 for the file's own
    // name.
    const std::string longest(255, 'x');
    // 243 + 2 + 3 = 248 bytes, four too many. A cut at 244 would fall between the two bytes of the
    // accented letter, so the whole letter goes and 243 bytes stay.
    const std::string accented = std::string(243, 'e') + "\xC3\xA9" + "abc"; // a two-byte letter at the cut
    struct Row {
        const char* name;
        CString file;
        // Counts from 1, and the number is written into the name from the second attempt on.
        int attempt;
        std::string temporary;
    } const rows[] = {
        {"plain name", "notes.txt", 1, "(renaming) notes.txt"},
        {"hidden name", ".profile", 1, "(renaming) .profile"},
        {"second attempt", "notes.txt", 2, "(renaming 2) notes.txt"},
        {"longest name is cut to fit", CString(longest), 1, "(renaming) " + std::string(244, 'x')},
        {"cut before a whole character", CString(accented), 1, "(renaming) " + std::string(243, 'e')},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(TemporaryNameFor(row.file, row.attempt).str(), row.temporary) << row.name;
    }
}

// Plays another program on the seam: when rename makes the chosen call, the folder changes just before it
// (or just after it), and the call may be made to fail as a busy or faulty medium would.
struct OtherProgram {
    enum class Call { RenameNoReplace, RenameReplacing, Link, Unlink, CreateExclusive };
    enum class When { Before, After };
    Call call;
    // For a link or rename this is the old name, for the other calls the one name they get.
    std::string firstName; ///< the call's first name argument that picks it
    When when;
    std::function<void()> act;
    int failWith = 0;       ///< 0: the call itself goes ahead
    std::string secondName; ///< when not empty, the call's second name must be this too
    // Set at the first match, so the interference happens once and repeated calls go through.
    // Tests check it as well, since a case whose chosen call was not made would prove nothing.
    bool acted = false;
};

// The wrapping functions are lambdas without captures, as a function pointer demands, so they find
// the real calls and the other program in these two globals.
RenameCalls g_underneath;
OtherProgram* g_other = nullptr;

int interfere(OtherProgram::Call call, const char* first, const char* second, const std::function<int()>& real) {
    OtherProgram* other = g_other;
    // Anything but the first call with the chosen kind and names passes straight to the real call.
    // A call with a single name has second as null and cannot match a wanted second name.
    if (!other || other->acted || other->call != call || other->firstName != first ||
        (!other->secondName.empty() && (!second || other->secondName != second))) {
        return real();
    }
    other->acted = true;
    if (other->when == OtherProgram::When::Before && other->act) {
        other->act();
    }
    // When a failure is asked for, the real call is not made at all, so the folder stays as the
    // other program left it.
    const int status = other->failWith != 0 ? failWith(other->failWith) : real();
    // What runs afterwards may change errno while working on files, and rename decides by errno,
    // so the call's own value is kept and put back.
    const int error = errno;
    if (other->when == OtherProgram::When::After && other->act) {
        other->act();
    }
    errno = error;
    return status;
}

// Wraps the five calls that OtherProgram::Call can name; the rest of the table is copied
// unchanged. Both the result and g_underneath are copies, so the argument may be a temporary.
RenameCalls withOtherProgram(const RenameCalls& underneath) {
    g_underneath = underneath;
    RenameCalls calls = underneath;
    calls.renameNoReplace = [](int d, const char* a, const char* b) {
        return interfere(OtherProgram::Call::RenameNoReplace, a, b,
                         [=] { return g_underneath.renameNoReplace(d, a, b); });
    };
    calls.renameReplacing = [](int d, const char* a, const char* b) {
        return interfere(OtherProgram::Call::RenameReplacing, a, b,
                         [=] { return g_underneath.renameReplacing(d, a, b); });
    };
    calls.link = [](int d, const char* a, const char* b) {
        return interfere(OtherProgram::Call::Link, a, b, [=] { return g_underneath.link(d, a, b); });
    };
    calls.unlink = [](int d, const char* a) {
        return interfere(OtherProgram::Call::Unlink, a, nullptr, [=] { return g_underneath.unlink(d, a); });
    };
    calls.createExclusive = [](int d, const char* a) {
        return interfere(OtherProgram::Call::CreateExclusive, a, nullptr,
                         [=] { return g_underneath.createExclusive(d, a); });
    };
    return calls;
}

// The wrapped calls are installed before g_other is set, and the destructor clears g_other before
// m_using restores the system's calls. In between, interfere finds null and passes calls through.
class WithOtherProgram {
  public:
    WithOtherProgram(const RenameCalls& underneath, OtherProgram& other) : m_using(withOtherProgram(underneath)) {
        g_other = &other;
    }
    ~WithOtherProgram() { g_other = nullptr; }
    WithOtherProgram(const WithOtherProgram&) = delete;
    WithOtherProgram& operator=(const WithOtherProgram&) = delete;

  private:
    UsingCalls m_using;
};

// Another program's file put at name the way programs save: written aside, then renamed over the name.
void theirFileAt(const std::string& name) {
    writeFile("their draft", "theirs");
    // Replacing the name puts a new inode there, so what stands at the name is another file and
    // not the old one with new content.
    ASSERT_EQ(::rename("their draft", name.c_str()), 0);
}

TEST(RenameOnCaseInsensitiveFileSystem, AnOldNameTakenMidwayLeavesTheFileUnderAVisibleName) {
    forEachMount([](const CaseInsensitiveMount& mount, const MountRow&) {
        InDirectory in(mount.Path());
        writeFile("notes.txt", "my notes");
        // Both names are given because the temporary name may also be the source of a move back to
        // "notes.txt"; only the step to "NOTES.TXT" is meant.
        OtherProgram other{OtherProgram::Call::RenameNoReplace,
                           "(renaming) notes.txt",
                           OtherProgram::When::Before,
                           [] { writeFile("notes.txt", "theirs"); },
                           0,
                           "NOTES.TXT"};
        WithOtherProgram playing(SystemRenameCalls(), other);
        // Their "notes.txt" also answers to "NOTES.TXT" here, so the way forward and the way back
        // are both taken. The file has to stay under the temporary name rather than replace
        // theirs.
        EXPECT_NE(rename("notes.txt", "NOTES.TXT"), 0);
        EXPECT_TRUE(other.acted);
        EXPECT_EQ(snapshot(mount.Backing()),
                  (Tree{{"(renaming) notes.txt", "file my notes"}, {"notes.txt", "file theirs"}}));
    });
}

TEST(RenameOnCaseInsensitiveFileSystem, KilledBetweenTheTwoStepsLeavesTheFileUnderAVisibleName) {
    forEachMount([](const CaseInsensitiveMount& mount, const MountRow&) {
        InDirectory in(mount.Path());
        writeFile("notes.txt", "my notes");
        // The child plays the killed program. It ends with _exit, which runs no destructors, so it
        // does not clean up the mount and folders that the parent still uses.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            OtherProgram killer{OtherProgram::Call::RenameNoReplace,
                                "(renaming) notes.txt",
                                OtherProgram::When::Before,
                                [] { ::_exit(0); },
                                0,
                                "NOTES.TXT"};
            WithOtherProgram playing(SystemRenameCalls(), killer);
            rename("notes.txt", "NOTES.TXT");
            ::_exit(1); // the second step was never reached
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Exit status 0 comes from the killer alone and means the second step was reached; 1 means
        // rename returned without it.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(snapshot(mount.Backing()), (Tree{{"(renaming) notes.txt", "file my notes"}}));
    });
}

// Where the folder minds letter case, the other spelling is another file: the rename fails at once, and no
// temporary name is ever tried, so nothing can be left under one.
TEST(Rename, CaseOnlyOntoAnotherFileFailsAtOnceWithoutATemporaryName) {
    forEachMode([](const fs::path& base) {
        CaseFolder folder(base);
        writeFile("notes", "mine");
        writeFile("NOTES", "other");
        const Tree before = snapshot(folder.Path());
        // With nothing to run and no error to give, this just records whether the first step to a
        // temporary name is tried. The wanted outcome is therefore that acted stays false.
        OtherProgram tried{
            OtherProgram::Call::RenameNoReplace, "notes", OtherProgram::When::Before, {}, 0, "(renaming) notes"};
        WithOtherProgram playing(SystemRenameCalls(), tried);
        EXPECT_NE(rename("notes", "NOTES"), 0);
        // The caller must be able to tell a taken name from other failures, so the error is
        // checked as well as the result.
        EXPECT_EQ(errno, EEXIST);
        EXPECT_FALSE(tried.acted);
        EXPECT_EQ(snapshot(folder.Path()), before);
    });
}

TEST(Rename, CleansUpOnlyWhatItCanProveIsItsOwn) {
    // The values are indices into the list from fallbackModes, so they must change with its order.
    enum Fallback { LinkAndUnlink = 1, Placeholder = 2 };
    struct Row {
        const char* name;
        Fallback fallback;
        OtherProgram::Call call;
        std::string firstName;
        OtherProgram::When when;
        // Chooses between a different file put over "new" and one written in place. When it is
        // false and "new" is still expected afterwards, the placeholder itself gets the text.
        bool theirFile;
        int failWith;
        // In the first row rename creates an empty "new", their file then replaces it, and rename
        // must notice before moving "mine" over it: both files stay. Where the move fails and
        // nobody touched the placeholder, "mine" alone is left.
        Tree after;
    } const rows[] = {
        {"another file replaces the placeholder before the file moves",
         Placeholder,
         OtherProgram::Call::CreateExclusive,
         "new",
         OtherProgram::When::After,
         true,
         0,
         {{"mine", "file my own"}, {"new", "file theirs"}}},
        {"the move fails and another file replaced the placeholder",
         Placeholder,
         OtherProgram::Call::RenameReplacing,
         "mine",
         OtherProgram::When::Before,
         true,
         EIO,
         {{"mine", "file my own"}, {"new", "file theirs"}}},
        {"the move fails and the placeholder goes",
         Placeholder,
         OtherProgram::Call::RenameReplacing,
         "mine",
         OtherProgram::When::Before,
         false,
         EIO,
         {{"mine", "file my own"}}},
        {"the move fails after another program wrote into the placeholder, which keeps what it wrote",
         Placeholder,
         OtherProgram::Call::RenameReplacing,
         "mine",
         OtherProgram::When::Before,
         false,
         EIO,
         {{"mine", "file my own"}, {"new", "file written into"}}},
        {"the old name cannot go and another file replaced the link",
         LinkAndUnlink,
         OtherProgram::Call::Unlink,
         "mine",
         OtherProgram::When::Before,
         true,
         EIO,
         {{"mine", "file my own"}, {"new", "file theirs"}}},
        {"the old name cannot go and the link goes",
         LinkAndUnlink,
         OtherProgram::Call::Unlink,
         "mine",
         OtherProgram::When::Before,
         false,
         EIO,
         {{"mine", "file my own"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        writeFile("mine", "my own");
        // A null act is an empty function, which interfere skips, so those rows see just the
        // failed call.
        OtherProgram other{row.call, row.firstName, row.when, nullptr, row.failWith, ""};
        if (row.theirFile) {
            // Relies on the TempDir above being the current directory, because both the draft and
            // "new" are relative names.
            other.act = [] { theirFileAt("new"); };
        } else if (row.after.contains("new")) {
            // Into the placeholder itself: the same inode, no longer empty.
            other.act = [] { std::ofstream("new", std::ios::app) << "written into"; };
        }
        // The list of modes is a temporary, which is fine because the guard copies the calls out
        // of it.
        WithOtherProgram playing(fallbackModes(SystemRenameCalls())[row.fallback].calls, other);
        EXPECT_NE(rename("mine", "new"), 0);
        EXPECT_TRUE(other.acted);
        EXPECT_EQ(snapshot(dir.Path()), row.after);
    }
}

// Every call rename makes, with the names it passes.
std::vector<std::string> g_callsMade;
// Holds the calls that really do the work, for the lambdas below to pass on to.
RenameCalls g_counted;

TEST(Rename, OntoANameTakenByAnotherFileCostsOneCallAndNoTemporaryName) {
    g_counted = SystemRenameCalls();
    // Starts as a copy, so the calls that are not wrapped below still work but are not recorded.
    RenameCalls counting = g_counted;
    counting.renameNoReplace = [](int d, const char* a, const char* b) {
        g_callsMade.push_back(std::string("renameat2 ") + a + " -> " + b);
        return g_counted.renameNoReplace(d, a, b);
    };
    counting.renameReplacing = [](int d, const char* a, const char* b) {
        g_callsMade.push_back(std::string("rename ") + a + " -> " + b);
        return g_counted.renameReplacing(d, a, b);
    };
    counting.link = [](int d, const char* a, const char* b) {
        g_callsMade.push_back(std::string("link ") + a + " -> " + b);
        return g_counted.link(d, a, b);
    };
    counting.lstat = [](int d, const char* a, struct stat* info) {
        g_callsMade.push_back(std::string("lstat ") + a);
        return g_counted.lstat(d, a, info);
    };
    counting.createExclusive = [](int d, const char* a) {
        g_callsMade.push_back(std::string("create ") + a);
        return g_counted.createExclusive(d, a);
    };
    counting.openEntry = [](int d, const char* a) {
        g_callsMade.push_back(std::string("open ") + a);
        return g_counted.openEntry(d, a);
    };
    UsingCalls using_(counting);
    TempDir dir;
    writeFile("a.txt", "first");
    writeFile("b.txt", "second");
    // The list is global and would otherwise keep entries from an earlier run of the test in the
    // same process.
    g_callsMade.clear();
    EXPECT_NE(rename("a.txt", "b.txt"), 0);
    // The two names differ in more than letter case, so the one refusal must settle it: no lstat
    // or open to compare the files, and no temporary name.
    EXPECT_EQ(g_callsMade, (std::vector<std::string>{"renameat2 a.txt -> b.txt"}));
    EXPECT_EQ(snapshot(dir.Path()), (Tree{{"a.txt", "file first"}, {"b.txt", "file second"}}));
}

} // namespace
} // namespace corvane
