#include "engine/History.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <fcntl.h>
#include <iterator>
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
bool stillTheFile(const FolderHandle& folder, const CString& name, const RenameStep& step) {
    struct stat info {};
    return step.inode != 0 && ::fstatat(folder.Descriptor(), name.str().c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           info.st_ino == step.inode && info.st_dev == folder.Identity().device;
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
    // What went through is packed in place, towards the end the walk starts from: a million steps copied to
    // a second list would cost their size once more. What did not go through is most often nothing.
    std::vector<RenameStep> left;
    bool stopped = false;
    const std::size_t count = record.steps.size();
    std::size_t kept = 0; // steps gone through so far
    for (std::size_t k = 0; k < count; ++k) {
        // Back: the last rename first, so that a chain (b to c, then a to b) unwinds in order.
        RenameStep& step = record.steps[direction == Direction::Back ? count - 1 - k : k];
        const CString& at = direction == Direction::Back ? step.newName : step.oldName;
        const CString& wanted = direction == Direction::Back ? step.oldName : step.newName;
        stopped = stopped || !BatchKeepsGoing(context, k, count);
        RenameOutcome outcome = RenameOutcome::NotRenamedStop;
        if (!stopped) {
            if (stillTheFile(folder, at, step)) {
                outcome = RenameOrAsk(context, at, wanted);
            } else {
                outcome = AfxMessageBox(kRenameErrorPrompt, MB_YESNO) == IDNO ? RenameOutcome::NotRenamedStop
                                                                              : RenameOutcome::NotRenamedGoOn;
            }
        }
        stopped = stopped || outcome == RenameOutcome::NotRenamedStop;
        if (outcome == RenameOutcome::Renamed) {
            // Never ahead of the walk: the place written is one the walk has passed or stands on.
            RenameStep& place = record.steps[direction == Direction::Back ? count - 1 - kept : kept];
            if (&place != &step) {
                place = std::move(step);
            }
            ++kept;
        } else {
            left.push_back(std::move(step));
        }
    }
    std::vector<RenameStep> done;
    if (kept == count) {
        done = std::move(record.steps);
    } else {
        const auto first = direction == Direction::Back ? record.steps.end() - static_cast<std::ptrdiff_t>(kept)
                                                        : record.steps.begin();
        done.assign(std::make_move_iterator(first), std::make_move_iterator(first + static_cast<std::ptrdiff_t>(kept)));
    }
    if (direction == Direction::Back) {
        // Left was built last step first; both keep the order the renames were made in.
        std::reverse(left.begin(), left.end());
    }
    const Replayed where{true, record.folder.path, folder.Identity()};
    if (!done.empty()) {
        if (done.size() < count) {
            done.shrink_to_fit(); // kept for the whole run: no room for the steps that stayed
        }
        to.push_back({record.label, record.folder, std::move(done)});
        keepAtMost(to);
    }
    if (left.empty()) {
        from.pop_back();
    } else {
        record.steps = std::move(left);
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

std::size_t BatchRecord::Files() const {
    // A step from a name an earlier step gave is the same file renamed again (the second pass of Case and
    // Space). The names given and not yet renamed again are kept in one flat table of step numbers, open
    // addressing: the menu asks after every batch, and a million steps in a node per name took a third of a
    // second each time.
    constexpr std::uint32_t kEmpty = 0;
    constexpr std::uint32_t kGone = UINT32_MAX; // renamed again: passed over by lookups, reused by inserts
    std::size_t capacity = 16;
    while (capacity < steps.size() * 2) {
        capacity *= 2;
    }
    std::vector<std::uint32_t> table(capacity, kEmpty); // a step's number plus one
    const std::size_t mask = capacity - 1;
    const std::hash<std::string_view> hash;
    std::size_t files = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string_view from = steps[i].oldName.str();
        bool again = false;
        for (std::size_t at = hash(from) & mask; table[at] != kEmpty; at = (at + 1) & mask) {
            if (table[at] != kGone && steps[table[at] - 1].newName.str() == from) {
                table[at] = kGone;
                again = true;
                break;
            }
        }
        files += again ? 0 : 1;
        const std::string_view to = steps[i].newName.str();
        std::size_t free = capacity;
        bool known = false;
        for (std::size_t at = hash(to) & mask; table[at] != kEmpty; at = (at + 1) & mask) {
            if (table[at] == kGone) {
                free = free == capacity ? at : free; // the first one on the way
            } else if (steps[table[at] - 1].newName.str() == to) {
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
            table[free] = static_cast<std::uint32_t>(i + 1);
        }
    }
    return files;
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
