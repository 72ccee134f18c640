// One long handler, such as filling a list from a slow or huge folder: the windows stay painted, the user
// sees that the program is busy, and nothing else happens until the handler is done.
#pragma once

#include <functional>

namespace corvane {

/// While one lives, the program is busy with the handler that made it. Once that has taken longer than a
/// moment, the busy cursor shows and Breathe and Run let the windows repaint, move and resize; no mouse or
/// key input and no close request reaches any window meanwhile, and a notification that arises while they
/// do (a window losing the focus) reaches its handler only after this one has returned. So no handler
/// runs inside another and the program stays one sequence of handlers. Scopes nest; the outermost counts.
class CBusyScope {
  public:
    CBusyScope();
    ~CBusyScope();
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;

    /// Called often from a long loop on the user-interface thread: now and then lets the windows repaint.
    void Breathe();
    /// Runs work on a thread of its own and returns once it is done, the windows repainting meanwhile.
    /// work must touch no window and no control: those belong to the user-interface thread.
    void Run(const std::function<void()>& work);

    /// True while a scope lets the windows repaint, or a long batch's progress window lets events through:
    /// what arrives then is not the handler's own doing.
    static bool Repainting();
};

} // namespace corvane
