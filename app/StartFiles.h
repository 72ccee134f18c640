// What the program is started with: the options it answers on the terminal, and the folder and files that a
// file manager hands it, to be opened and selected in the main window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/CString.h"

namespace corvane {

/// What the command line asks for.
struct CommandLine {
    enum class Action {
        Open,        ///< open paths (none: the home folder, as always)
        Help,        ///< -h, --help
        Version,     ///< -V, --version
        WrongOption, ///< an option the program does not know; wrongOption holds it
    };
    Action action = Action::Open;
    std::vector<CString> paths;
    CString wrongOption;
};

/// Reads the arguments after the program's name. Options come anywhere until "--", after which every
/// argument is a path; a lone "-" is a path too.
CommandLine ParseCommandLine(const std::vector<CString>& arguments);

/// The text --help prints.
CString HelpText();
/// The line --version prints: "Corvane 1.0.0.1".
CString VersionText();
/// The two lines a wrong option prints on the error stream.
CString WrongOptionText(const CString& option);

/// Why a given path does not show as a selected file of the folder that opens.
enum class NotShownReason {
    Missing,
    NotLocal,
    Malformed,
    UnreadableFolder,
    InUnreadableFolder,
    OffTheDrives, ///< a folder that none of the drives holds
    OtherFolder,  ///< a folder, or a file elsewhere than in the folder that opens
    NotListed,    ///< a file of that folder that its file list does not show
};

/// The folder to open at start and the files to select there, read from the paths of the command line.
struct StartFiles {
    /// A file to select, and the path it was given as (for the message, should it not show).
    struct Chosen {
        std::string name;
        CString given;
    };
    struct NotShown {
        NotShownReason reason;
        CString given;
    };

    std::size_t given = 0;          ///< how many paths there were
    std::string folder;             ///< real path of the folder to open; empty: none, the home folder stays
    CString folderGiven;            ///< the path that named that folder itself, if one did
    std::vector<Chosen> files;      ///< bare names in the order given, each once
    std::vector<NotShown> notShown; ///< in the order of the reasons, then as given

    /// Marks every path that was to show in the folder as not shown, for reason: the folder could not be entered.
    void FolderFailed(NotShownReason reason);
    /// Notes file, which the folder's list does not show, as not shown, for what the disk says it is.
    void NoteNotListed(const Chosen& file);
};

/// Reads paths against the disk, relative ones from the current directory. The folder that opens is the
/// first path's that can be shown: a folder itself, a file's folder. Files of that folder are chosen, to be
/// checked against its listing; the rest is noted as not shown. A folder that none of the drives holds is
/// noted so too.
StartFiles ResolveStartFiles(const std::vector<CString>& paths);

/// The names of chosen files, looked up as every entry of a folder's list passes: a flat table, since a list
/// of 100,000 entries asks it 100,000 times, most of them for names that are not there.
class StartFileNames {
  public:
    explicit StartFileNames(const std::vector<StartFiles::Chosen>& files);
    /// The index into files of the file named name, or -1.
    int Find(std::string_view name) const;

  private:
    const std::vector<StartFiles::Chosen>& m_files;
    std::vector<std::size_t> m_hashes; ///< of each file's name
    std::vector<int> m_slots;          ///< index + 1 into files, 0 for none; a power of two long
};

/// The message box text that says how many of the given paths could not be shown, and why (one line per
/// reason, with an example); empty when every path shows.
CString NotShownMessage(const StartFiles& start);

} // namespace corvane
