#include "platform/ui/Busy.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <malloc.h>
#include <mutex>
#include <thread>
#include <utility>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QEvent>

#include "platform/ui/qt/BusyPause.h"
#include "platform/ui/qt/BusyRound.h"
#include "platform/ui/qt/DesktopStyle.h"
#include "platform/ui/qt/OpenWindows.h"

namespace corvane {

struct BusyState {
    int depth = 0;
    std::chrono::steady_clock::time_point start;
    bool engaged = false; ///< busy cursor shown, input blocked
    int repainting = 0;   ///< inside one round of event handling
    std::chrono::steady_clock::time_point lastBreath;
    unsigned calls = 0;
    QObject* blocker = nullptr; ///< the input filter while engaged
};

namespace {

using Clock = std::chrono::steady_clock;

// Shorter handlers show no busy cursor and handle no event before they return, exactly as before.
constexpr auto kBusyAfter = std::chrono::milliseconds(50);
// How long Breathe lets pass between two rounds of repainting.
constexpr auto kBreath = std::chrono::milliseconds(20);

// Swallows what the user does while a handler is busy. Input is dropped, not held: a click made on a list
// that is being filled must not land on whatever entry stands there afterwards.
class InputBlocker final : public QObject {
  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::NativeGesture:
        case QEvent::Gesture:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            ui::NoteDroppedKey(*event);
            return true;
        case QEvent::Close:
            event->ignore(); // the close box: the window stays open, and its handler does not run
            return true;
        default:
            return false;
        }
    }
};

BusyState& state() {
    static BusyState busy;
    return busy;
}

void block(bool on) {
    BusyState& busy = state();
    if (on) {
        busy.blocker = new InputBlocker;
        QApplication::instance()->installEventFilter(busy.blocker);
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        QApplication::restoreOverrideCursor();
        delete busy.blocker;
        busy.blocker = nullptr;
    }
}

bool engage() {
    BusyState& busy = state();
    if (!busy.engaged) {
        if (!QApplication::instance() || Clock::now() - busy.start < kBusyAfter) {
            return false;
        }
        busy.engaged = true;
        block(true);
    }
    return true;
}

void disengage() {
    BusyState& busy = state();
    if (!busy.engaged) {
        return;
    }
    busy.engaged = false;
    block(false);
    ui::DeliverHeldNotifications();
}

// One round of the event loop with input blocked; waits for an event (or a wake-up) when asked to.
void repaint(bool wait) {
    {
        const ui::BusyRound round;
        QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
    }
    state().lastBreath = Clock::now();
}

} // namespace

namespace ui {

BusyRound::BusyRound() {
    ++state().repainting;
}

BusyRound::~BusyRound() {
    BusyState& busy = state();
    if (--busy.repainting == 0 && !busy.engaged) {
        // The windows were just alive (a long batch's progress window let events through): a busy handler that
        // goes on after it counts its moment from here, not from its start.
        busy.start = Clock::now();
    }
}

// The modal window starts afresh: a busy handler of its own counts from its own start.
BusyPause::BusyPause() : m_saved(std::make_unique<BusyState>(std::exchange(state(), BusyState{}))) {
    if (m_saved->engaged) {
        std::swap(state().blocker, m_saved->blocker);
        block(false);
    }
}

BusyPause::~BusyPause() {
    disengage();
    state() = *m_saved;
    if (state().engaged) {
        block(true);
    } else {
        // The time the modal window was open is no time the handler was busy.
        state().start = Clock::now();
    }
}

} // namespace ui

CBusyScope::CBusyScope() {
    BusyState& busy = state();
    if (busy.depth++ == 0) {
        busy.start = Clock::now();
        busy.lastBreath = busy.start;
        busy.calls = 0;
    }
}

CBusyScope::~CBusyScope() {
    if (--state().depth == 0) {
        disengage();
    }
}

bool CBusyScope::Repainting() {
    return state().repainting > 0;
}

void CBusyScope::Breathe() {
    BusyState& busy = state();
    if (++busy.calls % 256 != 0 || busy.repainting > 0) {
        return;
    }
    const Clock::time_point now = Clock::now();
    if (now - busy.lastBreath >= kBreath && engage()) {
        repaint(false);
    }
}

void CBusyScope::runAside(const std::function<void()>& work) {
    QAbstractEventDispatcher* dispatcher =
        QApplication::instance() ? QAbstractEventDispatcher::instance(QApplication::instance()->thread()) : nullptr;
    if (!dispatcher || state().repainting > 0) {
        work();
        return;
    }
    // NOTE: the work allocates in an allocator arena of its worker's own, where memory this thread has just
    // freed (a list emptied before it is filled again) cannot be reused: that memory is given back to the
    // system first, so that the two do not stack up at the peak.
    // The worker does it: after a few hundred megabytes were let go, it takes a tenth of a second, which the
    // windows spend repainting.
    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<bool> done = false;
    std::thread worker([&] {
        ::malloc_trim(0);
        work();
        {
            const std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        finished.notify_all();
        dispatcher->wakeUp();
    });
    {
        // Quick work is simply waited for, as if it ran right here.
        std::unique_lock<std::mutex> lock(mutex);
        finished.wait_until(lock, state().start + kBusyAfter, [&] { return done.load(); });
    }
    while (!done) {
        if (engage()) {
            repaint(true);
        } else {
            std::unique_lock<std::mutex> lock(mutex);
            finished.wait_until(lock, state().start + kBusyAfter, [&] { return done.load(); });
        }
    }
    worker.join();
}

} // namespace corvane
