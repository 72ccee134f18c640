#include "platform/ui/ProgressWindow.h"

#include <chrono>
#include <string>

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "platform/ui/DialogUnits.h"
#include "platform/ui/Toolkit.h"
#include "platform/ui/qt/Accessibility.h"
#include "platform/ui/qt/BusyRound.h"
#include "platform/ui/qt/DesktopStyle.h"
#include "platform/ui/qt/DialogFont.h"
#include "platform/ui/qt/OpenWindows.h"
#include "platform/ui/qt/Text.h"
#include "res/Templates.h"

namespace corvane::ui {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kShowAfter = std::chrono::milliseconds(500);
// Often enough that a stall stays far below what a person notices, rarely enough to cost next to nothing.
constexpr auto kProcessEvery = std::chrono::milliseconds(15);

std::string withSeparators(std::size_t number) {
    std::string digits = std::to_string(number);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    }
    return digits;
}

class ProgressWidget final : public QWidget {
  public:
    using Wording = CString (*)(std::size_t, std::size_t);
    ProgressWidget(bool& cancelled, Wording wording)
        : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint),
          m_cancelled(cancelled), m_wording(wording) {
        setObjectName(QStringLiteral("progress"));
        // Captioned as the program's main window is.
        const std::vector<QWidget*>& open = OpenWindows();
        setWindowTitle(open.empty() ? ToQt(ExecutableName()) : open.front()->windowTitle());
        setWindowModality(Qt::ApplicationModal);
        SetAccessibleRole(*this, AccessibleRole::Dialog);
        setAccessibleName(windowTitle());
        setFont(DialogQFont(DialogFont(res::kDialogFontName, res::kDialogPointSize)));
        auto* layout = new QVBoxLayout(this);
        m_text = new QLabel(this);
        m_text->setObjectName(QStringLiteral("progressText"));
        m_bar = new QProgressBar(this);
        m_bar->setTextVisible(false);
        m_bar->setObjectName(QStringLiteral("progressBar"));
        m_bar->setAccessibleName(QStringLiteral("Progress"));
        m_cancel = new QPushButton(ToQt(std::string_view("&Cancel")), this);
        m_cancel->setObjectName(QStringLiteral("progressCancel"));
        m_cancel->setDefault(true);
        QObject::connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(m_cancel);
        layout->addWidget(m_text);
        layout->addWidget(m_bar);
        layout->addLayout(buttons);
        // Wide enough for the longest text the count can give, so the window never changes its size.
        m_text->setText(ToQt(m_wording(999'999'999, 999'999'999)));
        setFixedSize(sizeHint().width() + 40, sizeHint().height());
    }

    ~ProgressWidget() override {
        // The window under it takes the keys again, as it had them before the batch.
        hide();
        if (m_previouslyActive) {
            m_previouslyActive->activateWindow();
        }
    }
    ProgressWidget(const ProgressWidget&) = delete;
    ProgressWidget& operator=(const ProgressWidget&) = delete;

    void Show(std::size_t done, std::size_t total) {
        // Right after a prompt closed, the window under it may not be active again yet: it is still the one
        // to give the keys back to.
        m_previouslyActive = QApplication::activeWindow();
        if (!m_previouslyActive && !OpenWindows().empty()) {
            m_previouslyActive = OpenWindows().back();
        }
        Set(done, total);
        const std::vector<QWidget*>& open = OpenWindows();
        QRect over;
        if (!open.empty() && open.back()->isVisible()) {
            over = open.back()->frameGeometry();
        } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            over = screen->availableGeometry();
        }
        move(over.center() - QPoint(width() / 2, height() / 2));
        show();
        if (!open.empty() && windowHandle() && open.back()->windowHandle()) {
            windowHandle()->setTransientParent(open.back()->windowHandle()); // stays over the dialog
        }
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            raise();
        }
        activateWindow();
        m_cancel->setFocus();
    }

    void Set(std::size_t done, std::size_t total) {
        const QString text = ToQt(m_wording(done, total));
        m_text->setText(text);
        // The bar counts in thousandths: a count past int's range still draws. A screen reader reads the count
        // with the bar, whose every change of value it is told of.
        m_bar->setAccessibleDescription(text);
        m_bar->setRange(0, 1000);
        m_bar->setValue(total == 0 ? 0 : static_cast<int>(done * 1000 / total));
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            m_cancelled = true;
            return;
        }
        QWidget::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        m_cancelled = true;
        event->ignore(); // the batch closes the window when it has stopped
    }

  private:
    bool& m_cancelled;
    Wording m_wording;
    QPointer<QWidget> m_previouslyActive;
    QLabel* m_text;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
};

// While the batch lets events through, only the progress window takes input: a click or key anywhere else
// could start a second command in the middle of this one.
class InputGate final : public QObject {
  public:
    explicit InputGate(const QWidget* open) : m_open(open) { qApp->installEventFilter(this); }
    ~InputGate() override { qApp->removeEventFilter(this); }
    InputGate(const InputGate&) = delete;
    InputGate& operator=(const InputGate&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: {
            const bool dropped = !opens(watched);
            if (dropped) {
                NoteDroppedKey(*event);
            }
            return dropped;
        }
        default:
            return false;
        }
    }

  private:
    // A person's click or key comes to the window first, which hands it on to the widget: both must pass.
    bool opens(const QObject* watched) const {
        if (!m_open) {
            return false;
        }
        if (const auto* widget = qobject_cast<const QWidget*>(watched)) {
            return widget->window() == m_open;
        }
        const auto* window = qobject_cast<const QWindow*>(watched);
        return window && window == m_open->windowHandle();
    }

    const QWidget* m_open;
};

} // namespace

CString ProgressText(std::size_t done, std::size_t total) {
    return CString("Renaming " + withSeparators(done) + " of " + withSeparators(total) + " files");
}

CString ReadingProgressText(std::size_t done, std::size_t total) {
    return CString("Reading the details of " + withSeparators(done) + " of " + withSeparators(total) + " files");
}

struct ProgressWindow::Impl {
    CString (*wording)(std::size_t, std::size_t) = ProgressText;
    bool started = false;
    Clock::time_point start;
    Clock::time_point lastEvents;
    bool cancelled = false;
    bool heldRounds = false;
    unsigned modals = 0; ///< modal windows opened when the clock last started
    std::unique_ptr<ProgressWidget> widget;
};

ProgressWindow::ProgressWindow(CString (*wording)(std::size_t, std::size_t)) : m_impl(std::make_unique<Impl>()) {
    m_impl->wording = wording;
}

ProgressWindow::~ProgressWindow() {
    m_impl->widget.reset();
    // What the controls raised while the batch let events through reaches its handlers once the handler
    // that ran the batch has returned (or is held again by a busy round of that handler's).
    if (m_impl->heldRounds) {
        DeliverHeldNotifications();
    }
}

bool ProgressWindow::Update(std::size_t done, std::size_t total) {
    Impl& impl = *m_impl;
    const Clock::time_point now = Clock::now();
    if (!impl.started) {
        impl.started = true;
        impl.start = impl.lastEvents = now;
        impl.modals = ModalWindowsOpened();
        return !impl.cancelled;
    }
    // The time a failure prompt waited on the user is no time the batch ran: the clock starts again, so the
    // few files left after it do not flash a progress window up.
    if (!impl.widget && ModalWindowsOpened() != impl.modals) {
        impl.modals = ModalWindowsOpened();
        impl.start = now;
    }
    if (now - impl.lastEvents < kProcessEvery || !ToolkitStarted()) {
        return !impl.cancelled;
    }
    if (!impl.widget && now - impl.start >= kShowAfter) {
        impl.widget = std::make_unique<ProgressWidget>(impl.cancelled, impl.wording);
        impl.widget->Show(done, total);
    } else if (impl.widget) {
        impl.widget->Set(done, total);
    }
    {
        // The handler that runs the batch is still running: a focus leaving a control as the progress window
        // comes up, say, must not run another handler inside it.
        const InputGate gate(impl.widget.get());
        const BusyRound round;
        impl.heldRounds = true;
        QApplication::processEvents(QEventLoop::AllEvents);
    }
    impl.lastEvents = Clock::now();
    return !impl.cancelled;
}

} // namespace corvane::ui
