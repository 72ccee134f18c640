// One long handler, such as filling a list from a slow or huge folder: the windows stay painted, the user
// sees that the program is busy, and nothing else happens until the handler is done.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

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
    /// Runs work on a thread of its own and returns what it returns once it is done, the windows repainting
    /// meanwhile; what it throws is thrown again here, on the user-interface thread. work takes what it needs by
    /// value and gives its result back the same way: it must touch no window, no control and nothing the
    /// user-interface thread uses meanwhile.
    template <class Work> std::invoke_result_t<Work&> Run(Work work) {
        using Result = std::invoke_result_t<Work&>;
        std::exception_ptr failure;
        if constexpr (std::is_void_v<Result>) {
            runAside([&work, &failure] { catching(failure, work); });
            rethrow(failure);
        } else {
            std::optional<Result> result;
            runAside([&work, &result, &failure] { catching(failure, [&] { result.emplace(work()); }); });
            rethrow(failure);
            return std::move(*result);
        }
    }

    /// True while a scope lets the windows repaint, or a long batch's progress window lets events through:
    /// what arrives then is not the handler's own doing.
    static bool Repainting();

  private:
    /// Runs task on a thread of its own, the windows repainting until it is done; task throws nothing.
    void runAside(const std::function<void()>& task);
    template <class Task> static void catching(std::exception_ptr& failure, Task&& task) noexcept {
        try {
            task();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    static void rethrow(const std::exception_ptr& failure) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
};

} // namespace corvane
