/*
 * Draws a captioned frame as a plain widget with the accessible role of a grouping. The caption
 * reaches the widget at construction and again through ShowText; each change asks for a repaint,
 * which draws the frame first and the caption over it.
 */
#include "platform/ui/qt/GroupBoxControl.h"

#include <algorithm>

#include <QPainter>
#include <QString>
#include <QStyle>
#include <QWidget>

#include "platform/ui/qt/Accessibility.h"
#include "platform/ui/qt/Text.h"

namespace corvane::ui {

// An etched frame (a dark line with a light one a pixel inside it) whose top runs through the middle of the
// caption; the caption, in the dialog font, blanks the frame behind it.
class GroupBox final : public QWidget {
  public:
    explicit GroupBox(QWidget* parent) : QWidget(parent) {}
    void SetTitle(const QString& title) {
        m_title = title;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const int top = metrics.height() / 2;
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's size, which the
        // insets allow for: in a box 100 wide the dark line spans columns 0 to 98, the light one 1
        // to 99.
        const QRect frame = rect().adjusted(0, top, -1, -1);
        const QPalette& colours = palette();
        painter.setPen(colours.color(QPalette::Dark));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        painter.setPen(colours.color(QPalette::Light));
        painter.drawRect(frame.adjusted(1, 1, 0, 0));
        if (m_title.isEmpty()) {
            return;
        }
        const int textX = 8;
        // Leaves room for two blank pixels on either side: at width 100 a long caption gets 90,
        // and the strip wiped behind it runs from 6 to the right edge.
        const int textWidth = std::min(metrics.horizontalAdvance(m_title), width() - textX - 2);
        const QRect textRect(textX - 2, 0, textWidth + 4, metrics.height());
        painter.fillRect(textRect, colours.color(QPalette::Window));
        style()->drawItemText(&painter, textRect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignTop, colours,
                              isEnabled(), m_title, QPalette::WindowText);
    }

  private:
    QString m_title;
};

GroupBoxControl::GroupBoxControl(ControlHost& host, const res::ControlTemplate& control, std::size_t index)
    : ControlPeer(host, control, index), m_box(new GroupBox(&host.Surface())) {
    m_box->SetTitle(ToQt(Text()));
    SetAccessibleRole(*m_box, AccessibleRole::Grouping);
    Attach(m_box, false);
}

void GroupBoxControl::ShowText(const QString& text) {
    m_box->SetTitle(text);
}

} // namespace corvane::ui
