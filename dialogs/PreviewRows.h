// A foreseen batch as the preview pane shows it: each selected file's current name beside its foreseen row.
#pragma once

#include <span>
#include <string_view>

#include "engine/Preview.h"
#include "platform/core/CString.h"
#include "platform/core/FolderHandle.h"
#include "platform/ui/CPreviewList.h"

namespace corvane {

class ForecastRows final : public PreviewSource {
  public:
    ForecastRows() = default;
    /// Takes the selection (which must outlive this) and the rows foreseen for it, one per name.
    ForecastRows(std::span<const CString> selection, ForeseenRows rows);

    /// Replaces the rows by what foresee gives when handed the old ones, whose storage it may fill again.
    template <class Foresee> void Refill(Foresee foresee) { m_rows = foresee(std::move(m_rows)); }
    void SetSelection(std::span<const CString> selection) { m_selection = selection; }

    std::size_t Count() const override { return m_rows.size(); }
    const CString& CurrentName(std::size_t row) const override { return m_selection[row]; }
    std::string_view NewName(std::size_t row) const override { return m_rows.NewName(row); }
    PreviewMark Mark(std::size_t row) const override;
    CString Reason(std::size_t row) const override;

    const ForeseenRows& Rows() const { return m_rows; }
    /// The summary line: how many names will change, stay and fail, and that each failure asks.
    CString SummaryText() const;

  private:
    std::span<const CString> m_selection;
    ForeseenRows m_rows;
};

/// Takes the selection and a batch over it; foresees the batch in folder.
ForecastRows ForeseeInFolder(const FolderHandle& folder, std::span<const CString> selection,
                             const std::function<void(const BatchContext&)>& batch);

} // namespace corvane
