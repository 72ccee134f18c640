// What the arguments the program is started with name on this computer: paths on disk and file: addresses,
// as file managers hand them over (%F and %U of a desktop entry). Names are bytes throughout.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/CString.h"

namespace corvane {

/// A text read as an address: "file:///home/ann/a%20b.jpg", "sftp://host/x", "trash:///".
struct StartAddress {
    enum class Kind {
        NotAnAddress, ///< no scheme: a plain path
        LocalFile,    ///< a file: address of this computer; path holds its bytes, escapes decoded
        NotLocal,     ///< another scheme, or a file: address of another computer
        Malformed,    ///< a file: address with a bad escape, an escaped NUL, or no absolute path
    };
    Kind kind = Kind::NotAnAddress;
    std::string path;
};

/// How text reads as an address; nothing on disk is looked at.
StartAddress ReadStartAddress(std::string_view text);

/// What one argument names.
struct StartEntry {
    enum class Kind {
        Folder,             ///< folder: its real path
        File,               ///< folder: the real path of the folder holding it; name: its bare name
        Missing,            ///< nothing is at that path
        NotLocal,           ///< an address of another kind, or of another computer
        Malformed,          ///< a file: address that is not well formed
        UnreadableFolder,   ///< a folder that cannot be listed
        InUnreadableFolder, ///< a file whose folder cannot be listed
    };
    Kind kind = Kind::Missing;
    std::string folder;
    std::string name;
};

/// Reads arguments one after the other against the disk, relative paths from the current directory, which
/// must stay where it is while the reader is in use. The folders met are looked up once, so that thousands of
/// files of one folder cost two system calls each.
class StartPathReader {
  public:
    StartEntry Read(const CString& argument);
    /// The bare name of the entry of folder (a real path) that argument names, read from its text and its folder
    /// part alone, without looking the entry up: whether it exists, and what it is, the caller learns from the
    /// folder's listing. Nothing when the text does not plainly name an entry of folder ("." or "..", another
    /// folder, an address of another kind, a name that might be read as a path of its own); Read tells then.
    std::optional<std::string> NameIn(const CString& argument, const std::string& folder);

  private:
    struct FolderFacts {
        std::optional<std::string> realPath;
        bool readable = false;
    };
    const FolderFacts& facts(const std::string& path);

    std::map<std::string, FolderFacts> m_folders;                            ///< by the path as given
    const std::pair<const std::string, FolderFacts>* m_lastParent = nullptr; ///< the folder NameIn last met
    std::string m_lastScheme;         ///< the scheme NameIn last met ("file:"), and
    bool m_lastSchemeIsEntry = false; ///< whether an entry of that name is here
};

} // namespace corvane
