// A foreseen batch as the preview pane shows it: each selected file's current name beside its foreseen row.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/Preview.h"
#include "engine/RenamePlan.h"
#include "platform/core/CString.h"
#include "platform/core/FolderHandle.h"
#include "platform/ui/CPreviewList.h"

namespace corvane {

class ForecastRows final : public PreviewSource {
  public:
    ForecastRows() = default;
    /// Takes the selection (which must outlive this) and the rows foreseen for it, one per name.
    ForecastRows(NameSpan selection, ForeseenRows rows);

    /// Replaces the rows by what foresee gives when handed the old ones, whose storage it may fill again.
    template <class Foresee> void Refill(Foresee foresee) { m_rows = foresee(std::move(m_rows)); }
    void SetSelection(NameSpan selection) { m_selection = selection; }
    /// Shows the rows as a plan runs them: outcome, per request, is making way's (empty: as asked), and with
    /// skipping the rows foreseen to fail are left alone without asking.
    void ShowPlan(std::span<const RenameRequest> requests, const std::vector<PreviewStatus>& outcome, bool skipping);

    std::size_t Count() const override { return m_rows.size(); }
    std::string_view CurrentName(std::size_t row) const override { return m_selection[row]; }
    std::string_view NewName(std::size_t row) const override {
        return spared(row) ? m_rows.TakenName(row) : m_rows.NewName(row);
    }
    PreviewMark Mark(std::size_t row) const override;
    CString Reason(std::size_t row) const override;

    const ForeseenRows& Rows() const { return m_rows; }
    /// The summary line: how many names will change, stay and fail, and that each failure asks.
    CString SummaryText() const;

  private:
    CString reasonAsAsked(std::size_t row) const;
    bool spared(std::size_t row) const { return !m_spared.empty() && m_spared[row] != 0; }

    NameSpan m_selection;
    ForeseenRows m_rows;
    std::vector<char> m_spared; ///< per row, where making way spares its failure; empty where it spares none
    bool m_skipping = false;
};

/// Which of the two check boxes under a preview would change what its batch does.
struct ChoicesEnabled {
    bool makeWay = false;
    bool skip = false;
};

/// Takes rows foreseen over requests in folder and the boxes as ticked; shows the rows as the plan runs them and
/// returns which boxes would change the outcome.
ChoicesEnabled ShowChoices(ForecastRows& rows, const FolderSnapshot& folder, std::span<const RenameRequest> requests,
                           bool makeWay, bool skip);
/// The plan that making way gives the batch foreseen as requests in folder, skipping nothing: what ShowChoices
/// weighs the boxes by. It reads only folder and requests.
RenamePlan MakeWayPlan(const FolderSnapshot& folder, std::span<const RenameRequest> requests);
/// ShowChoices with that plan made beforehand, once for every tick.
ChoicesEnabled ShowChoices(ForecastRows& rows, std::span<const RenameRequest> requests, const RenamePlan& makingWay,
                           bool makeWay, bool skip);
/// The plan of the batch foreseen as requests in folder, with the boxes as ticked.
RenamePlan PlanChoices(const FolderSnapshot& folder, std::span<const RenameRequest> requests, bool makeWay, bool skip);

/// Takes the selection and a batch over it; foresees the batch in folder.
ForecastRows ForeseeInFolder(const FolderHandle& folder, NameSpan selection,
                             const std::function<void(const BatchContext&)>& batch);
/// The same with forecast, read from folder over selection, which the caller keeps for a plan; every rename
/// request of the batch is put in requests.
ForecastRows ForeseeInFolder(const BatchForecast& forecast, const FolderHandle& folder, NameSpan selection,
                             const std::function<void(const BatchContext&)>& batch, std::vector<RenameRequest>* requests);

} // namespace corvane
