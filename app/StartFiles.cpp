/*
 * Turns the program's arguments into a text to print, or into one folder to open and the files to
 * select in it. ParseCommandLine parts options from paths, ResolveStartFiles reads the paths into
 * a StartFiles, and StartFileNames looks names up among the chosen files. What fails to show later
 * is recorded by FolderFailed or NoteNotListed, and NotShownMessage puts the record into words.
 * ResolveStartFiles and both recording methods leave notShown sorted by reason, which the message
 * needs because it counts runs of equal reasons.
 */
#include "app/StartFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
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
            // The first option met decides, and paths collected before it are dropped: "a.txt
            // --help -x" asks for help, while "-x --help" reports -x.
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

// Moves the given folder path and all chosen files over to notShown and leaves folder empty, which
// makes NotShownMessage add that the home folder is used. A second call finds folder empty and
// changes nothing.
void StartFiles::FolderFailed(NotShownReason reason) {
    if (folder.empty()) {
        return;
    }
    // The folder's own path, when it was given, and every file chosen in it.
    if (!folderGiven.IsEmpty()) {
        notShown.push_back({reason, folderGiven});
        folderGiven = CString();
    }
    // The wording for UnreadableFolder says that the path is itself a folder, so files need the
    // reason that speaks of the folder they are in. Other reasons fit both and pass unchanged.
    const NotShownReason filesReason =
        reason == NotShownReason::UnreadableFolder ? NotShownReason::InUnreadableFolder : reason;
    for (Chosen& file : files) {
        notShown.push_back({filesReason, file.given});
    }
    files.clear();
    folder.clear();
    // The new entries went to the end, whatever their reason. A stable sort groups them again and
    // keeps the given order within each reason.
    std::stable_sort(notShown.begin(), notShown.end(),
                     [](const NotShown& a, const NotShown& b) { return a.reason < b.reason; });
}

void StartFiles::NoteNotListed(const Chosen& file) {
    // The path is read again from the folder it was found to be in, since the current directory has moved.
    const StartEntry entry = StartPathReader().Read(CString(folder + "/" + file.name));
    // Stays as it is when the path still reads as a file, or as a kind that neither branch below
    // names.
    NotShownReason reason = NotShownReason::NotListed;
    if (entry.kind == StartEntry::Kind::Missing) {
        reason = NotShownReason::Missing;
    } else if (entry.kind == StartEntry::Kind::Folder || entry.kind == StartEntry::Kind::UnreadableFolder) {
        reason = NotShownReason::OtherFolder;
    }
    // upper_bound finds the place behind the last entry of the same reason, so the list stays
    // sorted and equal reasons stay in order of arrival. This relies on notShown being sorted
    // already.
    const auto after = std::upper_bound(notShown.begin(), notShown.end(), reason,
                                        [](NotShownReason r, const NotShown& shown) { return r < shown.reason; });
    notShown.insert(after, {reason, file.given});
}

// Each path ends in one of three ways: it sets or matches the folder, it is a repeat and is
// dropped without a note, or it goes to notShown. Inside the switch, continue means the path is
// dealt with, and break leads to the push_back below the switch.
StartFiles ResolveStartFiles(const std::vector<CString>& paths) {
    StartFiles start;
    start.given = paths.size();
    StartPathReader reader;
    start.files.reserve(paths.size()); // never moved, so that chosen may point into it
    // Views of the names stored in files. A short string keeps its characters inside the object,
    // so a reallocation of files would leave the views dangling; each path adds at most one file,
    // so the reserved room is enough.
    std::unordered_set<std::string_view> chosen;
    for (const CString& path : paths) {
        // Once the folder is known, its files are taken from their paths alone: the folder's listing shows
        // which are there, and those that are not are looked at one by one afterwards (NoteNotListed).
        if (!start.folder.empty()) {
            if (std::optional<std::string> name = reader.NameIn(path, start.folder)) {
                if (!chosen.contains(*name)) {
                    // The view is taken from the stored element, not from the local name, which is
                    // moved from here and gone after this pass.
                    chosen.insert(start.files.emplace_back(StartFiles::Chosen{std::move(*name), path}).name);
                }
                continue;
            }
        }
        const StartEntry entry = reader.Read(path);
        NotShownReason reason = NotShownReason::Missing;
        switch (entry.kind) {
        case StartEntry::Kind::Folder:
        case StartEntry::Kind::File:
            if (start.folder.empty()) {
                // The folder stays unset here, so a later path can still decide which one opens.
                if (DriveViewOfRealPath(entry.folder).IsEmpty()) {
                    start.notShown.push_back({NotShownReason::OffTheDrives, path});
                    continue;
                }
                start.folder = entry.folder;
            }
            // The path that has just set the folder passes this test; it matters for later ones,
            // such as a second folder.
            if (entry.folder != start.folder) {
                reason = NotShownReason::OtherFolder;
                break;
            }
            if (entry.kind == StartEntry::Kind::Folder) {
                if (start.folderGiven.IsEmpty()) {
                    start.folderGiven = path;
                }
            } else if (!chosen.contains(entry.name)) {
                chosen.insert(start.files.emplace_back(StartFiles::Chosen{entry.name, path}).name);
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

// The length and the first and last eight bytes: most names of a folder differ there, and the list's every
// entry is hashed once, so a hash over every byte would cost more than the rare equal pair it saves.
std::size_t quickHash(std::string_view name) {
    // Shorter names have no eight bytes to copy, and the memcpy calls would read outside them.
    if (name.size() < 8) {
        return std::hash<std::string_view>{}(name);
    }
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::memcpy(&head, name.data(), 8);
    // For 8 to 15 bytes the two pieces overlap. In a name of 20 bytes they cover 0 to 7 and 12 to
    // 19, so names that differ only in bytes 8 to 11 hash alike and Find must compare them in
    // full.
    std::memcpy(&tail, name.data() + name.size() - 8, 8);
    std::uint64_t hash = (head * 0x9E3779B97F4A7C15ULL) ^ (tail + name.size()) * 0xC2B2AE3D27D4EB4FULL;
    // The low bits of a product depend only on the low bits of its factors, and the table picks
    // slots by the low bits, so the high ones are folded down.
    hash ^= hash >> 29;
    return static_cast<std::size_t>(hash);
}

} // namespace

// Keeps a reference to files, not a copy: the vector must outlive this object and stay unchanged,
// since slots and hashes go by index.
StartFileNames::StartFileNames(const std::vector<StartFiles::Chosen>& files) : m_files(files) {
    std::size_t size = 16;
    // At least four slots per file: 100 files need 400 and get 512, and no files still get 16.
    // There is thus always an empty slot, which ends the probing loops here and in Find, and the
    // power of two lets a mask replace the remainder.
    while (size < files.size() * 4) {
        size *= 2;
    }
    m_slots.assign(size, 0);
    m_hashes.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::size_t hash = quickHash(files[i].name);
        m_hashes.push_back(hash);
        std::size_t slot = hash & (size - 1);
        while (m_slots[slot] != 0) {
            slot = (slot + 1) & (size - 1);
        }
        m_slots[slot] = static_cast<int>(i) + 1;
    }
}

int StartFileNames::Find(std::string_view name) const {
    const std::size_t hash = quickHash(name);
    const std::size_t mask = m_slots.size() - 1;
    // Nothing is ever removed from the table, so the first empty slot on the way proves that the
    // name is absent.
    for (std::size_t slot = hash & mask; m_slots[slot] != 0; slot = (slot + 1) & mask) {
        const auto file = static_cast<std::size_t>(m_slots[slot] - 1);
        // Comparing the stored hashes first spares most of the string comparisons when different
        // names share a run of slots.
        if (m_hashes[file] == hash && m_files[file].name == name) {
            return static_cast<int>(file);
        }
    }
    return -1;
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
        return {"is not a file of the folder shown", "are not files of the folder shown"};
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
            // Finds the end of the run that shares a reason. With Missing, Missing, OtherFolder
            // the first run is 0 to 2 and gives "2 do not exist, such as" with the first path; the
            // next gives "1 is not a file of the folder shown:" with its own.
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
