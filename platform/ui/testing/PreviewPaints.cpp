#include "platform/ui/testing/PreviewPaints.h"

#include <optional>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QTimer>

#include "platform/ui/qt/PreviewPane.h"
#include "platform/ui/qt/Text.h"

namespace corvane::testing {

using Clock = std::chrono::steady_clock;

namespace {

// The pane whose list's viewport watched is, or nullptr.
ui::PreviewPane* paneOfViewport(QObject* watched) {
    QObject* view = watched->parent();
    return qobject_cast<QTableView*>(view) ? dynamic_cast<ui::PreviewPane*>(view->parent()) : nullptr;
}

} // namespace

struct PreviewPaints::State final : QObject {
    Clock::time_point start = Clock::now();
    std::optional<Clock::time_point> rows;
    QPointer<ui::PreviewPane> pane;

    bool inPaint = false;
    EarlyPaint early;

    // What the list shows as it is painted: the rows in view, read from its model.
    void noteEarly(ui::PreviewPane& found) {
        early.painted = true;
        early.summary = ui::FromQt(found.SummaryText()).str();
        const QTableView& view = found.View();
        const ui::PreviewModel& model = found.Model();
        const int first = std::max(0, view.rowAt(0));
        const int last = view.rowAt(view.viewport()->height() - 1);
        for (int row = first; row <= (last < 0 ? model.rowCount() - 1 : last); ++row) {
            early.rows.push_back({ui::FromQt(model.CellText(row, 0)).str(), ui::FromQt(model.CellText(row, 1)).str(),
                                  ui::FromQt(model.CellText(row, 2)).str()});
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !early.painted && !inPaint) {
            if (ui::PreviewPane* found = paneOfViewport(watched); found && found->SummaryPending() &&
                                                                  !found->RowsPending()) {
                noteEarly(*found);
            }
        }
        if (event->type() == QEvent::Paint && !rows && !inPaint) {
            if (ui::PreviewPane* found = paneOfViewport(watched); found && !found->RowsPending()) {
                // The paint happens after this filter, and its end is what the person sees: it is done here,
                // through the list's own handling, and timed.
                pane = found;
                inPaint = true;
                QCoreApplication::sendEvent(watched, event);
                inPaint = false;
                rows = Clock::now();
                return true;
            }
        }
        return false;
    }
};

PreviewPaints::PreviewPaints() : m_state(std::make_unique<State>()) {
    qApp->installEventFilter(m_state.get());
}

PreviewPaints::~PreviewPaints() {
    qApp->removeEventFilter(m_state.get());
}

void PreviewPaints::Restart() {
    m_state->start = Clock::now();
    m_state->rows.reset();
    m_state->pane = nullptr;
    m_state->early = {};
}

const PreviewPaints::EarlyPaint& PreviewPaints::FirstRowsPaint() const {
    return m_state->early;
}

PreviewPaints::Times PreviewPaints::Wait(double timeoutSeconds) {
    const auto seconds = [&](Clock::time_point at) { return std::chrono::duration<double>(at - m_state->start).count(); };
    QTimer wake; // keeps the wait below waking while nothing else happens
    wake.start(1);
    Times times;
    while (seconds(Clock::now()) < timeoutSeconds) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (m_state->rows && times.rows < 0) {
            times.rows = seconds(*m_state->rows);
        }
        if (times.rows >= 0 && m_state->pane && !m_state->pane->SummaryPending()) {
            // A changed summary line is painted in the same round of events that settles it.
            QCoreApplication::processEvents();
            times.summary = std::max(times.rows, seconds(Clock::now()));
            break;
        }
    }
    return times;
}

} // namespace corvane::testing
