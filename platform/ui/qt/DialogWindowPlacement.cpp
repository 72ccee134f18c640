// Where a window opens on the screen.
#include "platform/ui/qt/DialogWindow.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>

namespace corvane::ui {

// The caption bar and borders that the window manager adds, before the window is shown and they are known.
int DialogWindow::frameAllowance() const {
    return (m_template.style & res::WS_CAPTION) ? 2 * fontMetrics().height() + 8 : 0;
}

void DialogWindow::placeWindow() {
    QRect area;
    if (m_owner && m_owner->isVisible()) {
        area = m_owner->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    QPoint at;
    if (m_template.x == 0 && m_template.y == 0) {
        at = area.center() - QPoint(width() / 2, height() / 2);
    } else {
        const PixelRect place = MapDialogRect(m_font.base, m_template.x, m_template.y, 0, 0);
        const QPoint origin = m_owner ? m_owner->mapToGlobal(QPoint(0, 0)) : area.topLeft();
        at = origin + QPoint(place.x, place.y);
    }
    // Centred on a main window near a screen's edge, a taller dialog (one with a preview) would reach past
    // it: the window is kept on the screen, its caption bar first if it cannot fit whole.
    const QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen) {
        const QRect free = screen->availableGeometry();
        const QSize outer(width(), height() + frameAllowance());
        at.setX(std::max(free.left(), std::min(at.x(), free.right() + 1 - outer.width())));
        at.setY(std::max(free.top(), std::min(at.y(), free.bottom() + 1 - outer.height())));
    }
    move(at);
}

} // namespace corvane::ui
