#include "platform/ui/qt/OpenWindows.h"

#include <utility>

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace corvane::ui {

namespace {

std::vector<QWidget*>& openWindows() {
    static std::vector<QWidget*> windows;
    return windows;
}

unsigned g_modalWindowsOpened = 0;

struct HeldNotification {
    QPointer<QObject> receiver;
    std::function<void()> deliver;
};

std::vector<HeldNotification>& heldNotifications() {
    static std::vector<HeldNotification> held;
    return held;
}

} // namespace

const std::vector<QWidget*>& OpenWindows() {
    return openWindows();
}

void WindowOpened(QWidget& window) {
    ++g_modalWindowsOpened;
    openWindows().push_back(&window);
}

void WindowClosed(QWidget& window) {
    std::erase(openWindows(), &window);
}

unsigned ModalWindowsOpened() {
    return g_modalWindowsOpened;
}

void HoldNotification(QObject& receiver, std::function<void()> deliver) {
    heldNotifications().push_back({&receiver, std::move(deliver)});
}

void DeliverHeldNotifications() {
    for (HeldNotification& held : std::exchange(heldNotifications(), {})) {
        // Each waits for the event loop, and so for the running handler to return; one whose window has
        // closed meanwhile is dropped with it.
        if (held.receiver) {
            QTimer::singleShot(0, held.receiver.data(), std::move(held.deliver));
        }
    }
}

} // namespace corvane::ui
