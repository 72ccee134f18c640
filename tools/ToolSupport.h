// What the developer tools share: a dark desktop palette and a held Alt key, to draw the windows as they look
// under either, and the options that ask for them.
#pragma once

#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QWidget>

#include "platform/ui/CDialog.h"
#include "platform/ui/Toolkit.h"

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

/// How the windows are drawn: with their frame, with Alt held, under the dark palette.
struct Look {
    ui::ImageFrame frame = ui::ImageFrame::ClientOnly;
    bool alt = false;
    bool dark = false;
};

/// Takes --frame, --alt and --dark out of args.
inline Look TakeLook(std::vector<std::string>& args) {
    Look look;
    std::erase_if(args, [&](const std::string& arg) {
        if (arg == "--frame") {
            look.frame = ui::ImageFrame::WithFrame;
        } else if (arg == "--alt") {
            look.alt = true;
        } else if (arg == "--dark") {
            look.dark = true;
        } else {
            return false;
        }
        return true;
    });
    return look;
}

/// Once the toolkit runs: the dark palette where the look asks for it.
inline void UseLook(const Look& look) {
    if (look.dark) {
        QApplication::setPalette(DarkPalette());
    }
}

/// Saves the open dialog as a PNG, drawn as the look asks.
inline bool SaveImage(CDialog& dialog, const std::string& path, const Look& look) {
    if (look.alt) {
        HoldAlt(true);
    }
    const bool saved = ui::SaveDialogImage(dialog, path, look.frame);
    if (look.alt) {
        HoldAlt(false);
    }
    return saved;
}

} // namespace corvane::tools
