#include "app/StartFiles.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/DriveTable.h"
#include "platform/core/StartPaths.h"
#include "res/Strings.h"

namespace corvane {

CommandLine ParseCommandLine(const std::vector<CString>& arguments) {
    CommandLine line;
    bool optionsEnded = false;
    for (const CString& argument : arguments) {
        const std::string& text = argument.str();
        if (optionsEnded || text.size() < 2 || text[0] != '-') {
            line.paths.push_back(argument);
        } else if (text == "--") {
            optionsEnded = true;
        } else if (text == "-h" || text == "--help") {
            return {CommandLine::Action::Help, {}, {}};
        } else if (text == "-V" || text == "--version") {
            return {CommandLine::Action::Version, {}, {}};
        } else {
            return {CommandLine::Action::WrongOption, {}, argument};
        }
    }
    return line;
}

CString HelpText() {
    return "Usage: corvane [FOLDER | FILE...]\n"
           "Rename many files at once, by one of seven rules.\n"
           "\n"
           "Without arguments Corvane opens the home folder, drive C:. Given a folder, it opens\n"
           "that folder; given files, it opens their folder with those files selected. Paths\n"
           "and file:// addresses are both taken, as file managers hand them over.\n"
           "\n"
           "  -h, --help     print this help and exit\n"
           "  -V, --version  print the version and exit\n"
           "  --             take every argument after it as a path, even one that begins with -\n"
           "\n"
           "The user guide is /usr/share/doc/corvane/Corvane.txt; see also corvane(1).\n";
}

CString VersionText() {
    // The version record writes "1, 0, 0, 1".
    std::string version = res::Version().productVersion;
    std::erase(version, ' ');
    std::replace(version.begin(), version.end(), ',', '.');
    return "Corvane " + version + "\n";
}

CString WrongOptionText(const CString& option) {
    return "corvane: unknown option '" + option.str() + "'\nTry 'corvane --help' for more information.\n";
}

void StartFiles::FolderFailed(NotShownReason reason) {
    if (folder.empty()) {
        return;
    }
    // The folder's own path, when it was given, and every file chosen in it.
    if (!folderGiven.IsEmpty()) {
        notShown.push_back({reason, folderGiven});
        folderGiven = CString();
    }
    for (Chosen& file : files) {
        notShown.push_back({reason, file.given});
    }
    files.clear();
    folder.clear();
    std::stable_sort(notShown.begin(), notShown.end(),
                     [](const NotShown& a, const NotShown& b) { return a.reason < b.reason; });
}

StartFiles ResolveStartFiles(const std::vector<CString>& paths) {
    StartFiles start;
    start.given = paths.size();
    StartPathReader reader;
    std::unordered_set<std::string> chosen;
    for (const CString& path : paths) {
        const StartEntry entry = reader.Read(path);
        NotShownReason reason = NotShownReason::Missing;
        switch (entry.kind) {
        case StartEntry::Kind::Folder:
        case StartEntry::Kind::File:
            if (start.folder.empty()) {
                if (DriveViewOfRealPath(entry.folder).IsEmpty()) {
                    start.notShown.push_back({NotShownReason::OffTheDrives, path});
                    continue;
                }
                start.folder = entry.folder;
            }
            if (entry.folder != start.folder) {
                reason = NotShownReason::OtherFolder;
                break;
            }
            if (entry.kind == StartEntry::Kind::Folder) {
                if (start.folderGiven.IsEmpty()) {
                    start.folderGiven = path;
                }
            } else if (chosen.insert(entry.name).second) {
                start.files.push_back({entry.name, path});
            }
            continue;
        case StartEntry::Kind::Missing:
            reason = NotShownReason::Missing;
            break;
        case StartEntry::Kind::NotLocal:
            reason = NotShownReason::NotLocal;
            break;
        case StartEntry::Kind::Malformed:
            reason = NotShownReason::Malformed;
            break;
        case StartEntry::Kind::UnreadableFolder:
            reason = NotShownReason::UnreadableFolder;
            break;
        case StartEntry::Kind::InUnreadableFolder:
            reason = NotShownReason::InUnreadableFolder;
            break;
        }
        start.notShown.push_back({reason, path});
    }
    std::stable_sort(start.notShown.begin(), start.notShown.end(),
                     [](const StartFiles::NotShown& a, const StartFiles::NotShown& b) { return a.reason < b.reason; });
    return start;
}

namespace {

// A path as the message shows it; an empty one would leave no trace.
std::string shown(const CString& given) {
    return given.IsEmpty() ? std::string("\"\"") : given.str();
}

struct ReasonText {
    const char* one;  ///< "does not exist"
    const char* many; ///< "do not exist"
};

ReasonText reasonText(NotShownReason reason) {
    switch (reason) {
    case NotShownReason::Missing:
        return {"does not exist", "do not exist"};
    case NotShownReason::NotLocal:
        return {"is not a local file or folder", "are not local files or folders"};
    case NotShownReason::Malformed:
        return {"is not a well-formed file address", "are not well-formed file addresses"};
    case NotShownReason::UnreadableFolder:
        return {"is a folder that cannot be read", "are folders that cannot be read"};
    case NotShownReason::InUnreadableFolder:
        return {"is in a folder that cannot be read", "are in folders that cannot be read"};
    case NotShownReason::OffTheDrives:
        return {"is on none of the drives", "are on none of the drives"};
    case NotShownReason::OtherFolder:
        return {"is not in the folder shown", "are not in the folder shown"};
    case NotShownReason::NotListed:
        return {"is not in the file list", "are not in the file list"};
    }
    return {"cannot be shown", "cannot be shown"};
}

} // namespace

CString NotShownMessage(const StartFiles& start) {
    const std::vector<StartFiles::NotShown>& notShown = start.notShown;
    if (notShown.empty()) {
        return {};
    }
    CString text;
    if (start.given == 1) {
        text = "Corvane could not show " + shown(notShown.front().given) + ": it " +
               reasonText(notShown.front().reason).one + ".";
    } else {
        text.Format("Corvane could not show %zu of the %zu files and folders it was given:", notShown.size(),
                    start.given);
        // One line per reason, in a fixed order, with the first path given for it.
        for (std::size_t first = 0; first < notShown.size();) {
            std::size_t end = first;
            while (end < notShown.size() && notShown[end].reason == notShown[first].reason) {
                ++end;
            }
            const std::size_t count = end - first;
            const ReasonText reason = reasonText(notShown[first].reason);
            CString line;
            line.Format("\n%zu %s%s%s", count, count == 1 ? reason.one : reason.many, count == 1 ? ": " : ", such as ",
                        shown(notShown[first].given).c_str());
            text += line;
            first = end;
        }
    }
    if (start.folder.empty()) {
        text += "\n\nCorvane starts in the home folder.";
    }
    return text;
}

} // namespace corvane
