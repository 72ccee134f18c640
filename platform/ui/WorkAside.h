// Work that takes longer than a frame and need not hold the person up, such as foreseeing a batch over a
// million names after a keystroke: it runs on a thread of its own while the windows go on taking input, and
// its result is taken up on the user-interface thread once it is there.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

namespace corvane {

class CWorkAside {
  public:
    CWorkAside();
    /// Stops the work and waits for it.
    ~CWorkAside();
    CWorkAside(const CWorkAside&) = delete;
    CWorkAside& operator=(const CWorkAside&) = delete;

    /// Stops any work still running, then starts work on a thread of its own. work must touch no window, no
    /// control and nothing the user-interface thread uses meanwhile, and should return soon once the flag it is
    /// handed is set; what it throws is dropped. done runs on the user-interface thread, from its event loop,
    /// after work has returned, unless Stop or Finish came first.
    void Start(std::function<void(const std::atomic<bool>& stop)> work, std::function<void()> done);
    /// Asks the work to stop and waits until it has; its done never runs. Returns whether work was running.
    bool Stop();
    /// Waits for the work to end of its own and runs its done now; nothing when none was started.
    void Finish();
    /// Whether work was started whose done has not run yet.
    bool Pending() const;
    /// Whether Finish is waiting for the work: the windows repaint meanwhile, and nothing may start or stop it.
    bool Finishing() const;

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace corvane
