#include "platform/core/CFileFind.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/CurrentDirectory.h"
#include "platform/core/Wildcard.h"

namespace corvane {

namespace {

std::string realCurrentDirectory() {
    std::string buffer(256, '\0');
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    return buffer;
}

} // namespace

bool CFileFind::FindFile(const CString& mask) {
    return start(AT_FDCWD, realCurrentDirectory(), mask);
}

bool CFileFind::FindFile(const FolderHandle& folder, const CString& mask) {
    return folder.IsOpen() && start(folder.Descriptor(), folder.Path(), mask);
}

bool CFileFind::start(int dir, const std::string& path, const CString& mask) {
    Close();
    if (mask.str().find('/') != std::string::npos || mask.str().find('\0') != std::string::npos) {
        return false;
    }
    // A descriptor of its own: the listing reads from its own offset, and the folder's holder keeps its own.
    const int fd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    m_directory = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!m_directory) {
        if (fd >= 0) {
            ::close(fd);
        }
        return false;
    }
    m_mask = mask.str();
    m_matchesAll = m_mask == "*.*" || m_mask == "*";
    m_directoryPath = path;
    m_hasNext = readAhead();
    if (!m_hasNext) {
        Close();
    }
    return m_hasNext;
}

bool CFileFind::FindNextFile() {
    if (!m_hasNext) {
        return false;
    }
    m_name.swap(m_nextName);
    m_type = m_nextType;
    m_inode = m_nextInode;
    m_isDirectory = -1;
    m_hasCurrent = true;
    m_hasNext = readAhead();
    return m_hasNext;
}

// One pass of readdir; the entry's type comes with it, so nothing is stat'ed here.
bool CFileFind::readAhead() {
    while (const dirent* entry = ::readdir(m_directory)) {
        if (m_matchesAll || MatchesMask(entry->d_name, m_mask)) {
            m_nextName.assign(entry->d_name);
            m_nextType = entry->d_type;
            m_nextInode = entry->d_ino;
            return true;
        }
    }
    return false;
}

bool CFileFind::IsDirectory() const {
    if (!m_hasCurrent) {
        return false;
    }
    if (m_isDirectory < 0) {
        if (m_type == DT_DIR) {
            m_isDirectory = 1;
        } else if (m_type == DT_LNK || m_type == DT_UNKNOWN) {
            // Follows a symbolic link, so a link to a directory counts as one.
            struct stat info {};
            m_isDirectory = ::fstatat(::dirfd(m_directory), m_name.c_str(), &info, 0) == 0 && S_ISDIR(info.st_mode);
        } else {
            m_isDirectory = 0;
        }
    }
    return m_isDirectory > 0;
}

bool CFileFind::IsDots() const {
    return m_hasCurrent && (m_name == "." || m_name == "..");
}

CString CFileFind::GetFilePath() const {
    if (!m_hasCurrent) {
        return {};
    }
    if (!m_viewKnown) {
        m_directoryView = DriveViewToHandOut(m_directoryPath).str();
        // Only a drive's root (C:\ alone) ends in its separator already; a folder whose own name ends in a
        // backslash still needs one before the entry's name.
        const bool root = m_directoryView.size() == 3 && m_directoryView[1] == ':' && m_directoryView[2] == '\\';
        if (!root) {
            m_directoryView += '\\';
        }
        m_viewKnown = true;
    }
    return CString(m_directoryView + m_name);
}

void CFileFind::Close() {
    if (m_directory) {
        ::closedir(m_directory);
        m_directory = nullptr;
    }
    m_hasCurrent = false;
    m_hasNext = false;
    m_viewKnown = false;
    m_directoryView.clear();
}

} // namespace corvane
