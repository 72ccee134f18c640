#include "engine/History.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <fcntl.h>
#include <limits>
#include <string_view>
#include <sys/stat.h>

#include "platform/core/DriveTable.h"
#include "platform/core/MessageBox.h"

namespace corvane {

namespace {

enum class Direction { Back, Again };

void keepAtMost(std::vector<BatchRecord>& records) {
    if (records.size() > RenameHistory::kKept) {
        records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(RenameHistory::kKept));
    }
}

// Whether the file at name in folder is still the one the step renamed: another program may have put its own
// file there meanwhile, which undo must never move.
bool stillTheFile(const FolderHandle& folder, const CString& name, ino_t inode) {
    struct stat info {};
    return inode != 0 && ::fstatat(folder.Descriptor(), name.str().c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           info.st_ino == inode && info.st_dev == folder.Identity().device;
}

// Plays the newest record of from in its folder; what succeeded moves to to, what did not stays in from.
Replayed replay(std::vector<BatchRecord>& from, std::vector<BatchRecord>& to, Direction direction,
                BatchObserver* observer) {
    BatchRecord& record = from.back();
    const FolderHandle folder = FindFolder(record.folder);
    if (!folder.IsOpen()) {
        AfxMessageBox(CString(kFolderGoneMessage) + "\n\n" + FolderShownAs(record.folder.path), MB_OK);
        return {false, record.folder.path, record.folder.identity};
    }
    if (!folder.Path().empty()) {
        record.folder.path = folder.Path();
    }
    BatchContext context;
    context.folder = &folder;
    context.observer = observer;
    // The walk only marks what went through; the record is split after it, chunk by chunk, so that a million
    // steps never stand in memory twice.
    const std::size_t count = record.steps.size();
    std::vector<bool> through(count, false);
    for (std::size_t k = 0; k < count; ++k) {
        // Back: the last rename first, so that a chain (b to c, then a to b) unwinds in order.
        const std::size_t index = direction == Direction::Back ? count - 1 - k : k;
        const RenameStepView step = record.steps[index];
        if (!BatchKeepsGoing(context, k, count)) {
            break;
        }
        const CString at(direction == Direction::Back ? step.newName : step.oldName);
        const CString wanted(direction == Direction::Back ? step.oldName : step.newName);
        RenameOutcome outcome;
        if (stillTheFile(folder, at, step.inode)) {
            outcome = RenameOrAsk(context, at, wanted);
        } else {
            outcome = AfxMessageBox(kRenameErrorPrompt, MB_YESNO) == IDNO ? RenameOutcome::NotRenamedStop
                                                                          : RenameOutcome::NotRenamedGoOn;
        }
        if (outcome == RenameOutcome::NotRenamedStop) {
            break; // what was not tried stays to be undone later
        }
        through[index] = outcome == RenameOutcome::Renamed;
    }
    const Replayed where{true, record.folder.path, folder.Identity()};
    RenameSteps done = record.steps.Take(through);
    if (!done.empty()) {
        to.push_back({record.label, record.folder, std::move(done)});
        keepAtMost(to);
    }
    if (record.steps.empty()) {
        from.pop_back();
    }
    return where;
}

} // namespace

CString FolderShownAs(const std::string& realPath) {
    std::string shown = DriveViewOfRealPath(realPath).str();
    if (shown.empty()) {
        return CString(realPath);
    }
    if (shown.back() != '\\') {
        shown += '\\';
    }
    return CString(shown);
}

namespace {

// A step from a name an earlier step gave is the same file renamed again (the second pass of Case and Space).
// The names given and not yet renamed again are kept in one flat table of step numbers, open addressing: the
// menu asks after every batch, and a million steps in a node per name took a third of a second each time.
// Number is wide enough for every step's number plus one, and for a mark of its own.
template <typename Number> std::size_t countFiles(const RenameSteps& steps) {
    constexpr Number kEmpty = 0;
    constexpr Number kGone = std::numeric_limits<Number>::max(); // renamed again: passed over, reused by inserts
    std::size_t capacity = 16;
    while (capacity < steps.size() * 2) {
        capacity *= 2;
    }
    std::vector<Number> table(capacity, kEmpty); // a step's number plus one
    const std::size_t mask = capacity - 1;
    const std::hash<std::string_view> hash;
    std::size_t files = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const RenameStepView step = steps[i];
        const std::string_view from = step.oldName;
        bool again = false;
        for (std::size_t at = hash(from) & mask; table[at] != kEmpty; at = (at + 1) & mask) {
            if (table[at] != kGone && steps[table[at] - 1].newName == from) {
                table[at] = kGone;
                again = true;
                break;
            }
        }
        files += again ? 0 : 1;
        const std::string_view to = step.newName;
        std::size_t free = capacity;
        bool known = false;
        for (std::size_t at = hash(to) & mask; table[at] != kEmpty; at = (at + 1) & mask) {
            if (table[at] == kGone) {
                free = free == capacity ? at : free; // the first one on the way
            } else if (steps[table[at] - 1].newName == to) {
                known = true;
                break;
            }
        }
        if (!known) {
            if (free == capacity) {
                std::size_t at = hash(to) & mask;
                while (table[at] != kEmpty) {
                    at = (at + 1) & mask;
                }
                free = at;
            }
            table[free] = static_cast<Number>(i + 1);
        }
    }
    return files;
}

} // namespace

std::size_t BatchRecord::Files() const {
    return steps.size() < std::numeric_limits<std::uint32_t>::max() ? countFiles<std::uint32_t>(steps)
                                                                    : countFiles<std::uint64_t>(steps);
}

void RenameHistory::Add(BatchRecord record) {
    if (record.steps.empty()) {
        return;
    }
    record.steps.shrink_to_fit(); // kept for the whole run: no growth slack
    m_undo.push_back(std::move(record));
    keepAtMost(m_undo);
    m_redo.clear();
}

std::optional<Replayed> RenameHistory::Undo(BatchObserver* observer) {
    if (m_undo.empty()) {
        return std::nullopt;
    }
    return replay(m_undo, m_redo, Direction::Back, observer);
}

std::optional<Replayed> RenameHistory::Redo(BatchObserver* observer) {
    if (m_redo.empty()) {
        return std::nullopt;
    }
    return replay(m_redo, m_undo, Direction::Again, observer);
}

} // namespace corvane
