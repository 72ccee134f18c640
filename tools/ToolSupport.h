// What the developer tools share: a dark desktop palette and a held Alt key, to draw the windows as they look
// under either.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QWidget>

namespace corvane::tools {

// A dark scheme as desktops ship one: light text on dark grey, a blue selection.
inline QPalette DarkPalette() {
    QPalette dark;
    const auto set = [&](QPalette::ColorRole role, QColor active, QColor disabled) {
        dark.setColor(QPalette::Active, role, active);
        dark.setColor(QPalette::Inactive, role, active);
        dark.setColor(QPalette::Disabled, role, disabled);
    };
    set(QPalette::Window, QColor(0x2d, 0x2d, 0x2d), QColor(0x2d, 0x2d, 0x2d));
    set(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6), QColor(0x7f, 0x7f, 0x7f));
    set(QPalette::Base, QColor(0x1e, 0x1e, 0x1e), QColor(0x26, 0x26, 0x26));
    set(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26), QColor(0x26, 0x26, 0x26));
    set(QPalette::Text, QColor(0xe6, 0xe6, 0xe6), QColor(0x7f, 0x7f, 0x7f));
    set(QPalette::Button, QColor(0x3a, 0x3a, 0x3a), QColor(0x33, 0x33, 0x33));
    set(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6), QColor(0x7f, 0x7f, 0x7f));
    set(QPalette::Light, QColor(0x55, 0x55, 0x55), QColor(0x55, 0x55, 0x55));
    set(QPalette::Midlight, QColor(0x44, 0x44, 0x44), QColor(0x44, 0x44, 0x44));
    set(QPalette::Mid, QColor(0x30, 0x30, 0x30), QColor(0x30, 0x30, 0x30));
    set(QPalette::Dark, QColor(0x18, 0x18, 0x18), QColor(0x18, 0x18, 0x18));
    set(QPalette::Shadow, QColor(0x00, 0x00, 0x00), QColor(0x00, 0x00, 0x00));
    set(QPalette::Highlight, QColor(0x35, 0x84, 0xe4), QColor(0x4a, 0x4a, 0x4a));
    set(QPalette::HighlightedText, QColor(0xff, 0xff, 0xff), QColor(0x7f, 0x7f, 0x7f));
    set(QPalette::ToolTipBase, QColor(0x3a, 0x3a, 0x3a), QColor(0x3a, 0x3a, 0x3a));
    set(QPalette::ToolTipText, QColor(0xe6, 0xe6, 0xe6), QColor(0xe6, 0xe6, 0xe6));
    set(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a), QColor(0x7f, 0x7f, 0x7f));
    return dark;
}

// Underlines show only in the active window: the window drawn is made active first, as a person's would be.
inline void HoldAlt(bool down) {
    QApplication::processEvents();
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (!target) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        target = windows.isEmpty() ? nullptr : windows.front();
    }
    if (target && !target->isActiveWindow()) {
        target->activateWindow();
        QApplication::processEvents();
    }
    if (target) {
        QKeyEvent alt(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Alt,
                      down ? Qt::AltModifier : Qt::NoModifier);
        QApplication::sendEvent(target, &alt);
    }
}

} // namespace corvane::tools
