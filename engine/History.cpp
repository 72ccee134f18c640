#include "engine/History.h"

#include <algorithm>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unordered_set>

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
    std::vector<RenameStep> done;
    std::vector<RenameStep> left;
    bool stopped = false;
    const std::size_t count = record.steps.size();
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
        (outcome == RenameOutcome::Renamed ? done : left).push_back(std::move(step));
    }
    if (direction == Direction::Back) {
        // Both lists were built last step first; each keeps the order the renames were made in.
        std::reverse(done.begin(), done.end());
        std::reverse(left.begin(), left.end());
    }
    const Replayed where{true, record.folder.path, folder.Identity()};
    if (!done.empty()) {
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
    // Space).
    std::unordered_set<std::string_view> given;
    given.reserve(steps.size());
    std::size_t files = 0;
    for (const RenameStep& step : steps) {
        if (!given.erase(step.oldName.str())) {
            ++files;
        }
        given.insert(step.newName.str());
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
