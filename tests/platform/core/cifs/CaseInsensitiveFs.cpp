// A case-insensitive passthrough file system for the tests: names are looked up in a backing folder ignoring
// ASCII letter case and kept in the case they were created with, as on a vfat memory card.
//
//   corvane_cifs [--refuse-rename-flags] [--refuse-links] [--unknown-entry-types] [--inode-per-spelling]
//                [--case-sensitive] [--fold-unicode] [--delay-ms=N] [--refuse-unreadable]
//                <backing> <mount point> [...]
//
// --refuse-rename-flags answers renameat2 flags with EINVAL and --refuse-links refuses hard links, as file
// systems do that know neither; --unknown-entry-types lists entries without their types, as some file systems
// do; --inode-per-spelling reports an inode number made from the name as it was spelled, so that one file
// looks like two under two spellings, as the FUSE vfat driver reports it. --case-sensitive looks names up
// exactly, a plain passthrough. --fold-unicode ignores the letter case of every language, by Unicode's full
// case folding (É.txt and é.txt, STRASSE and straße), as an ext4 folder with casefolding does. --delay-ms=N
// makes it a slow medium, a network share or an SD card: every rename, getattr (and so every lookup), opendir
// and readdir waits N milliseconds first, and a folder is listed a kernel buffer at a time, each a readdir
// call of its own. --refuse-unreadable refuses to list or enter a folder whose owner may not read or search
// it, whoever asks, root too, as a server that checks permissions its own way does. Without -f it returns once the file system is mounted.
#define FUSE_USE_VERSION 31

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <fuse.h>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unicode/ucasemap.h>
#include <unistd.h>
#include <vector>

namespace {

std::string g_backing;
bool g_refuseRenameFlags = false;
bool g_refuseLinks = false;
bool g_unknownEntryTypes = false;
bool g_inodePerSpelling = false;
bool g_caseSensitive = false;
bool g_foldUnicode = false;
int g_delayMs = 0;
bool g_refuseUnreadable = false;

// The wait of a slow medium, before each call that --delay-ms names.
void slowDown() {
    if (g_delayMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(g_delayMs));
    }
}

// The number --inode-per-spelling reports for a path as spelled: the same spelling always gives the same one.
ino_t spellingInode(const std::string& path) {
    return static_cast<ino_t>((std::hash<std::string>{}(path) >> 2) | 1);
}

char lowered(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch | 0x20) : ch;
}

// Unicode's full case folding of a name; the name itself where ICU finds it no UTF-8.
std::string foldedUnicode(const char* name, std::size_t length) {
    static UCaseMap* const folding = [] {
        UErrorCode error = U_ZERO_ERROR;
        return ucasemap_open("", U_FOLD_CASE_DEFAULT, &error);
    }();
    std::string out(3 * length + 4, '\0');
    UErrorCode error = U_ZERO_ERROR;
    const int32_t written = ucasemap_utf8FoldCase(folding, out.data(), static_cast<int32_t>(out.size()), name,
                                                  static_cast<int32_t>(length), &error);
    if (U_FAILURE(error) || written < 0) {
        return std::string(name, length);
    }
    out.resize(static_cast<std::size_t>(written));
    return out;
}

bool equalIgnoringCase(const char* a, const std::string& b) {
    if (g_foldUnicode) {
        return foldedUnicode(a, std::strlen(a)) == foldedUnicode(b.data(), b.size());
    }
    std::size_t i = 0;
    for (; a[i] && i < b.size(); ++i) {
        if (lowered(a[i]) != lowered(b[i])) {
            return false;
        }
    }
    return !a[i] && i == b.size();
}

struct Resolved {
    std::string real; ///< in the backing folder
    bool exists;      ///< false: some component has no entry; it and the rest are kept as given
};

// Each component names its entry exactly, or else the first entry that equals it ignoring case.
Resolved resolve(const char* path) {
    Resolved out{g_backing, true};
    std::string rest(path);
    std::size_t start = 0;
    while (start < rest.size()) {
        std::size_t end = rest.find('/', start);
        if (end == std::string::npos) {
            end = rest.size();
        }
        const std::string name = rest.substr(start, end - start);
        start = end + 1;
        if (name.empty()) {
            continue;
        }
        const std::string exact = out.real + "/" + name;
        struct stat info {};
        if (!out.exists || ::lstat(exact.c_str(), &info) == 0) {
            out.real = exact;
            continue;
        }
        if (g_caseSensitive) {
            out.exists = false;
            out.real = exact;
            continue;
        }
        std::string match;
        if (DIR* directory = ::opendir(out.real.c_str())) {
            while (const dirent* entry = ::readdir(directory)) {
                if (equalIgnoringCase(entry->d_name, name)) {
                    match = entry->d_name;
                    break;
                }
            }
            ::closedir(directory);
        }
        out.exists = !match.empty();
        out.real += "/" + (match.empty() ? name : match);
    }
    return out;
}

// The backing path a new entry gets: its folder resolved, its own name as given.
std::string placeFor(const char* path) {
    std::string text(path);
    const std::size_t slash = text.rfind('/');
    const std::string folder = slash == 0 ? std::string("/") : text.substr(0, slash);
    return resolve(folder.c_str()).real + "/" + text.substr(slash + 1);
}

int result(int status) {
    return status < 0 ? -errno : status;
}

int doGetattr(const char* path, struct stat* info, fuse_file_info*) {
    slowDown();
    const int status = result(::lstat(resolve(path).real.c_str(), info));
    if (status == 0 && g_inodePerSpelling) {
        info->st_ino = spellingInode(path);
    }
    return status;
}

int doReadlink(const char* path, char* buffer, size_t size) {
    const ssize_t length = ::readlink(resolve(path).real.c_str(), buffer, size - 1);
    if (length < 0) {
        return -errno;
    }
    buffer[length] = '\0';
    return 0;
}

// An open folder: its listing, and the entry that the last readdir call read but could not hand out.
struct OpenFolder {
    DIR* directory;
    const dirent* pending;
    off_t offset;
};

// Under --refuse-unreadable, whether the owner's permission bits of the backing entry deny want.
bool refused(const char* path, mode_t want) {
    struct stat info {};
    return g_refuseUnreadable && ::lstat(resolve(path).real.c_str(), &info) == 0 && (info.st_mode & want) != want;
}

// Asked before a folder is entered and on access(2).
int doAccess(const char* path, int mask) {
    const mode_t want = ((mask & R_OK) ? S_IRUSR : 0) | ((mask & W_OK) ? S_IWUSR : 0) | ((mask & X_OK) ? S_IXUSR : 0);
    return refused(path, want) ? -EACCES : 0;
}

int doOpendir(const char* path, fuse_file_info* file) {
    slowDown();
    if (refused(path, S_IRUSR)) {
        return -EACCES;
    }
    DIR* directory = ::opendir(resolve(path).real.c_str());
    if (!directory) {
        return -errno;
    }
    file->fh = reinterpret_cast<uint64_t>(new OpenFolder{directory, nullptr, 0});
    return 0;
}

int doReleasedir(const char*, fuse_file_info* file) {
    auto* folder = reinterpret_cast<OpenFolder*>(file->fh);
    ::closedir(folder->directory);
    delete folder;
    return 0;
}

// Hands out entries from offset on until the kernel's buffer is full; each entry carries the offset of the
// next, so the kernel comes back for the rest with a call of its own.
int doReaddir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t offset, fuse_file_info* file,
              fuse_readdir_flags) {
    slowDown();
    auto* folder = reinterpret_cast<OpenFolder*>(file->fh);
    if (offset != folder->offset) {
        ::seekdir(folder->directory, offset);
        folder->pending = nullptr;
        folder->offset = offset;
    }
    while (true) {
        if (!folder->pending) {
            folder->pending = ::readdir(folder->directory);
            if (!folder->pending) {
                break;
            }
        }
        const dirent* entry = folder->pending;
        struct stat info {};
        const std::string spelled = std::string(path == std::string("/") ? "" : path) + "/" + entry->d_name;
        info.st_ino = g_inodePerSpelling ? spellingInode(spelled) : entry->d_ino;
        info.st_mode = g_unknownEntryTypes ? 0 : static_cast<mode_t>(DTTOIF(entry->d_type));
        const off_t next = ::telldir(folder->directory);
        if (fill(buffer, entry->d_name, &info, next, static_cast<fuse_fill_dir_flags>(0)) != 0) {
            break;
        }
        folder->pending = nullptr;
        folder->offset = next;
    }
    return 0;
}

int doMkdir(const char* path, mode_t mode) {
    const Resolved target = resolve(path);
    if (target.exists) {
        return -EEXIST;
    }
    return result(::mkdir(placeFor(path).c_str(), mode));
}

int doMknod(const char* path, mode_t mode, dev_t device) {
    if (resolve(path).exists) {
        return -EEXIST;
    }
    return result(::mknod(placeFor(path).c_str(), mode, device));
}

int doUnlink(const char* path) {
    return result(::unlink(resolve(path).real.c_str()));
}
int doRmdir(const char* path) {
    return result(::rmdir(resolve(path).real.c_str()));
}

int doSymlink(const char* target, const char* path) {
    if (resolve(path).exists) {
        return -EEXIST;
    }
    return result(::symlink(target, placeFor(path).c_str()));
}

int doRename(const char* from, const char* to, unsigned flags) {
    slowDown();
    if (flags != 0 && g_refuseRenameFlags) {
        return -EINVAL;
    }
    if (flags & ~static_cast<unsigned>(RENAME_NOREPLACE)) {
        return -EINVAL;
    }
    const Resolved source = resolve(from);
    if (!source.exists) {
        return -ENOENT;
    }
    const Resolved target = resolve(to);
    if (target.exists && target.real == source.real) {
        // The file's own name in another case: the entry keeps its place and takes the new case.
        if (flags & RENAME_NOREPLACE) {
            return -EEXIST;
        }
        return result(::rename(source.real.c_str(), placeFor(to).c_str()));
    }
    if (target.exists) {
        if (flags & RENAME_NOREPLACE) {
            return -EEXIST;
        }
        return result(::rename(source.real.c_str(), target.real.c_str()));
    }
    return result(::renameat2(AT_FDCWD, source.real.c_str(), AT_FDCWD, placeFor(to).c_str(), flags));
}

int doLink(const char* from, const char* to) {
    if (g_refuseLinks) {
        return -EPERM;
    }
    if (resolve(to).exists) {
        return -EEXIST;
    }
    return result(::link(resolve(from).real.c_str(), placeFor(to).c_str()));
}

int doChmod(const char* path, mode_t mode, fuse_file_info*) {
    return result(::chmod(resolve(path).real.c_str(), mode));
}

int doTruncate(const char* path, off_t size, fuse_file_info* file) {
    return result(file ? ::ftruncate(static_cast<int>(file->fh), size) : ::truncate(resolve(path).real.c_str(), size));
}

int doUtimens(const char* path, const timespec times[2], fuse_file_info*) {
    return result(::utimensat(AT_FDCWD, resolve(path).real.c_str(), times, AT_SYMLINK_NOFOLLOW));
}

int doOpen(const char* path, fuse_file_info* file) {
    const int fd = ::open(resolve(path).real.c_str(), file->flags);
    if (fd < 0) {
        return -errno;
    }
    file->fh = static_cast<uint64_t>(fd);
    return 0;
}

int doCreate(const char* path, mode_t mode, fuse_file_info* file) {
    const Resolved target = resolve(path);
    const int fd = ::open(target.exists ? target.real.c_str() : placeFor(path).c_str(), file->flags | O_CREAT, mode);
    if (fd < 0) {
        return -errno;
    }
    file->fh = static_cast<uint64_t>(fd);
    return 0;
}

int doRead(const char*, char* buffer, size_t size, off_t offset, fuse_file_info* file) {
    const ssize_t got = ::pread(static_cast<int>(file->fh), buffer, size, offset);
    return got < 0 ? -errno : static_cast<int>(got);
}

int doWrite(const char*, const char* buffer, size_t size, off_t offset, fuse_file_info* file) {
    const ssize_t put = ::pwrite(static_cast<int>(file->fh), buffer, size, offset);
    return put < 0 ? -errno : static_cast<int>(put);
}

int doRelease(const char*, fuse_file_info* file) {
    return result(::close(static_cast<int>(file->fh)));
}

int doStatfs(const char*, struct statvfs* info) {
    return result(::statvfs(g_backing.c_str(), info));
}

void* doInit(fuse_conn_info*, fuse_config* config) {
    // Report the backing inode numbers so two names of one file look alike, and cache no lookups: a name that
    // was just renamed must not linger in the kernel under its old case.
    config->use_ino = 1;
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    config->hard_remove = 1;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args{argv[0]};
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
        if (std::strcmp(argv[i], "--refuse-rename-flags") == 0) {
            g_refuseRenameFlags = true;
        } else if (std::strcmp(argv[i], "--refuse-links") == 0) {
            g_refuseLinks = true;
        } else if (std::strcmp(argv[i], "--unknown-entry-types") == 0) {
            g_unknownEntryTypes = true;
        } else if (std::strcmp(argv[i], "--inode-per-spelling") == 0) {
            g_inodePerSpelling = true;
        } else if (std::strcmp(argv[i], "--case-sensitive") == 0) {
            g_caseSensitive = true;
        } else if (std::strcmp(argv[i], "--fold-unicode") == 0) {
            g_foldUnicode = true;
        } else if (std::strcmp(argv[i], "--refuse-unreadable") == 0) {
            g_refuseUnreadable = true;
        } else if (std::strncmp(argv[i], "--delay-ms=", 11) == 0) {
            g_delayMs = std::atoi(argv[i] + 11);
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (argc - i < 2) {
        std::fprintf(stderr, "usage: %s [options] backing mountpoint [fuse options]\n", argv[0]);
        return 2;
    }
    char* backing = ::realpath(argv[i++], nullptr);
    if (!backing) {
        std::perror("backing folder");
        return 2;
    }
    g_backing = backing;
    std::free(backing);
    for (; i < argc; ++i) {
        args.push_back(argv[i]);
    }
    static char singleThreaded[] = "-s";
    args.push_back(singleThreaded);

    fuse_operations operations{};
    operations.getattr = doGetattr;
    operations.readlink = doReadlink;
    operations.mknod = doMknod;
    operations.mkdir = doMkdir;
    operations.unlink = doUnlink;
    operations.rmdir = doRmdir;
    operations.symlink = doSymlink;
    operations.rename = doRename;
    operations.link = doLink;
    operations.chmod = doChmod;
    operations.truncate = doTruncate;
    operations.open = doOpen;
    operations.read = doRead;
    operations.write = doWrite;
    operations.statfs = doStatfs;
    operations.release = doRelease;
    operations.opendir = doOpendir;
    operations.readdir = doReaddir;
    operations.releasedir = doReleasedir;
    operations.init = doInit;
    if (g_refuseUnreadable) {
        operations.access = doAccess;
    }
    operations.create = doCreate;
    operations.utimens = doUtimens;
    return fuse_main(static_cast<int>(args.size()), args.data(), &operations, nullptr);
}
