// Between a long handler and the rounds of events it lets through.
#pragma once

namespace corvane::ui {

/// While it lives, the program is in one round of events that a handler still running lets through, as a
/// busy scope's repaint or a long batch's progress window does: CBusyScope::Repainting() says so, and a
/// notification a control raises meanwhile (the focus leaving it) is held for DeliverHeldNotifications
/// instead of running its handler inside the one that is still running.
class BusyRound {
  public:
    BusyRound();
    ~BusyRound();
    BusyRound(const BusyRound&) = delete;
    BusyRound& operator=(const BusyRound&) = delete;
};

} // namespace corvane::ui
