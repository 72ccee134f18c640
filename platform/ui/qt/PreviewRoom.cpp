#include "platform/ui/qt/PreviewRoom.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include "platform/ui/qt/PreviewPane.h"

namespace corvane::ui {

namespace {

// Watches the window's size; a child of the window, so it goes with it.
class PreviewRoom final : public QObject {
  public:
    PreviewRoom(QWidget& window, PreviewPane& pane, int margin) : QObject(&window), m_pane(pane), m_margin(margin) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            const auto* window = static_cast<QWidget*>(watched);
            m_pane.setGeometry(m_margin, m_pane.y(), window->width() - 2 * m_margin,
                               window->height() - m_pane.y() - m_margin);
        }
        return false;
    }

  private:
    PreviewPane& m_pane;
    int m_margin;
};

} // namespace

void GiveExtraRoomToPreview(QWidget& window, PreviewPane& pane, QSize opening, int margin) {
    window.installEventFilter(new PreviewRoom(window, pane, margin));
    // Never smaller than it opens, which would cut the template's controls; and nothing is remembered, so
    // every showing opens at this size again.
    window.setMinimumSize(opening);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.resize(opening);
}

} // namespace corvane::ui
