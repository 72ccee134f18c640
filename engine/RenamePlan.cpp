#include "engine/RenamePlan.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/Batch.h"
#include "platform/core/Rename.h"
#include "platform/core/Unicode.h"

namespace corvane {

namespace {

constexpr std::size_t kNone = SIZE_MAX;

enum class Verdict : std::uint8_t { Unknown, Succeeds, Fails };

// A pass's requests by one of their names, as request numbers in one flat table probed in a line: a standard
// map's node per request, a cache miss on each lookup, took half of a plan's time at a hundred thousand files.
// The names are the requests' own keys, looked up by number; a request taken out leaves a mark that lookups
// pass over.
class RequestsByKey {
  public:
    RequestsByKey(const std::vector<std::string_view>& keys, std::size_t count) : m_keys(keys) {
        std::size_t size = 16;
        while (size < 2 * count) {
            size *= 2;
        }
        m_slots.assign(size, Slot{0, kEmpty});
    }

    /// The request whose key is key, or kNone.
    std::size_t Find(std::string_view key) const {
        const std::size_t hash = std::hash<std::string_view>{}(key);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = hash & mask; m_slots[at].request != kEmpty; at = (at + 1) & mask) {
            const Slot& slot = m_slots[at];
            if (slot.request != kGone && slot.hash == static_cast<std::uint32_t>(hash) && m_keys[slot.request] == key) {
                return slot.request;
            }
        }
        return kNone;
    }
    bool Contains(std::string_view key) const { return Find(key) != kNone; }

    /// Puts request in under its key unless another request holds that key; returns whether it went in.
    bool Insert(std::size_t request) {
        const std::string_view key = m_keys[request];
        const std::size_t hash = std::hash<std::string_view>{}(key);
        const std::size_t mask = m_slots.size() - 1;
        std::size_t free = m_slots.size();
        std::size_t at = hash & mask;
        for (; m_slots[at].request != kEmpty; at = (at + 1) & mask) {
            const Slot& slot = m_slots[at];
            if (slot.request == kGone) {
                free = free == m_slots.size() ? at : free;
            } else if (slot.hash == static_cast<std::uint32_t>(hash) && m_keys[slot.request] == key) {
                return false;
            }
        }
        m_slots[free == m_slots.size() ? at : free] =
            Slot{static_cast<std::uint32_t>(hash), static_cast<std::uint32_t>(request)};
        return true;
    }

    /// Takes out the request held under key, if any.
    void Erase(std::string_view key) {
        const std::size_t hash = std::hash<std::string_view>{}(key);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = hash & mask; m_slots[at].request != kEmpty; at = (at + 1) & mask) {
            Slot& slot = m_slots[at];
            if (slot.request != kGone && slot.hash == static_cast<std::uint32_t>(hash) && m_keys[slot.request] == key) {
                slot.request = kGone;
                return;
            }
        }
    }

  private:
    static constexpr std::uint32_t kEmpty = UINT32_MAX;
    static constexpr std::uint32_t kGone = UINT32_MAX - 1;
    struct Slot {
        std::uint32_t hash; ///< the low half of the key's hash, compared before the key
        std::uint32_t request;
    };
    const std::vector<std::string_view>& m_keys;
    std::vector<Slot> m_slots;
};

} // namespace

RenamePlan PlanRenames(std::span<const RenameRequest> requests, const std::function<bool(const CString&)>& heldByOthers,
                       bool ignoresCase, MakeWay makeWay, SkipFailures skip) {
    const std::size_t count = requests.size();
    RenamePlan plan;
    plan.outcome.reserve(count);
    for (const RenameRequest& request : requests) {
        plan.outcome.push_back(request.foreseen);
    }
    const auto addOwnStep = [&](std::size_t i) {
        if (Fails(plan.outcome[i])) {
            if (skip == SkipFailures::On) {
                ++plan.skipped;
                return;
            }
            plan.steps.push_back({requests[i].oldName, requests[i].newName, i, StepKind::Fails});
            return;
        }
        plan.steps.push_back({requests[i].oldName, requests[i].newName, i, StepKind::Rename});
    };
    if (makeWay == MakeWay::Off) {
        plan.steps.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            addOwnStep(i);
        }
        return plan;
    }

    // Names as the file system looks them up: the names themselves where letter case counts, so that a plan
    // over a hundred thousand files copies none of them.
    std::string buffer;
    const auto key = [&](const CString& name) {
        return ignoresCase ? std::string(FoldLetterCase(name.str(), buffer)) : name.str();
    };
    std::deque<std::string> folded;
    const auto keyOf = [&](const CString& name) -> std::string_view {
        return ignoresCase ? std::string_view(folded.emplace_back(FoldLetterCase(name.str(), buffer))) : name.str();
    };
    std::vector<std::string_view> oldKeys;
    std::vector<std::string_view> newKeys;
    oldKeys.reserve(count);
    newKeys.reserve(count);
    if (count >= UINT32_MAX - 1) {
        throw std::length_error("too many renames to plan");
    }
    for (std::size_t i = 0; i < count; ++i) {
        oldKeys.push_back(keyOf(requests[i].oldName));
        newKeys.push_back(keyOf(requests[i].newName));
    }
    RequestsByKey byOld(oldKeys, count);
    for (std::size_t i = 0; i < count; ++i) {
        byOld.Insert(i);
    }

    // What succeeded as asked keeps its name first, so that making way never costs a file its success; the
    // requests that failed on a selected file's name then claim theirs in batch order.
    std::vector<Verdict> verdict(count, Verdict::Fails);
    RequestsByKey claimed(newKeys, count);
    for (std::size_t i = 0; i < count; ++i) {
        if (plan.outcome[i] == PreviewStatus::Renamed || plan.outcome[i] == PreviewStatus::Unchanged) {
            verdict[i] = Verdict::Succeeds;
            claimed.Insert(i);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (plan.outcome[i] == PreviewStatus::TakenBySelection && claimed.Insert(i)) {
            verdict[i] = Verdict::Unknown;
        }
    }
    const auto frees = [&](std::size_t i) { return verdict[i] == Verdict::Succeeds && oldKeys[i] != newKeys[i]; };
    const auto holderOf = [&](std::size_t i) {
        const std::size_t found = byOld.Find(newKeys[i]);
        return found == i ? kNone : found;
    };

    // A claimer succeeds when the file that holds its name moves away; following those holders ends at a
    // decided request, at a name no request frees, or back at the claimer: a cycle, where each file frees the
    // name the one before it wants.
    std::vector<std::size_t> path;
    std::vector<char> onPath(count, 0);
    for (std::size_t start = 0; start < count; ++start) {
        if (verdict[start] != Verdict::Unknown) {
            continue;
        }
        path.clear();
        bool succeeds = false;
        for (std::size_t at = start;;) {
            path.push_back(at);
            onPath[at] = 1;
            const std::size_t holder = holderOf(at);
            if (holder == kNone) {
                break;
            }
            if (onPath[holder] != 0) {
                succeeds = true;
                break;
            }
            if (verdict[holder] != Verdict::Unknown) {
                succeeds = frees(holder);
                break;
            }
            at = holder;
        }
        for (const std::size_t i : path) {
            onPath[i] = 0;
            verdict[i] = succeeds ? Verdict::Succeeds : Verdict::Fails;
            if (succeeds) {
                plan.outcome[i] = PreviewStatus::Renamed;
            } else {
                claimed.Erase(newKeys[i]);
            }
        }
    }

    // A temporary name that nothing holds and nothing asks for.
    std::unordered_set<std::string> temporaries;
    const auto temporaryFor = [&](const CString& name) {
        for (int attempt = 1;; ++attempt) {
            CString temporary = TemporaryNameFor(name, attempt);
            std::string temporaryKey = key(temporary);
            if (!byOld.Contains(temporaryKey) && !claimed.Contains(temporaryKey) &&
                !temporaries.contains(temporaryKey) && !heldByOthers(temporary)) {
                temporaries.insert(std::move(temporaryKey));
                return temporary;
            }
        }
    };

    // A rename foreseen to fail on a name that a later step takes runs after that step, so that it fails as
    // foreseen instead of taking the name first.
    std::vector<char> emitted(count, 0);
    std::unordered_multimap<std::size_t, std::size_t> waiting;
    const auto markEmitted = [&](std::size_t i) {
        emitted[i] = 1;
        const auto [first, last] = waiting.equal_range(i);
        std::vector<std::size_t> after;
        for (auto it = first; it != last; ++it) {
            after.push_back(it->second);
        }
        waiting.erase(i);
        for (const std::size_t k : after) {
            addOwnStep(k);
        }
    };
    plan.steps.reserve(count + count / 8);
    // A file gone before the batch began fails first: once other steps ran, a file may stand under its name.
    for (std::size_t i = 0; i < count; ++i) {
        if (plan.outcome[i] == PreviewStatus::Missing) {
            addOwnStep(i);
            emitted[i] = 1;
        }
    }
    for (std::size_t start = 0; start < count; ++start) {
        if (emitted[start] != 0) {
            continue;
        }
        if (!frees(start)) {
            if (Fails(plan.outcome[start])) {
                const std::size_t found = claimed.Find(newKeys[start]);
                if (found != kNone && found != start && emitted[found] == 0) {
                    emitted[start] = 1;
                    waiting.emplace(found, start);
                    continue;
                }
            }
            addOwnStep(start);
            markEmitted(start);
            continue;
        }
        path.clear();
        bool cycle = false;
        for (std::size_t at = start;;) {
            path.push_back(at);
            onPath[at] = 1;
            const std::size_t holder = holderOf(at);
            if (holder == kNone || emitted[holder] != 0 || !frees(holder)) {
                break;
            }
            if (onPath[holder] != 0) {
                cycle = true;
                break;
            }
            at = holder;
        }
        for (const std::size_t i : path) {
            onPath[i] = 0;
        }
        CString temporary;
        if (cycle) {
            temporary = temporaryFor(requests[start].oldName);
            plan.steps.push_back({requests[start].oldName, temporary, start, StepKind::ToTemporary});
        }
        for (std::size_t k = path.size(); k-- > (cycle ? 1 : 0);) {
            plan.steps.push_back({requests[path[k]].oldName, requests[path[k]].newName, path[k], StepKind::Rename});
            markEmitted(path[k]);
        }
        if (cycle) {
            plan.steps.push_back({temporary, requests[start].newName, start, StepKind::FromTemporary});
            markEmitted(start);
        }
    }
    return plan;
}

std::function<bool(const CString&)> HeldByOthers(const FolderSnapshot& folder,
                                                 std::span<const RenameRequest> requests) {
    const bool ignoresCase = folder.ignoresCase;
    std::string buffer;
    const auto key = [&buffer, ignoresCase](std::string_view name) {
        return ignoresCase ? std::string(FoldLetterCase(name, buffer)) : std::string(name);
    };
    std::unordered_set<std::string> renamed;
    for (const RenameRequest& request : requests) {
        renamed.insert(key(request.oldName.str()));
    }
    auto held = std::make_shared<std::unordered_set<std::string>>();
    for (std::size_t i = 0; i < folder.names.size(); ++i) {
        std::string name = key(folder.names[i]);
        if (!renamed.contains(name)) {
            held->insert(std::move(name));
        }
    }
    return [held, ignoresCase](const CString& name) {
        std::string buffer;
        return held->contains(ignoresCase ? std::string(FoldLetterCase(name.str(), buffer)) : name.str());
    };
}

RenamePlan PlanBatch(std::span<const RenameRequest> requests, const std::function<bool(const CString&)>& heldByOthers,
                     bool ignoresCase, MakeWay makeWay, SkipFailures skip) {
    // A pass is planned on its own up to a request for a name that an earlier one of the pass gave: that request
    // renames the file that came there, so it must follow, and what follows it is planned after.
    std::vector<std::span<const RenameRequest>> passes;
    std::string buffer;
    std::unordered_set<std::string> given;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= requests.size(); ++i) {
        std::string oldKey;
        if (i < requests.size()) {
            oldKey = ignoresCase ? std::string(FoldLetterCase(requests[i].oldName.str(), buffer))
                                 : requests[i].oldName.str();
        }
        if (i > begin && (i == requests.size() || requests[i].startsPass || given.contains(oldKey))) {
            passes.push_back(requests.subspan(begin, i - begin));
            begin = i;
            given.clear();
        }
        if (i < requests.size() && requests[i].foreseen == PreviewStatus::Renamed) {
            std::string newKey = ignoresCase ? std::string(FoldLetterCase(requests[i].newName.str(), buffer))
                                             : requests[i].newName.str();
            if (newKey != oldKey) {
                given.insert(std::move(newKey));
            }
        }
    }
    const auto plan = [&](MakeWay way) {
        RenamePlan whole;
        std::size_t offset = 0;
        for (std::size_t p = 0; p < passes.size(); ++p) {
            RenamePlan pass = PlanRenames(passes[p], heldByOthers, ignoresCase, way, skip);
            for (std::size_t i = 0; way == MakeWay::On && p + 1 < passes.size() && i < pass.outcome.size(); ++i) {
                if (pass.outcome[i] != passes[p][i].foreseen) {
                    return std::optional<RenamePlan>();
                }
            }
            for (PlannedStep& step : pass.steps) {
                step.request += offset;
                whole.steps.push_back(std::move(step));
            }
            whole.outcome.insert(whole.outcome.end(), pass.outcome.begin(), pass.outcome.end());
            whole.skipped += pass.skipped;
            offset += passes[p].size();
        }
        return std::optional<RenamePlan>(std::move(whole));
    };
    if (std::optional<RenamePlan> made = plan(makeWay)) {
        return std::move(*made);
    }
    return std::move(*plan(MakeWay::Off));
}

bool RunPlan(const BatchContext& context, const RenamePlan& plan) {
    const std::size_t total = plan.steps.size();
    std::size_t aside = kNone; // the request whose file stepped aside, if that step failed
    for (std::size_t i = 0; i < total; ++i) {
        if (!BatchKeepsGoing(context, i, total)) {
            return false;
        }
        const PlannedStep& step = plan.steps[i];
        // A file that could not step aside is still under its own name: its second step would only ask again.
        if (step.kind == StepKind::FromTemporary && step.request == aside) {
            continue;
        }
        const RenameOutcome outcome = RenameOrAsk(context, step.from, step.to);
        if (outcome == RenameOutcome::NotRenamedStop) {
            return false;
        }
        if (step.kind == StepKind::ToTemporary && outcome != RenameOutcome::Renamed) {
            aside = step.request;
        }
    }
    return true;
}

} // namespace corvane
