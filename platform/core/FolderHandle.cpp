#include "platform/core/FolderHandle.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace corvane {

namespace {

std::string currentPath() {
    std::string buffer(256, '\0');
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(std::strlen(buffer.c_str()));
    return buffer;
}

} // namespace

FolderHandle::FolderHandle(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {
    struct stat info {};
    if (m_fd >= 0 && ::fstat(m_fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        m_identity = {info.st_dev, info.st_ino};
    } else if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

// O_PATH: enough to look names up in and to list through a descriptor of the listing's own, and it needs no
// right to read the folder, as renaming in it needs none.
FolderHandle FolderHandle::OpenCurrent() {
    return FolderHandle(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC), currentPath());
}

FolderHandle FolderHandle::Open(const std::string& path) {
    return FolderHandle(path.empty() ? -1 : ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC), path);
}

FolderHandle FolderHandle::Adopt(int fd, std::string path) {
    return FolderHandle(fd, std::move(path));
}

FolderHandle::~FolderHandle() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)),
      m_identity(std::exchange(other.m_identity, {})), m_calls(std::exchange(other.m_calls, nullptr)) {}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
        m_identity = std::exchange(other.m_identity, {});
        m_calls = std::exchange(other.m_calls, nullptr);
    }
    return *this;
}

namespace {

// The file system's handle for the folder open at fd, as bytes; empty where it gives none. Unlike the inode
// number, which a new folder may get as soon as the old one is deleted, it tells the two apart.
std::string fileHandleOf(int fd, int* mountId) {
    std::vector<char> storage(sizeof(file_handle) + MAX_HANDLE_SZ);
    auto* handle = reinterpret_cast<file_handle*>(storage.data());
    handle->handle_bytes = MAX_HANDLE_SZ;
    if (::name_to_handle_at(fd, "", handle, mountId, AT_EMPTY_PATH) != 0) {
        return {};
    }
    return std::string(storage.data(), sizeof(file_handle) + handle->handle_bytes);
}

} // namespace

FolderTrace FolderTrace::Of(const FolderHandle& folder) {
    FolderTrace trace;
    if (!folder.IsOpen()) {
        return trace;
    }
    trace.path = folder.Path();
    trace.identity = folder.Identity();
    // The handle is plain bytes: keeping it holds nothing open, so a card can still be taken out.
    int mountId = -1;
    trace.fileHandle = fileHandleOf(folder.Descriptor(), &mountId);
    trace.mountId = trace.fileHandle.empty() ? -1 : mountId;
    return trace;
}

namespace {

// The mount point of the mount numbered mountId, from the process's own table of mounts; empty when gone.
std::string mountPointOf(int mountId) {
    std::ifstream table("/proc/self/mountinfo");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        int id = -1;
        int parent = -1;
        std::string numbers;
        std::string root;
        std::string point;
        if (fields >> id >> parent >> numbers >> root >> point && id == mountId) {
            // Blanks and other bytes in the path are written as octal escapes.
            std::string unescaped;
            for (std::size_t i = 0; i < point.size(); ++i) {
                if (point[i] == '\\' && i + 3 < point.size()) {
                    unescaped += static_cast<char>(std::stoi(point.substr(i + 1, 3), nullptr, 8));
                    i += 3;
                } else {
                    unescaped += point[i];
                }
            }
            return unescaped;
        }
    }
    return {};
}

// Where an open descriptor's folder is now, as the kernel names it.
std::string pathOf(int fd) {
    std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::string buffer(PATH_MAX, '\0');
    const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) {
        return {};
    }
    buffer.resize(static_cast<std::size_t>(length));
    return buffer;
}

FolderHandle openByFileHandle(const FolderTrace& trace) {
    if (trace.fileHandle.size() < sizeof(file_handle) || trace.mountId < 0) {
        return {};
    }
    const std::string mountPoint = mountPointOf(trace.mountId);
    if (mountPoint.empty()) {
        return {};
    }
    const int mount = ::open(mountPoint.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (mount < 0) {
        return {};
    }
    std::vector<char> storage(trace.fileHandle.begin(), trace.fileHandle.end());
    // NOTE: opening by handle needs CAP_DAC_READ_SEARCH; without it this fails with EPERM, and the folder is
    // looked for beside its old name instead.
    const int fd =
        ::open_by_handle_at(mount, reinterpret_cast<file_handle*>(storage.data()), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ::close(mount);
    if (fd < 0) {
        return {};
    }
    return FolderHandle::Adopt(fd, pathOf(fd));
}

// A folder renamed within its parent: the entry of the parent that is the same folder.
FolderHandle openBesideOldName(const FolderTrace& trace) {
    const std::size_t slash = trace.path.rfind('/');
    if (slash == std::string::npos || trace.path.size() <= 1) {
        return {};
    }
    const std::string parentPath = slash == 0 ? std::string("/") : trace.path.substr(0, slash);
    const int parent = ::open(parentPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = parent >= 0 ? ::fdopendir(parent) : nullptr;
    if (!listing) {
        if (parent >= 0) {
            ::close(parent);
        }
        return {};
    }
    std::string found;
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN) {
            continue;
        }
        struct stat info {};
        if (::fstatat(parent, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            FolderIdentity{info.st_dev, info.st_ino} == trace.identity) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(listing);
    if (found.empty()) {
        return {};
    }
    return FolderHandle::Open(parentPath == "/" ? "/" + found : parentPath + "/" + found);
}

// The same device and inode, and where the file system gave a handle, the same handle: a folder made where a
// deleted one was, which may well get its inode number, is another folder.
FolderHandle ifSame(FolderHandle folder, const FolderTrace& trace) {
    if (!folder.IsOpen() || folder.Identity() != trace.identity) {
        return {};
    }
    int mountId = -1;
    if (!trace.fileHandle.empty() && fileHandleOf(folder.Descriptor(), &mountId) != trace.fileHandle) {
        return {};
    }
    return folder;
}

} // namespace

FolderHandle FindFolder(const FolderTrace& trace) {
    if (trace.path.empty()) {
        return {};
    }
    if (FolderHandle atPath = ifSame(FolderHandle::Open(trace.path), trace); atPath.IsOpen()) {
        return atPath;
    }
    if (FolderHandle byHandle = ifSame(openByFileHandle(trace), trace); byHandle.IsOpen()) {
        return byHandle;
    }
    return ifSame(openBesideOldName(trace), trace);
}

} // namespace corvane
