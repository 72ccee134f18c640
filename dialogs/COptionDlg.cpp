#include "dialogs/COptionDlg.h"

#include "platform/ui/Busy.h"
#include <utility>

namespace corvane {

void COptionDlg::OnCancel() {
    EndDialog(IDCANCEL);
}

std::span<const CString> COptionDlg::SelectedNames() const {
    return m_pSelectedFiles ? m_pSelectedFiles->Items() : std::span<const CString>();
}

bool COptionDlg::OnInitDialog() {
    const bool focusFirst = CDialog::OnInitDialog();
    // The folder is read once: while the dialog is open nothing of this program renames in it. With a million
    // names that takes a second, which the windows spend repainting.
    if (!m_pBatchContext || !m_pBatchContext->folder) {
        m_folder = FolderHandle::OpenCurrent();
    }
    const std::span<const CString> names = BatchNames();
    {
        CBusyScope busy;
        busy.Run([&] { m_forecast.emplace(FolderSnapshot::Read(Folder()), names); });
    }
    m_rows.SetSelection(BatchNames());
    m_preview.OfferChoices(kMakeWayChoice, kSkipChoice);
    m_preview.Attach(*this, [this] { UpdatePreview(); });
    // The dialog's own start state is set after this returns; the first preview follows it.
    m_preview.Invalidate();
    return focusFirst;
}

void COptionDlg::ReorderPreview() {
    if (!m_forecast) {
        return;
    }
    m_forecast.emplace(FolderSnapshot::Read(Folder()), BatchNames());
    m_rows.SetSelection(BatchNames());
    // At once, not at the next repaint: the rows on show still point into the names of the old order.
    UpdatePreview();
}

void COptionDlg::OnNotified(Notification code, int) {
    if (code == BN_CLICKED || code == EN_CHANGE) {
        m_preview.Invalidate();
    }
}

void COptionDlg::RunOnFiles(int commandId) {
    // A failed rename's prompt runs a loop of its own, in which a pending preview must not start.
    m_runningOnFiles = true;
    m_skipped = 0;
    const bool planned = m_forecast && (m_preview.IsChoiceChecked(0) || m_preview.IsChoiceChecked(1));
    RenamePlan plan;
    if (planned) {
        // The plan is made from the forecast of the very batch the button runs, as the preview showed it.
        (void)Foresee(commandId, {});
        plan = PlanWithChoices();
        m_requests = {};
    }
    // Every command ends the dialog after its batch, so the folder's model is not asked again: with a million
    // names it would stay beside the batch's. The rows it gave stay on show.
    m_forecast.reset();
    BatchContext context;
    if (m_pBatchContext) {
        context = *m_pBatchContext;
    } else {
        context.folder = &m_folder;
    }
    if (planned) {
        m_skipped = plan.skipped;
        RunPlan(context, plan);
    } else {
        RunCommand(context, commandId);
    }
    m_runningOnFiles = false;
}

ForeseenRows COptionDlg::Foresee(int commandId, ForeseenRows reuse) {
    m_requests.clear();
    return m_forecast->Foresee(
        [&](const BatchContext& foreseen) {
            // The model answers every rename; the folder is there for a rule that reads the files.
            BatchContext context = foreseen;
            context.folder = &Folder();
            if (commandId != 0) {
                RunCommand(context, commandId);
            }
        },
        std::move(reuse), &m_requests);
}

RenamePlan COptionDlg::PlanWithChoices() const {
    return PlanChoices(m_forecast->Folder(), m_requests, m_preview.IsChoiceChecked(0), m_preview.IsChoiceChecked(1));
}

const FolderHandle& COptionDlg::Folder() const {
    return m_pBatchContext && m_pBatchContext->folder ? *m_pBatchContext->folder : m_folder;
}

int COptionDlg::IfEnabled(int commandId) const {
    const CWnd* button = GetDlgItem(commandId);
    return button && button->IsWindowEnabled() ? commandId : 0;
}

void COptionDlg::UpdatePreview() {
    if (m_runningOnFiles || !m_forecast || !IsWindow()) {
        return;
    }
    const int command = PreviewCommand();
    const auto batch = [&](const BatchContext& foreseen) {
        // The model answers every rename; the folder is there for a rule that reads the files.
        BatchContext context = foreseen;
        context.folder = &Folder();
        if (command != 0) {
            RunCommand(context, command);
        }
    };
    // A keystroke shows its effect on the rows in view at once; the summary needs the whole selection. A batch
    // that makes way or skips follows a plan of the whole forecast, in which a later file can free an earlier
    // one's name: its rows wait for it.
    if (const std::size_t shown = m_preview.ShownRowsEnd();
        command != 0 && TakesEachFileOnce() && !m_preview.IsChoiceChecked(0) && !m_preview.IsChoiceChecked(1) &&
        shown < BatchNames().size() / 4) {
        m_rows.ShowPlan({}, {}, false);
        m_rows.Refill([&](ForeseenRows old) { return m_forecast->ForeseeFirst(shown, batch, std::move(old)); });
        m_preview.ShowFirstRows(m_rows);
    }
    // The requests are kept only where the check boxes weigh them, a preview that foresees failures: a million
    // of them cost more than the rest of the forecast. They are asked for at once where the preview before
    // failed too, and otherwise foreseen again once failures show.
    if (m_requestsWanted) {
        m_rows.Refill([&](ForeseenRows old) { return Foresee(command, std::move(old)); });
    } else {
        m_requests = {};
        m_rows.Refill([&](ForeseenRows old) { return m_forecast->Foresee(batch, std::move(old)); });
    }
    m_requestsWanted = Summarize(m_rows.Rows()).failed > 0;
    if (m_requestsWanted && m_requests.empty()) {
        m_rows.Refill([&](ForeseenRows old) { return Foresee(command, std::move(old)); });
    }
    if (!m_requestsWanted) {
        m_requests = {};
    }
    const ChoicesEnabled enabled = ShowChoices(m_rows, m_forecast->Folder(), m_requests, m_preview.IsChoiceChecked(0),
                                               m_preview.IsChoiceChecked(1));
    m_preview.EnableChoices(enabled.makeWay, enabled.skip);
    const CString problem = PreviewProblem();
    m_preview.Show(m_rows, problem.IsEmpty() ? m_rows.SummaryText() : problem);
}

} // namespace corvane
