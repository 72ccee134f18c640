// The order in which one pass of a batch renames its files: as asked, or making way for names that the batch
// itself frees, and with or without the renames foreseen to fail.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "engine/Batch.h"
#include "engine/Preview.h"
#include "platform/core/CString.h"

namespace corvane {

/// One rename request of a pass, as the forecast saw it: in batch order, with the outcome it foresaw.
struct RenameRequest {
    CString oldName;
    CString newName;
    PreviewStatus foreseen = PreviewStatus::Renamed; ///< Renamed, Unchanged (a rename to itself) or a failure
    bool startsPass = false;                         ///< the first request of a pass over the names
};

enum class MakeWay : bool { Off, On };
enum class SkipFailures : bool { Off, On };

enum class StepKind : std::uint8_t {
    Rename,        ///< the request's own rename, foreseen to succeed
    ToTemporary,   ///< the first file of a cycle steps aside under a visible temporary name
    FromTemporary, ///< and takes its new name once the rest of the cycle has moved
    Fails,         ///< foreseen to fail: the batch asks, as it always did
};

struct PlannedStep {
    CString from;
    CString to;
    std::size_t request = 0; ///< the request the step belongs to
    StepKind kind = StepKind::Rename;
};

struct RenamePlan {
    std::vector<PlannedStep> steps;
    /// Per request: what the plan foresees (Renamed, Unchanged, or the failure it keeps). A skipped request
    /// keeps its failure here and has no step.
    std::vector<PreviewStatus> outcome;
    std::size_t skipped = 0; ///< requests foreseen to fail that have no step
};

/// Takes one pass's requests in batch order (each file at most once), whether an entry that no request renames
/// holds a name (an unselected one, or a selected file the rule leaves alone), whether the folder ignores letter case,
/// and the two options; returns the steps to run. With making way, a request that failed only on a name held by a
/// selected file that the pass renames away succeeds: chains run from their free end, and a cycle sends its first file
/// through "(renaming) name", one extra rename. A request that succeeded as asked always still succeeds. Without either
/// option the steps are the requests themselves, in order.
RenamePlan PlanRenames(std::span<const RenameRequest> requests, const std::function<bool(const CString&)>& heldByOthers,
                       bool ignoresCase, MakeWay makeWay, SkipFailures skip);

/// Takes the folder as the forecast read it and the batch's requests; returns whether an entry that no request
/// renames holds a name, as PlanRenames asks it. The answer copies what it needs.
std::function<bool(const CString&)> HeldByOthers(const FolderSnapshot& folder, std::span<const RenameRequest> requests);

/// Takes a whole batch's requests, as the forecast hands them over, and the rest as PlanRenames; returns the
/// plan of its passes one after the other. A batch of two passes makes way only where that changes nothing
/// but its last pass: a later pass asks for names that the earlier ones gave as asked.
RenamePlan PlanBatch(std::span<const RenameRequest> requests, const std::function<bool(const CString&)>& heldByOthers,
                     bool ignoresCase, MakeWay makeWay, SkipFailures skip);

/// Takes a plan; runs its steps in order through RenameOrAsk, so that each is the never-overwrite rename, is
/// recorded for undo and asks when it fails, foreseen or not. Returns false when the user stopped it.
bool RunPlan(const BatchContext& context, const RenamePlan& plan);

} // namespace corvane
