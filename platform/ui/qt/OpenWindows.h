// What a long handler (a busy one, or a batch with its progress window) knows of the dialogs' windows, without
// their class: which modal windows are open, and the notifications held back while the handler runs.
#pragma once

#include <functional>
#include <vector>

class QObject;
class QWidget;

namespace corvane::ui {

/// The open modal windows, outermost first.
const std::vector<QWidget*>& OpenWindows();
/// A dialog's window as its modal loop is about to start, and once that loop has ended.
void WindowOpened(QWidget& window);
void WindowClosed(QWidget& window);
/// How many modal windows have opened so far: a batch that sees the count change waited on the user.
unsigned ModalWindowsOpened();

/// Holds back a notification that arose while a handler still running let the windows repaint: deliver runs
/// after DeliverHeldNotifications, unless receiver is gone by then.
void HoldNotification(QObject& receiver, std::function<void()> deliver);
/// Hands the notifications held back while a busy handler let the windows repaint to their handlers, each
/// once the running handler has returned.
void DeliverHeldNotifications();

} // namespace corvane::ui
