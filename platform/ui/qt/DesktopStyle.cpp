#include "platform/ui/qt/DesktopStyle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace corvane::ui {

namespace {

bool g_altHeld = false;

void repaintAll() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) {
            continue;
        }
        window->update();
        for (QWidget* child : window->findChildren<QWidget*>()) {
            child->update();
        }
    }
}

void setAltHeld(bool held) {
    if (held != g_altHeld) {
        g_altHeld = held;
        repaintAll();
    }
}

void noteKey(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Alt) {
        setAltHeld(key.type() == QEvent::KeyPress);
    } else if (!(key.modifiers() & Qt::AltModifier)) {
        setAltHeld(false);
    }
}

// NOTE: the templates' sizes are fixed in dialog units and their captions were fitted to Fusion's metrics,
// so the style stays Fusion whatever the desktop's; the colours are the desktop's, through the palette that
// the platform theme gives the application (nothing here sets one).
class DesktopStyle final : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_UnderlineShortcut) {
            // Only the window that takes the keys shows them: the windows behind a dialog are not theirs.
            return g_altHeld && (!widget || widget->window() == QApplication::activeWindow()) ? 1 : 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_IndicatorRadioButton || !(option->state & State_On)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // Fusion draws the dot in a darkened, half-transparent text colour, which a dark scheme's light text
        // turns into grey on near-black; the ring stays Fusion's, the dot takes the text colour itself.
        QStyleOption ring(*option);
        ring.state = (ring.state & ~State_On) | State_Off;
        QProxyStyle::drawPrimitive(element, &ring, painter, widget);
        const QPalette::ColorGroup group = (option->state & State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal padding = 1 + box.width() * 0.13 + box.width() * 0.05; // as Fusion places its dot
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Qt::NoPen);
        painter->setBrush(option->palette.color(group, QPalette::Text));
        painter->drawEllipse(box.adjusted(padding, padding, -padding, -padding));
        painter->restore();
    }
};

// Sees every key of every window before it is delivered; the Alt key's own press and release say whether it
// is held, and any other key without Alt, or the program losing the keyboard, says it no longer is (its
// release may have gone to another program's window). So does the mouse moving or clicking without Alt: the
// release may also have gone to a window that a modal one blocks, which the toolkit drops before it is seen.
class AltWatcher final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            noteKey(*static_cast<const QKeyEvent*>(event));
            break;
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            if (g_altHeld && !(static_cast<const QInputEvent*>(event)->modifiers() & Qt::AltModifier)) {
                setAltHeld(false);
            }
            break;
        case QEvent::ApplicationDeactivate:
            setAltHeld(false);
            break;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            // The underlines follow the keys to the window that takes them now. Every widget of a window is told
            // of its activation; the window's own notice is enough.
            if (g_altHeld && watched->isWidgetType() && static_cast<const QWidget*>(watched)->isWindow()) {
                repaintAll();
            }
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void InstallDesktopStyle() {
    QApplication::setStyle(new DesktopStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    qApp->installEventFilter(new AltWatcher(qApp));
}

bool AltHeld() {
    return g_altHeld;
}

void NoteDroppedKey(const QEvent& event) {
    if (event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease) {
        noteKey(static_cast<const QKeyEvent&>(event));
    }
}

} // namespace corvane::ui
