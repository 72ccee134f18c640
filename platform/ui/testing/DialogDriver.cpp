/*
 * Runs real dialogs under a test's control. A test queues steps with OnModal and then opens a
 * dialog; the modal hook calls started, which posts runStep into that dialog's own loop. There the
 * front step is matched by template id, given a DialogHandle to read and work the window, and
 * expected to leave it ended. Progress windows, which bypass that queue, are found by object name
 * and watched through an application-wide event filter. Constructing the driver installs the hook
 * and the watch; destroying it removes them and reports steps that were not used and windows still
 * open.
 */
#include "platform/ui/testing/DialogDriver.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/ui/CDialog.h"
#include "platform/ui/Toolkit.h"
#include "platform/ui/qt/DialogWindow.h"
#include "platform/ui/qt/PreviewPane.h"
#include "platform/ui/qt/Text.h"
#include "platform/ui/testing/DriverSupport.h"

namespace corvane::testing {

namespace {

using ui::ControlPeer;
using ui::DialogWindow;

// Does nothing once the toolkit is up, so several drivers in one process share one application. A
// platform named in the environment beforehand wins over "offscreen".
void startHeadless() {
    if (ui::ToolkitStarted()) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Static because QApplication keeps referring to argc and argv for as long as it lives, well
    // past this call.
    static int argc = 1;
    static char name[] = "corvane-test";
    static char* argv[] = {name, nullptr};
    ui::StartToolkit(argc, argv);
}

} // namespace

// ---- DialogHandle ----

unsigned DialogHandle::TemplateId() const {
    return m_window->Template().id;
}
CDialog& DialogHandle::Dialog() const {
    return m_window->Dialog();
}
bool DialogHandle::IsOpen() const {
    return !m_window->Ended();
}
CString DialogHandle::Caption() const {
    return m_window->GetText();
}
bool DialogHandle::Has(int id) const {
    return m_window->Control(id) != nullptr;
}

CString DialogHandle::Text(int id) const {
    CORVANE_CONTROL(control, id, CString())
    return control->GetText();
}

bool DialogHandle::IsEnabled(int id) const {
    CORVANE_CONTROL(control, id, false)
    return control->IsEnabled();
}

bool DialogHandle::IsChecked(int id) const {
    CORVANE_CONTROL(control, id, false)
    return control->IsChecked();
}

// Gives 0 both when nothing has the focus and when the focused widget belongs to no control.
int DialogHandle::FocusedId() const {
    const ControlPeer* focused = m_window->PeerOf(m_window->focusWidget());
    return focused ? focused->Id() : 0;
}

int DialogHandle::ListCount(int id) const {
    CORVANE_CONTROL(control, id, 0)
    return control->AsList() ? control->AsList()->GetCount() : 0;
}

CString DialogHandle::ToolTip(int id) const {
    CORVANE_CONTROL(control, id, CString())
    return ui::FromQt(control->Widget()->toolTip());
}

int DialogHandle::ListCurrent(int id) const {
    CORVANE_CONTROL(control, id, -1)
    return control->AsList() ? control->AsList()->GetCurSel() : -1;
}

CString DialogHandle::ListText(int id, int index) const {
    CORVANE_CONTROL(control, id, CString())
    const std::optional<std::string_view> text =
        control->AsList() ? control->AsList()->GetText(index) : std::optional<std::string_view>();
    return text ? CString(*text) : CString();
}

// Reads the display text from the view's model, where ListText asks the control's list for its
// entry. The two can be compared to see whether the screen follows the data.
std::string DialogHandle::ListDisplay(int id, int index) const {
    CORVANE_CONTROL(control, id, {})
    QListView* view = control->List();
    if (!view) {
        return {};
    }
    modelOf(*view).Flush();
    return view->model()->index(index, 0).data(Qt::DisplayRole).toString().toStdString();
}

// The answer is how far the list can scroll sideways, not how wide its contents are: 0 means that
// no row is cut off.
int DialogHandle::ListScrollWidth(int id) const {
    CORVANE_CONTROL(control, id, 0)
    QListView* view = control->List();
    if (!view) {
        return 0;
    }
    modelOf(*view).Flush();
    // Qt otherwise puts the layout off until later, and the scroll bar would still have its old
    // range.
    view->doItemsLayout();
    return view->horizontalScrollBar()->maximum();
}

// Counts only rows that are visible in full, and gives {-1, -1} when there is none.
std::pair<int, int> DialogHandle::ListShownRows(int id) const {
    CORVANE_CONTROL(control, id, std::make_pair(-1, -1))
    QListView* view = control->List();
    if (!view) {
        return {-1, -1};
    }
    modelOf(*view).Flush();
    view->doItemsLayout();
    const QRect shown = view->viewport()->rect();
    int first = -1;
    int last = -1;
    // In an empty list indexAt finds no row and answers -1; max turns that into 0 and the loop
    // then has nothing to do.
    for (int row = std::max(0, view->indexAt(shown.topLeft()).row()); row < view->model()->rowCount(); ++row) {
        const QRect item = view->visualRect(view->model()->index(row, 0));
        if (item.top() > shown.bottom()) {
            break;
        }
        // With a viewport from 0 to 99 and rows 18 pixels high, row 4 covers 72 to 89 and counts,
        // while row 5 covers 90 to 107 and does not: the result is {0, 4}.
        if (item.top() >= shown.top() && item.bottom() <= shown.bottom()) {
            first = first < 0 ? row : first;
            last = row;
        }
    }
    return {first, last};
}

std::vector<int> DialogHandle::ListSelection(int id) const {
    CORVANE_CONTROL(control, id, {})
    return control->AsList() ? control->AsList()->GetSelItems() : std::vector<int>();
}

std::vector<CMenu::Item> DialogHandle::SystemMenu() const {
    return m_window->HasSystemMenu() ? m_window->Menu().Items() : std::vector<CMenu::Item>();
}

// The owner is taken to be the window just before this one in the list of open dialogs. The first
// has no predecessor, so the search starts at 1 and a dialog without an owner gives false.
bool DialogHandle::IsOwnerVisible() const {
    const std::vector<DialogWindow*>& open = DialogWindow::Open();
    for (std::size_t i = 1; i < open.size(); ++i) {
        if (open[i] == m_window) {
            return open[i - 1]->isVisible();
        }
    }
    return false;
}

// Finds the owner as IsOwnerVisible does, but answers true when there is none.
bool DialogHandle::IsOwnerEnabled() const {
    const std::vector<DialogWindow*>& open = DialogWindow::Open();
    for (std::size_t i = 1; i < open.size(); ++i) {
        if (open[i] == m_window) {
            return open[i - 1]->IsEnabled();
        }
    }
    return true;
}

// ---- DialogDriver ----

// Sees every window that is shown and counts the progress windows among them.
struct DialogDriver::ProgressWatch final : QObject {
    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            watched->objectName() == QLatin1String("progress")) {
            // Counts show events, not windows: one that is hidden and shown again counts twice.
            ++shown;
            // Once the window has finished coming up (it takes the keys after it shows); gone with it.
            if (onShown) {
                // The exchange empties onShown first, so the step runs for one window and not
                // again for the next.
                QTimer::singleShot(0, watched, std::exchange(onShown, {}));
            }
        }
        // The filter only looks on; returning true would keep the event from the window.
        return false;
    }
    int shown = 0;
    std::function<void()> onShown;
};

// The toolkit comes first because ProgressWatch needs qApp in its constructor. The hook holds
// this, which is why the destructor has to clear it.
DialogDriver::DialogDriver() {
    startHeadless();
    DialogWindow::SetModalHook([this](DialogWindow& window) { started(window); });
    m_boxes.emplace();
    m_progressWatch = std::make_unique<ProgressWatch>();
}

int DialogDriver::ProgressWindowsShown() const {
    return m_progressWatch->shown;
}

DialogDriver::~DialogDriver() {
    m_progressWatch.reset();
    DialogWindow::SetModalHook({});
    for (const PendingStep& step : m_steps) {
        ADD_FAILURE() << "dialog " << step.templateId << " was expected but never opened";
    }
    // Windows given to deleteLater are destroyed here, since no loop may be running to do it, and
    // the check below then sees only those that are really left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            ADD_FAILURE() << "a window is still open after the test: " << widget->objectName().toStdString();
        }
    }
}

// Steps are used in the order they were queued, which must be the order the dialogs open. A dialog
// opened from within a step takes the next one.
void DialogDriver::OnModal(unsigned templateId, Step step) {
    m_steps.push_back({templateId, std::move(step)});
}

namespace {
QWidget* shownProgressWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("progress") && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}
} // namespace

void DialogDriver::After(int milliseconds, std::function<void()> step) {
    QTimer::singleShot(milliseconds, qApp, std::move(step));
}

// Holds a single step: a second call before a progress window shows replaces the first.
void DialogDriver::OnProgressShown(std::function<void()> step) {
    m_progressWatch->onShown = std::move(step);
}

// Asks the condition about every 5 ms while an event loop runs, and runs the step once when it
// first holds.
void DialogDriver::When(std::function<bool()> condition, std::function<void()> step) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, alive = std::weak_ptr<int>(m_alive), condition = std::move(condition),
                      step = std::move(step)] {
                         // The timer belongs to the application and can outlast the driver. Once
                         // m_alive has gone it removes itself without calling condition or step,
                         // whose captures may have gone too.
                         if (alive.expired()) {
                             timer->stop();
                             timer->deleteLater();
                             return;
                         }
                         if (!condition()) {
                             return;
                         }
                         // Stopped before the step runs: a step that opens a dialog starts a
                         // nested loop, in which a live timer would fire again and repeat the
                         // step. deleteLater is used because this code runs inside the timer's own
                         // signal.
                         timer->stop();
                         timer->deleteLater();
                         step();
                     });
    timer->start();
}

// No value means there is no visible progress window or no label in it; an empty string means the
// label is there without text.
std::optional<std::string> DialogDriver::ProgressText() {
    const QWidget* window = shownProgressWindow();
    const auto* text = window ? window->findChild<QLabel*>(QStringLiteral("progressText")) : nullptr;
    if (!text) {
        return std::nullopt;
    }
    return ui::FromQt(text->text()).str();
}

// True says that the request was sent, not that the work has stopped. False means there was
// nothing to send it to: no visible window, no cancel button or no native window yet.
bool DialogDriver::CancelProgress(ProgressStop how) {
    QWidget* window = shownProgressWindow();
    auto* cancel = window ? window->findChild<QAbstractButton*>(QStringLiteral("progressCancel")) : nullptr;
    if (!cancel || !window->windowHandle()) {
        return false;
    }
    // To the window, not to the button: a real click or key reaches the window first and is passed on from
    // there, and an input filter that knows only widgets would let the test's event through but not a person's.
    if (how == ProgressStop::PressEscape) {
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    } else if (how == ProgressStop::CloseBox) {
        window->windowHandle()->close(); // the window manager's request, which the window may refuse
    } else {
        // The click needs window coordinates: a button of 80 by 24 at (100, 50) has its centre at
        // (39, 11) and is clicked at (139, 61).
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, cancel->mapTo(window, cancel->rect().center()));
    }
    return true;
}

void DialogDriver::ExpectMessageBox(UINT type, int answer, std::string text) {
    m_boxes->Expect(type, answer, std::move(text));
}

// Puts back the handler that StartToolkit installs, so message boxes asked for from here on go to
// the toolkit.
void DialogDriver::UseMessageBoxWindows() {
    SetMessageBoxHandler(ui::ShowMessageBox);
}

void DialogDriver::started(DialogWindow& window) {
    // Recorded before any matching, so m_opened also lists dialogs that no step expected.
    m_opened.push_back(window.Template().id);
    // The step runs inside the window's own modal loop, once that loop is running.
    QTimer::singleShot(0, &window, [this, &window] { runStep(window); });
}

void DialogDriver::runStep(DialogWindow& window) {
    // Focus and key input depend on the active window. Activation is only a request to the window
    // system, so its events are processed first and Qt is told directly if that was not enough.
    if (!window.isActiveWindow()) {
        window.activateWindow();
        QCoreApplication::processEvents();
        if (!window.isActiveWindow()) {
            QApplication::setActiveWindow(&window);
        }
    }
    const unsigned id = window.Template().id;
    // Only the front step is compared. With steps for 10 and 20 queued, a dialog 20 that opens
    // first fails and is cancelled; both steps stay queued and the destructor reports them as
    // well.
    if (m_steps.empty() || m_steps.front().templateId != id) {
        ADD_FAILURE() << "dialog " << id << " opened unexpectedly"
                      << (m_steps.empty() ? std::string() : ", expected " + std::to_string(m_steps.front().templateId));
        window.End(IDCANCEL);
        return;
    }
    // Taken off the queue before it runs: if the step opens another dialog, the nested runStep
    // must find that dialog's step at the front.
    const Step step = std::move(m_steps.front().step);
    m_steps.pop_front();
    DialogHandle handle(window);
    step(handle);
    if (!window.Ended()) {
        ADD_FAILURE() << "the step for dialog " << id << " returned with the dialog still open";
        // Ending the dialog lets its modal loop return, so a forgotten close fails the test
        // instead of hanging it.
        window.End(IDCANCEL);
    }
}

} // namespace corvane::testing

namespace corvane::testing {

namespace {

// Flushes the pane before its contents are read. A dialog without a preview gives nullptr, which
// each caller has to check.
ui::PreviewPane* flushedPane(ui::DialogWindow& window) {
    ui::PreviewPane* pane = window.Pane();
    if (pane) {
        pane->Flush();
    }
    return pane;
}

} // namespace

bool DialogHandle::HasPreview() const {
    return m_window->Pane() != nullptr;
}

std::vector<PreviewRowText> DialogHandle::PreviewRows() const {
    std::vector<PreviewRowText> rows;
    const ui::PreviewPane* pane = flushedPane(*m_window);
    if (!pane) {
        ADD_FAILURE() << "the dialog has no preview";
        return rows;
    }
    const ui::PreviewModel& model = pane->Model();
    for (int row = 0; row < model.rowCount(); ++row) {
        rows.push_back({ui::FromQt(model.CellText(row, 0)).str(), ui::FromQt(model.CellText(row, 1)).str(),
                        ui::FromQt(model.CellText(row, 2)).str()});
    }
    return rows;
}

// A row counts as highlighted when its cell in column 1 has a background colour from the model;
// the other columns are not looked at.
std::vector<int> DialogHandle::PreviewHighlighted() const {
    std::vector<int> rows;
    if (const ui::PreviewPane* pane = flushedPane(*m_window)) {
        const ui::PreviewModel& model = pane->Model();
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.data(model.index(row, 1), Qt::BackgroundRole).isValid()) {
                rows.push_back(row);
            }
        }
    }
    return rows;
}

std::pair<std::uint32_t, std::uint32_t> DialogHandle::PreviewCellColours(int row, int column) const {
    const ui::PreviewPane* pane = flushedPane(*m_window);
    if (!pane) {
        return {};
    }
    const QModelIndex index = pane->Model().index(row, column);
    const QPalette palette = pane->View().palette();
    const QVariant text = index.data(Qt::ForegroundRole);
    const QVariant background = index.data(Qt::BackgroundRole);
    // A cell for which the model names no colour is drawn in the palette's, so that is what is
    // reported. Values are laid out as AARRGGBB: opaque white is FFFFFFFF.
    return {text.isValid() ? text.value<QColor>().rgba() : palette.color(QPalette::Text).rgba(),
            background.isValid() ? background.value<QColor>().rgba() : palette.color(QPalette::Base).rgba()};
}

std::string DialogHandle::PreviewSummary() const {
    const ui::PreviewPane* pane = flushedPane(*m_window);
    return pane ? ui::FromQt(pane->SummaryText()).str() : std::string();
}

std::string DialogHandle::PreviewToolTip(int row, int column) const {
    const ui::PreviewPane* pane = flushedPane(*m_window);
    return pane ? ui::FromQt(pane->ToolTip(row, column)).str() : std::string();
}

// The position is relative to the pane's parent widget, not to the screen. Without a preview all
// four numbers are 0.
ui::PixelRect DialogHandle::PreviewGeometry() const {
    const ui::PreviewPane* pane = m_window->Pane();
    if (!pane) {
        return {};
    }
    const QRect place = pane->geometry();
    return {place.x(), place.y(), place.width(), place.height()};
}

int DialogHandle::AvailableScreenHeight() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().height() : 0;
}

// Includes the title bar and borders, in screen coordinates, so it can be compared directly with
// AvailableScreen.
ui::PixelRect DialogHandle::FrameOnScreen() const {
    const QRect frame = m_window->frameGeometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

ui::PixelRect DialogHandle::AvailableScreen() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    return {area.x(), area.y(), area.width(), area.height()};
}

// What remains of the viewport below the last whole row, taking each row to have the default
// height: 205 pixels with rows of 20 leave 5, and 0 means that no row is cut.
int DialogHandle::PreviewCutOffRowPixels() const {
    const ui::PreviewPane* pane = m_window->Pane();
    if (!pane) {
        return 0;
    }
    const QTableView& view = pane->View();
    return view.viewport()->height() % view.verticalHeader()->defaultSectionSize();
}

// Rounds down to whole rows: the same 205 pixels give 10. It is the room for rows, however few the
// model has.
int DialogHandle::PreviewVisibleRows() const {
    const ui::PreviewPane* pane = m_window->Pane();
    if (!pane) {
        return 0;
    }
    const QTableView& view = pane->View();
    return view.viewport()->height() / view.verticalHeader()->defaultSectionSize();
}

} // namespace corvane::testing
