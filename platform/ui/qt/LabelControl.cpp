#include "platform/ui/qt/LabelControl.h"

#include <algorithm>

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include "platform/ui/qt/Text.h"

namespace corvane::ui {

// A label's text stays plain (a mnemonic would need a buddy, which grabs a shortcut of its own), so its
// access key is underlined by hand, under the character where the label's wrapping puts it.
class Label final : public QLabel {
  public:
    Label(const QString& text, QWidget* parent) : QLabel(text, parent) {}

    void SetAccessKeyIndex(int index) {
        m_key = index;
        update();
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        const QString shown = text();
        if (m_key < 0 || m_key >= shown.size() || !style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this)) {
            return;
        }
        QString paragraph = shown;
        paragraph.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(paragraph, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        const QRect area = contentsRect();
        qreal y = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(area.width());
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        const QTextLine line = layout.lineForTextPosition(m_key);
        if (!line.isValid()) {
            return;
        }
        const QFontMetrics metrics(font());
        const int left = area.left() + static_cast<int>(line.cursorToX(m_key));
        const int right = area.left() + static_cast<int>(line.cursorToX(m_key + 1)) - 1;
        // Where the text engine puts an underline: at least a pixel clear of the baseline, whatever the face's
        // own (often zero) offset says, and inside the label, whose height is the font's to the pixel.
        const int baseline = area.top() + qRound(line.y() + line.ascent());
        const int underline =
            std::min(baseline + std::max(1, metrics.underlinePos()), area.bottom() - (metrics.lineWidth() - 1));
        QPainter painter(this);
        painter.setPen(QPen(palette().color(foregroundRole()), metrics.lineWidth()));
        painter.drawLine(left, underline, right, underline);
    }

  private:
    int m_key = -1;
};

LabelControl::LabelControl(ControlHost& host, const res::ControlTemplate& control, std::size_t index)
    : ControlPeer(host, control, index), m_label(new Label(ToQt(Text()), &host.Surface())) {
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setWordWrap(true);
    Attach(m_label, false);
}

void LabelControl::ShowText(const QString& text) {
    m_label->setText(text);
}

void LabelControl::ShowAccessKey(int index) {
    m_label->SetAccessKeyIndex(index);
}

} // namespace corvane::ui
