#include "platform/ui/WorkAside.h"

#include <thread>
#include <utility>

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include "platform/ui/Busy.h"

namespace corvane {

struct CWorkAside::State {
    std::thread thread;
    std::atomic<bool> stop{false};
    std::function<void()> done;
    unsigned generation = 0; ///< of the work started last: a late notice of one stopped since is ignored
    bool finishing = false;  ///< Finish waits for the thread: a notice that comes meanwhile is Finish's to act on
    QObject receiver;        ///< its notices are dropped with it, so none reaches a dialog that has gone

    void join() {
        if (thread.joinable()) {
            thread.join();
        }
    }
    void runDone() {
        join();
        if (std::function<void()> task = std::exchange(done, {})) {
            task();
        }
    }
};

CWorkAside::CWorkAside() : m_state(std::make_unique<State>()) {}

CWorkAside::~CWorkAside() {
    Stop();
}

void CWorkAside::Start(std::function<void(const std::atomic<bool>& stop)> work, std::function<void()> done) {
    Stop();
    State& state = *m_state;
    state.stop = false;
    state.done = std::move(done);
    const unsigned generation = ++state.generation;
    QPointer<QObject> receiver(&state.receiver);
    state.thread = std::thread([&state, generation, receiver, work = std::move(work)] {
        try {
            work(state.stop);
        } catch (...) {
            // A stopped forecast unwinds this way; the work's owner hears of it through done or not at all.
        }
        // Posted, not called: done belongs to the user-interface thread. The receiver outlives this thread,
        // which its owner joins before it goes.
        QMetaObject::invokeMethod(
            receiver.data(),
            [&state, generation] {
                if (generation == state.generation && !state.stop && !state.finishing) {
                    state.runDone();
                }
            },
            Qt::QueuedConnection);
    });
}

bool CWorkAside::Stop() {
    State& state = *m_state;
    const bool running = static_cast<bool>(state.done);
    state.stop = true;
    state.join();
    state.done = {};
    ++state.generation;
    return running;
}

void CWorkAside::Finish() {
    State& state = *m_state;
    if (!state.done) {
        return;
    }
    if (state.thread.joinable()) {
        // Like any long handler: the windows repaint, and after a moment the busy cursor shows and input waits.
        state.finishing = true;
        CBusyScope busy;
        busy.Run([&state] { state.join(); });
        state.finishing = false;
    }
    state.runDone();
    ++state.generation;
}

bool CWorkAside::Finishing() const {
    return m_state->finishing;
}

bool CWorkAside::Pending() const {
    return static_cast<bool>(m_state->done);
}

} // namespace corvane
