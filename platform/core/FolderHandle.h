// A folder held open for the length of one task (a listing, a batch, an undo), so that every name it is given
// is looked up in that very folder, wherever the process's current directory is meanwhile.
#pragma once

#include <string>
#include <sys/types.h>

namespace corvane {

struct RenameCalls;

/// Which folder it is, as the file system tells folders apart.
struct FolderIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    bool operator==(const FolderIdentity&) const = default;
};

class FolderHandle {
  public:
    /// Holds the current directory; IsOpen() is false when it cannot be opened.
    static FolderHandle OpenCurrent();
    /// Holds the folder at path (a real path on disk); IsOpen() is false when there is none.
    static FolderHandle Open(const std::string& path);
    /// Takes a descriptor of a folder that the caller opened; it is closed with the handle.
    static FolderHandle Adopt(int fd, std::string path);

    FolderHandle() = default;
    ~FolderHandle();
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    /// The descriptor that names are looked up relative to.
    int Descriptor() const { return m_fd; }
    /// The folder's real path when it was opened (it may have moved since).
    const std::string& Path() const { return m_path; }
    /// Device and inode of the folder held; zero when not open.
    FolderIdentity Identity() const { return m_identity; }

    /// The system calls renames in this folder go through: the kernel's unless a test or a benchmark gave
    /// others (which must outlive the handle).
    const RenameCalls* Calls() const { return m_calls; }
    void UseCallsForTesting(const RenameCalls* calls) { m_calls = calls; }

  private:
    FolderHandle(int fd, std::string path);
    int m_fd = -1;
    std::string m_path;
    FolderIdentity m_identity;
    const RenameCalls* m_calls = nullptr;
};

/// What is kept of a folder to find it again later without holding it open: where it was, which folder it is,
/// and where the file system offers one, its own handle for the folder, which outlasts renames and moves.
struct FolderTrace {
    std::string path; ///< its real path when it was last found
    FolderIdentity identity;
    std::string fileHandle; ///< name_to_handle_at's handle, its bytes; empty where the file system gives none
    int mountId = -1;

    /// The trace of an open folder.
    static FolderTrace Of(const FolderHandle& folder);
};

/// Opens the very folder trace was taken of, wherever it is now: at its path, by its file handle where the
/// system lets this process open one, or under another name beside its old one. Not open when the folder is
/// gone, or where the file system cannot show that a folder is the same one (the same device and inode).
FolderHandle FindFolder(const FolderTrace& trace);

} // namespace corvane
