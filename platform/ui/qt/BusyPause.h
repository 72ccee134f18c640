// Between the busy handler and the modal windows it opens.
#pragma once

#include <memory>

namespace corvane {
struct BusyState;
}

namespace corvane::ui {

/// While it lives, a busy handler's input block and busy cursor are lifted, so that the modal window it
/// opens (a prompt in the middle of a long batch) can be answered; they come back when it ends.
class BusyPause {
  public:
    BusyPause();
    ~BusyPause();
    BusyPause(const BusyPause&) = delete;
    BusyPause& operator=(const BusyPause&) = delete;

  private:
    std::unique_ptr<BusyState> m_saved;
};

} // namespace corvane::ui
