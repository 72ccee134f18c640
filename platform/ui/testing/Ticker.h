// A timer for tests and benchmarks that shows whether the user-interface thread keeps handling events while
// a handler is busy: it should fire at every interval, in whatever loop is running.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace corvane::testing {

class Ticker {
  public:
    using Seconds = std::chrono::duration<double>;

    /// Starts firing every interval; onTick, if any, runs at each tick.
    explicit Ticker(std::chrono::milliseconds interval, std::function<void()> onTick = {});
    ~Ticker();
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

    /// Forgets the ticks so far: the longest stall is measured from now.
    void Restart();
    int Ticks() const;
    /// The longest time between two ticks since the restart, or from the restart to a tick or to now.
    Seconds LongestStall() const;

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

/// Whether the busy cursor shows over the program's windows.
bool BusyCursorShown();

} // namespace corvane::testing
