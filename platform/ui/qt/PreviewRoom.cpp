#include "platform/ui/qt/PreviewRoom.h"

#include <utility>

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "platform/ui/qt/PreviewPane.h"

namespace corvane::ui {

namespace {

// Watches the window's size; a child of the window, so it goes with it.
class PreviewRoom final : public QObject {
  public:
    PreviewRoom(QWidget& window, PreviewPane& pane, QSize opening, const std::vector<QWidget*>& below)
        : QObject(&window), m_pane(pane), m_opening(opening), m_paneSize(pane.size()) {
        for (QWidget* widget : below) {
            m_below.emplace_back(widget, widget->pos());
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            const QSize gained = static_cast<QWidget*>(watched)->size() - m_opening;
            m_pane.resize(m_paneSize + gained);
            for (const auto& [widget, at] : m_below) {
                if (widget) {
                    widget->move(at + QPoint(gained.width() / 2, gained.height()));
                }
            }
        }
        return false;
    }

  private:
    PreviewPane& m_pane;
    QSize m_opening;
    QSize m_paneSize;
    std::vector<std::pair<QPointer<QWidget>, QPoint>> m_below;
};

} // namespace

void GiveExtraRoomToPreview(QWidget& window, PreviewPane& pane, QSize opening, const std::vector<QWidget*>& below) {
    window.installEventFilter(new PreviewRoom(window, pane, opening, below));
    // Never smaller than it opens, which would cut the template's controls; and nothing is remembered, so
    // every showing opens at this size again.
    window.setMinimumSize(opening);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.resize(opening);
}

} // namespace corvane::ui
