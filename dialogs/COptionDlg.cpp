#include "dialogs/COptionDlg.h"

#include <chrono>
#include <utility>

#include "platform/ui/Busy.h"

namespace corvane {

namespace {

using Clock = std::chrono::steady_clock;

// A forecast expected to take longer than this goes on aside, whether or not its first rows can be shown
// before it: the window must not stand still for it.
constexpr double kAsideAfterSeconds = 0.05;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The batch as a forecast runs it: the model answers every rename; the folder is there for a rule that reads
// the files.
template <class Batch> auto InFolder(const FolderHandle* folder, const Batch& batch) {
    return [folder, &batch](const BatchContext& foreseen) {
        BatchContext context = foreseen;
        context.folder = folder;
        batch(context);
    };
}

// The requests, two names each, are kept only where a plan may need them: while a box under the summary is
// ticked, or when the rows foresee a failure, which a box may change. Most previews foresee none, and a
// million requests take longer to keep than the forecast takes.
ForeseenRows ForeseeKeeping(const BatchForecast& forecast, const std::function<void(const BatchContext&)>& batch,
                            ForeseenRows reuse, std::vector<RenameRequest>& requests, bool planned,
                            const std::atomic<bool>* stop = nullptr) {
    requests.clear();
    ForeseenRows rows = forecast.Foresee(batch, std::move(reuse), planned ? &requests : nullptr, stop);
    if (!planned && Summarize(rows).failed > 0) {
        rows = forecast.Foresee(batch, std::move(rows), &requests, stop);
    }
    return rows;
}

} // namespace

// What a forecast aside hands back to the user-interface thread.
struct COptionDlg::Aside {
    ForeseenRows reuse;
    ForecastRows rows;
    std::vector<RenameRequest> requests;
    ChoicesEnabled enabled;
    double seconds = 0;
};

COptionDlg::~COptionDlg() {
    m_aside.Stop();
}

void COptionDlg::OnCancel() {
    EndDialog(IDCANCEL);
}

NameSpan COptionDlg::SelectedNames() const {
    return m_selectedFiles;
}

bool COptionDlg::OnInitDialog() {
    const bool focusFirst = CDialog::OnInitDialog();
    // The folder is read once: while the dialog is open nothing of this program renames in it. With a million
    // names that takes a second, which the windows spend repainting.
    if (!m_pBatchContext || !m_pBatchContext->folder) {
        m_folder = FolderHandle::OpenCurrent();
    }
    const NameSpan names = BatchNames();
    {
        CBusyScope busy;
        busy.Run([&] {
            m_forecast.emplace(FolderSnapshot::Read(Folder()), names);
            // The first keystroke's rows on show take the spare rows' storage: with a million names, tables that
            // size are laid out here, while the windows repaint, rather than on the windows' thread then.
            m_spareRows = m_forecast->ForeseeFirst(0, [](const BatchContext&) {}, ForeseenRows());
        });
    }
    m_rows.SetSelection(BatchNames());
    m_preview.OfferChoices(kMakeWayChoice, kSkipChoice);
    m_preview.Attach(
        *this, [this] { UpdatePreview(); },
        [this] {
            m_aside.Finish();
            if (std::exchange(m_updateOwed, false)) {
                UpdatePreview();
            }
        });
    // The dialog's own start state is set after this returns; the first preview follows it.
    m_preview.Invalidate();
    return focusFirst;
}

void COptionDlg::ReorderPreview() {
    if (!m_forecast) {
        return;
    }
    m_aside.Stop();
    m_foreseenCommand = 0;
    // The rows on show point into the names of the old order, which are gone: while the folder is read again
    // and the windows repaint, the pane shows none.
    static const ForecastRows kNoRows;
    m_preview.Show(kNoRows, {});
    m_rows = ForecastRows();
    const NameSpan names = BatchNames();
    m_forecast.reset();
    {
        CBusyScope busy;
        busy.Run([&] { m_forecast.emplace(FolderSnapshot::Read(Folder()), names); });
    }
    m_rows.SetSelection(BatchNames());
    UpdatePreview();
}

void COptionDlg::OnNotified(Notification code, int) {
    if (code == BN_CLICKED || code == EN_CHANGE) {
        m_preview.Invalidate();
    }
}

void COptionDlg::BeforeNotified(Notification, int) {
    if (m_aside.Stop()) {
        // Whatever the notification, the stopped forecast is owed; the next one follows what the handler did.
        m_preview.Invalidate();
    }
}

std::function<void(const BatchContext&)> COptionDlg::BatchAside(int) {
    return {};
}

void COptionDlg::RunOnFiles(int commandId) {
    // The button waits for the preview of what the dialog now says, the summary line included.
    m_preview.Flush();
    // A failed rename's prompt runs a loop of its own, in which a pending preview must not start.
    m_runningOnFiles = true;
    m_skipped = 0;
    const bool planned = m_forecast && (m_preview.IsChoiceChecked(0) || m_preview.IsChoiceChecked(1));
    RenamePlan plan;
    if (planned) {
        // The plan is made from the forecast of the very batch the button runs, as the preview showed it.
        if (commandId != m_foreseenCommand) {
            if (const auto aside = BatchAside(commandId)) {
                m_requests.clear();
                (void)foreseeBusy(aside, &m_requests);
            } else {
                (void)Foresee(commandId, {}, true);
            }
        }
        const bool makeWay = m_preview.IsChoiceChecked(0);
        const bool skip = m_preview.IsChoiceChecked(1);
        CBusyScope busy;
        plan = busy.Run([&] { return PlanChoices(m_forecast->Folder(), m_requests, makeWay, skip); });
        m_requests = {};
    }
    // Every command ends the dialog after its batch, so the folder's model is not asked again: with a million
    // names it would stay beside the batch's, as would the spare rows and the requests. The rows it gave stay on
    // show. A million names take a moment to let go: the windows repaint meanwhile.
    {
        CBusyScope busy;
        busy.Run([this] {
            m_forecast.reset();
            m_spareRows = ForeseenRows();
            std::vector<RenameRequest>().swap(m_requests);
        });
    }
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

ForeseenRows COptionDlg::Foresee(int commandId, ForeseenRows reuse, bool planned) {
    return ForeseeKeeping(*m_forecast,
                          InFolder(&Folder(),
                                   [&](const BatchContext& context) {
                                       if (commandId != 0) {
                                           RunCommand(context, commandId);
                                       }
                                   }),
                          std::move(reuse), m_requests, planned);
}

const FolderHandle& COptionDlg::Folder() const {
    return m_pBatchContext && m_pBatchContext->folder ? *m_pBatchContext->folder : m_folder;
}

int COptionDlg::IfEnabled(int commandId) const {
    const CWnd* button = GetDlgItem(commandId);
    return button && button->IsWindowEnabled() ? commandId : 0;
}

ForeseenRows COptionDlg::foreseeBusy(const std::function<void(const BatchContext&)>& batch,
                                     std::vector<RenameRequest>* requests) {
    const BatchForecast& forecast = *m_forecast;
    const FolderHandle& folder = Folder();
    CBusyScope busy;
    return busy.Run(
        [&forecast, &folder, &batch, requests] { return forecast.Foresee(InFolder(&folder, batch), {}, requests); });
}

void COptionDlg::UpdatePreview() {
    if (m_runningOnFiles || !m_forecast || !IsWindow()) {
        return;
    }
    if (m_aside.Finishing()) {
        // The forecast being waited for still reads the model; this update follows it.
        m_updateOwed = true;
        return;
    }
    m_aside.Stop();
    const int command = PreviewCommand();
    const bool makeWay = m_preview.IsChoiceChecked(0);
    const bool skip = m_preview.IsChoiceChecked(1);
    CString problem = PreviewProblem();
    const std::size_t names = BatchNames().size();
    // A keystroke shows its effect on the rows in view at once; the summary needs the whole selection, which
    // is foreseen aside meanwhile. A batch that makes way or skips follows a plan of the whole forecast, in
    // which a later file can free an earlier one's name: its rows wait for it.
    const std::size_t shown = m_preview.ShownRowsEnd();
    const bool firstRows = command != 0 && TakesEachFileOnce() && !makeWay && !skip && shown < names / 4;
    if (std::function<void(const BatchContext&)> aside = command != 0 ? BatchAside(command) : nullptr;
        aside && (firstRows || s_alwaysAside || m_secondsPerName * static_cast<double>(names) > kAsideAfterSeconds)) {
        if (firstRows) {
            const auto batch = InFolder(&Folder(), aside);
            m_rows.ShowPlan({}, {}, false);
            // The rows on show give their storage to the whole forecast aside, and the first screen's rows take
            // the spare's, which holds little: with a million names, two whole forecasts would stand side by side.
            m_rows.Refill([&](ForeseenRows old) {
                ForeseenRows first = std::exchange(m_spareRows, std::move(old));
                return m_forecast->ForeseeFirst(shown, batch, std::move(first));
            });
            m_preview.ShowFirstRows(m_rows);
        } else {
            m_preview.AwaitSummary();
        }
        startAside(command, std::move(aside), makeWay, skip, std::move(problem));
        return;
    }
    const Clock::time_point start = Clock::now();
    m_rows.Refill([&](ForeseenRows old) { return Foresee(command, std::move(old), makeWay || skip); });
    const ChoicesEnabled enabled = ShowChoices(m_rows, m_forecast->Folder(), m_requests, makeWay, skip);
    if (command != 0 && names > 0) {
        m_secondsPerName = secondsSince(start) / static_cast<double>(names);
    }
    showForecast(command, enabled, problem);
}

void COptionDlg::startAside(int command, std::function<void(const BatchContext&)> batch, bool makeWay, bool skip,
                            CString problem) {
    auto result = std::make_shared<Aside>();
    result->reuse = std::move(m_spareRows);
    result->requests = std::move(m_requests);
    m_requests = {};
    m_foreseenCommand = 0;
    const BatchForecast* forecast = &*m_forecast;
    const FolderHandle* folder = &Folder();
    const NameSpan names = BatchNames();
    m_aside.Start(
        [result, forecast, folder, names, batch = std::move(batch), makeWay, skip](const std::atomic<bool>& stop) {
            const Clock::time_point start = Clock::now();
            ForeseenRows rows = ForeseeKeeping(*forecast, InFolder(folder, batch), std::move(result->reuse),
                                               result->requests, makeWay || skip, &stop);
            result->rows = ForecastRows(names, std::move(rows));
            result->enabled = ShowChoices(result->rows, forecast->Folder(), result->requests, makeWay, skip);
            result->seconds = secondsSince(start);
        },
        [this, result, command, names = names.size(), problem = std::move(problem)] {
            // The rows shown so far give their storage to the next forecast aside.
            std::swap(m_rows, result->rows);
            result->rows.Refill([this](ForeseenRows old) {
                m_spareRows = std::move(old);
                return ForeseenRows();
            });
            m_requests = std::move(result->requests);
            if (names > 0) {
                m_secondsPerName = result->seconds / static_cast<double>(names);
            }
            showForecast(command, result->enabled, problem);
        });
}

void COptionDlg::showForecast(int command, ChoicesEnabled enabled, const CString& problem) {
    m_foreseenCommand = command;
    if (!IsWindow()) {
        return;
    }
    m_preview.EnableChoices(enabled.makeWay, enabled.skip);
    m_preview.Show(m_rows, problem.IsEmpty() ? m_rows.SummaryText() : problem);
}

} // namespace corvane
