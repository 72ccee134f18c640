/*
 * Turns a foreseen batch into preview rows and re-marks them for the two choices, making way and
 * skipping. ForeseeInFolder runs the batch against a forecast, giving the rows and, if wanted, the
 * rename requests. ShowChoices compares those requests with a plan that makes way and passes the
 * outcome to ShowPlan. ShowPlan leaves the foreseen rows as they are and sets only m_spared and
 * m_skipping, which Mark, Reason and SummaryText lay over them.
 */
#include "dialogs/PreviewRows.h"

#include <string>
#include <unordered_set>

#include "engine/Batch.h"

namespace corvane {

namespace {

// The sentence of the rename-error prompt that asks whether to go on.
std::string GoOnQuestion() {
    const std::string prompt = kRenameErrorPrompt;
    // Without a line break rfind gives npos, and npos + 1 wraps to 0, so the whole prompt is
    // returned.
    return prompt.substr(prompt.rfind('\n') + 1);
}

} // namespace

ForecastRows::ForecastRows(NameSpan selection, ForeseenRows rows)
    : m_selection(selection), m_rows(std::move(rows)) {}

// Requests and rows are numbered differently, so a spared request is matched to its row by names.
// If the request from a to b was foreseen to fail and the outcome no longer fails, the pair a, b
// goes into the set, and the row of a whose taken name is b is spared. File names cannot hold a
// NUL, so two different pairs never give the same key.
void ForecastRows::ShowPlan(std::span<const RenameRequest> requests, const std::vector<PreviewStatus>& outcome,
                            bool skipping) {
    m_skipping = skipping;
    m_spared.clear();
    std::unordered_set<std::string> spared; // old name, a NUL and the name asked for
    for (std::size_t i = 0; i < outcome.size() && i < requests.size(); ++i) {
        if (Fails(requests[i].foreseen) && !Fails(outcome[i])) {
            spared.insert(requests[i].oldName.str() + '\0' + requests[i].newName.str());
        }
    }
    // An empty m_spared is how spared() knows that no row is spared.
    if (spared.empty()) {
        return;
    }
    m_spared.assign(m_rows.size(), 0);
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows.Status(row) != PreviewStatus::TakenBySelection) {
            continue;
        }
        const std::string asked = '\0' + std::string(m_rows.TakenName(row));
        // The failed request may start from the selected name or from the name the forecast gives
        // the row, so both are tried.
        m_spared[row] = spared.contains(std::string(m_selection[row]) + asked) ||
                        spared.contains(std::string(m_rows.NewName(row)) + asked);
    }
}

PreviewMark ForecastRows::Mark(std::size_t row) const {
    const PreviewStatus status = m_rows.Status(row);
    // Tested before skipping: the row's own status still says it fails, though making way lets it
    // through.
    if (spared(row)) {
        return PreviewMark::Renamed;
    }
    if (m_skipping && Fails(status)) {
        return PreviewMark::Unchanged;
    }
    return Fails(status)                      ? PreviewMark::Fails
           : status == PreviewStatus::Renamed ? PreviewMark::Renamed
                                              : PreviewMark::Unchanged;
}

CString ForecastRows::Reason(std::size_t row) const {
    if (spared(row)) {
        return {};
    }
    if (m_skipping && Fails(m_rows.Status(row))) {
        // The cause stays readable behind the prefix, as in: skipped: "b" is taken by a selected
        // file.
        return CString("skipped: " + reasonAsAsked(row).str());
    }
    return reasonAsAsked(row);
}

CString ForecastRows::reasonAsAsked(std::size_t row) const {
    const auto taken = [&](const char* byWhom) {
        return CString("\"" + std::string(m_rows.TakenName(row)) + "\" is taken by " + byWhom);
    };
    switch (m_rows.Status(row)) {
    case PreviewStatus::TakenBySelection:
        return taken("a selected file");
    case PreviewStatus::TakenByOther:
        return taken("a file not selected");
    case PreviewStatus::Invalid:
        return "not a valid name";
    case PreviewStatus::Missing:
        return "file not found";
    case PreviewStatus::LeftAlone:
        return CString(std::string(m_rows.LeftAloneReason(row)));
    case PreviewStatus::Unchanged:
    case PreviewStatus::Renamed:
        break;
    }
    return {};
}

CString ForecastRows::SummaryText() const {
    // Summarize counts the rows as asked, so each spared one moves from failed to changed: 5 and 2
    // with one spared become 6 and 1.
    PreviewSummary summary = Summarize(m_rows);
    for (std::size_t row = 0; row < m_spared.size(); ++row) {
        if (m_spared[row] != 0) {
            ++summary.changed;
            --summary.failed;
        }
    }
    // Skipped failures raise no question, so this wording leaves out the sentence about stopping
    // to ask.
    if (m_skipping && summary.failed > 0) {
        return CString(std::to_string(summary.changed) + " will change, " + std::to_string(summary.unchanged) +
                       " unchanged" +
                       (summary.leftAlone > 0 ? " (" + std::to_string(summary.leftAlone) + " left alone)" : "") + ", " +
                       std::to_string(summary.failed) + " will be skipped without asking.");
    }
    std::string text = std::to_string(summary.changed) + " will change, " + std::to_string(summary.unchanged) +
                       " unchanged" +
                       (summary.leftAlone > 0 ? " (" + std::to_string(summary.leftAlone) + " left alone)" : "") + ", " +
                       std::to_string(summary.failed) + " will fail.";
    if (summary.failed > 0) {
        text += " At each \xE2\x9C\x97 the batch stops to ask \"" + GoOnQuestion() + "\"";
    }
    return CString(std::move(text));
}

ChoicesEnabled ShowChoices(ForecastRows& rows, const FolderSnapshot& folder, std::span<const RenameRequest> requests,
                           bool makeWay, bool skip) {
    // Most previews foresee no failure, and then neither box has anything to change.
    if (Summarize(rows.Rows()).failed == 0) {
        // Clears the marks an earlier plan may have left on these rows.
        rows.ShowPlan({}, {}, false);
        return {};
    }
    // The plan is made even with the box unticked, since it shows whether ticking would change
    // anything.
    return ShowChoices(rows, requests, MakeWayPlan(folder, requests), makeWay, skip);
}

RenamePlan MakeWayPlan(const FolderSnapshot& folder, std::span<const RenameRequest> requests) {
    return PlanBatch(requests, HeldByOthers(folder, requests), folder.ignoresCase, MakeWay::On, SkipFailures::Off);
}

// The plan must come from these same requests: its outcomes are compared with them index by index.
ChoicesEnabled ShowChoices(ForecastRows& rows, std::span<const RenameRequest> requests, const RenamePlan& makingWay,
                           bool makeWay, bool skip) {
    ChoicesEnabled enabled;
    if (Summarize(rows.Rows()).failed == 0) {
        rows.ShowPlan({}, {}, false);
        return enabled;
    }
    std::size_t failures = 0;
    for (std::size_t i = 0; i < makingWay.outcome.size(); ++i) {
        enabled.makeWay = enabled.makeWay || makingWay.outcome[i] != requests[i].foreseen;
        failures += Fails(makingWay.outcome[i]) ? 1 : 0;
    }
    // With way made, skipping matters only if some request still fails; without it, the return
    // above has already ruled out a batch with no failure.
    enabled.skip = makeWay ? failures > 0 : true;
    // An empty outcome spares no row, which shows the batch as asked.
    rows.ShowPlan(requests, makeWay ? makingWay.outcome : std::vector<PreviewStatus>{}, skip);
    return enabled;
}

// Differs from MakeWayPlan in taking both ticks as they are, so its result is the plan for the
// user's choices.
RenamePlan PlanChoices(const FolderSnapshot& folder, std::span<const RenameRequest> requests, bool makeWay, bool skip) {
    return PlanBatch(requests, HeldByOthers(folder, requests), folder.ignoresCase,
                     makeWay ? MakeWay::On : MakeWay::Off, skip ? SkipFailures::On : SkipFailures::Off);
}

ForecastRows ForeseeInFolder(const FolderHandle& folder, NameSpan selection,
                             const std::function<void(const BatchContext&)>& batch) {
    // This forecast lasts for the one call; a caller that plans afterwards makes its own and uses
    // the other overload.
    const BatchForecast forecast(FolderSnapshot::Read(folder), selection);
    return ForeseeInFolder(forecast, folder, selection, batch, nullptr);
}

ForecastRows ForeseeInFolder(const BatchForecast& forecast, const FolderHandle& folder, NameSpan selection,
                             const std::function<void(const BatchContext&)>& batch, std::vector<RenameRequest>* requests) {
    return ForecastRows(selection, forecast.Foresee(
                                       [&](const BatchContext& foreseen) {
                                           // The context handed in is const, so a copy takes the
                                           // folder. Where a model is set, RenameOrAsk turns to it
                                           // before the folder, so no file is renamed.
                                           BatchContext context = foreseen;
                                           context.folder = &folder;
                                           batch(context);
                                       },
                                       {}, requests));
}

} // namespace corvane
