#include "engine/History.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace corvane {

namespace {

enum class Direction { Back, Again };

// Plays the newest record of from in its folder; what succeeded moves to to, what did not stays in from.
void replay(std::vector<BatchRecord>& from, std::vector<BatchRecord>& to, Direction direction) {
    BatchRecord& record = from.back();
    const HeldDirectory here = HeldDirectory::Current();
    std::vector<RenameStep> done;
    std::vector<RenameStep> left;
    bool stopped = false;
    if (record.folder.Enter()) {
        const std::size_t count = record.steps.size();
        for (std::size_t k = 0; k < count; ++k) {
            // Back: the last rename first, so that a chain (b to c, then a to b) unwinds in order.
            RenameStep& step = record.steps[direction == Direction::Back ? count - 1 - k : k];
            stopped = stopped || !BatchKeepsGoing(k, count);
            const RenameOutcome outcome =
                stopped ? RenameOutcome::NotRenamedStop
                        : (direction == Direction::Back ? RenameOrAsk(step.newName, step.oldName)
                                                        : RenameOrAsk(step.oldName, step.newName));
            stopped = stopped || outcome == RenameOutcome::NotRenamedStop;
            (outcome == RenameOutcome::Renamed ? done : left).push_back(std::move(step));
        }
        here.Enter();
    } else {
        left = std::move(record.steps);
    }
    if (direction == Direction::Back) {
        // Both lists were built last step first; each keeps the order the renames were made in.
        std::reverse(done.begin(), done.end());
        std::reverse(left.begin(), left.end());
    }
    if (!done.empty()) {
        to.push_back({record.label, record.folder.Duplicate(), std::move(done)});
    }
    if (left.empty()) {
        from.pop_back();
    } else {
        record.steps = std::move(left);
    }
}

} // namespace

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
    m_redo.clear();
}

bool RenameHistory::Undo() {
    if (m_undo.empty()) {
        return false;
    }
    replay(m_undo, m_redo, Direction::Back);
    return true;
}

bool RenameHistory::Redo() {
    if (m_redo.empty()) {
        return false;
    }
    replay(m_redo, m_undo, Direction::Again);
    return true;
}

} // namespace corvane
