/*
 * Counts a timer's ticks and keeps the longest gap between them, so an event loop that stood still
 * shows as a long stall.
 */
#include "platform/ui/testing/Ticker.h"

#include <algorithm>

#include <QApplication>
#include <QCursor>
#include <QTimer>

namespace corvane::testing {

using Clock = std::chrono::steady_clock;

struct Ticker::State {
    QTimer timer;
    std::function<void()> onTick;
    int ticks = 0;
    Clock::time_point last;
    Clock::duration longest{};
};

Ticker::Ticker(std::chrono::milliseconds interval, std::function<void()> onTick) : m_state(std::make_unique<State>()) {
    m_state->onTick = std::move(onTick);
    m_state->timer.setTimerType(Qt::PreciseTimer);
    m_state->timer.setInterval(interval);
    // The handler can hold a bare pointer because the timer is a member of the State it points to
    // and goes with it.
    QObject::connect(&m_state->timer, &QTimer::timeout, [state = m_state.get()] {
        const Clock::time_point now = Clock::now();
        state->longest = std::max(state->longest, now - state->last);
        state->last = now;
        ++state->ticks;
        if (state->onTick) {
            state->onTick();
        }
    });
    // Sets the time that the first tick measures its gap from.
    Restart();
    m_state->timer.start();
}

Ticker::~Ticker() = default;

void Ticker::Restart() {
    m_state->ticks = 0;
    m_state->last = Clock::now();
    m_state->longest = {};
}

int Ticker::Ticks() const {
    return m_state->ticks;
}

Ticker::Seconds Ticker::LongestStall() const {
    // Counts the gap still open: after gaps of 10 and 12 ms, with 300 ms gone since the last tick,
    // the answer is 300 ms.
    return std::max(m_state->longest, Clock::now() - m_state->last);
}

bool BusyCursorShown() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

} // namespace corvane::testing
