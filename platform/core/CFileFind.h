// Enumeration of the current directory's entries that match a wildcard mask.
#pragma once

#include <dirent.h>
#include <string>

#include "platform/core/CString.h"
#include "platform/core/FolderHandle.h"

namespace corvane {

/// Usage: bool more = find.FindFile(mask); while (more) { more = find.FindNextFile(); ...use the entry... }
/// FindNextFile moves to the next entry and is false when that entry is the last one, which is still valid.
class CFileFind {
  public:
    CFileFind() = default;
    ~CFileFind() { Close(); }
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;

    /// Starts on the current directory; false when no entry matches mask (see MatchesMask) or the directory
    /// cannot be read.
    bool FindFile(const CString& mask = "*.*");
    /// The same on folder, wherever the current directory is.
    bool FindFile(const FolderHandle& folder, const CString& mask = "*.*");
    /// Moves to the next matching entry; false when it is the last one (or there was none left).
    bool FindNextFile();
    /// A directory, or a symbolic link to one; every other entry counts as a file.
    bool IsDirectory() const;
    /// "." or "..".
    bool IsDots() const;
    /// A hidden entry: on this system, one whose name begins with '.' ("." and ".." too).
    bool IsHidden() const { return !m_name.empty() && m_name[0] == '.'; }
    CString GetFileName() const { return CString(m_name); }
    /// The entry's inode number as the listing gives it, which some file systems do not make the file's own.
    ino_t GetInode() const { return m_inode; }
    /// The entry's full path in the drive view: "C:\WORK\a.txt", "C:\a.txt" at a root.
    CString GetFilePath() const;
    void Close();

  private:
    bool start(int dir, const std::string& path, const CString& mask);
    bool readAhead();

    DIR* m_directory = nullptr;
    std::string m_mask;
    bool m_matchesAll = false;   ///< "*.*" or "*", the browser's usual masks
    std::string m_directoryPath; ///< the real path of the directory, taken when the search started
    mutable std::string m_directoryView;
    mutable bool m_viewKnown = false;
    std::string m_name;
    std::string m_nextName;
    unsigned char m_type = DT_UNKNOWN;
    unsigned char m_nextType = DT_UNKNOWN;
    ino_t m_inode = 0;
    ino_t m_nextInode = 0;
    mutable signed char m_isDirectory = -1; ///< -1 until asked
    bool m_hasCurrent = false;
    bool m_hasNext = false;
};

} // namespace corvane
