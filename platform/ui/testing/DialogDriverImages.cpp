// The test driver's view of the window as drawn: its pixels, and where each control and its text stand.
#include "platform/ui/testing/DialogDriver.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTextLayout>

#include "platform/ui/qt/DialogWindow.h"
#include "platform/ui/qt/PreviewPane.h"
#include "platform/ui/qt/Text.h"

namespace corvane::testing {

using ui::ControlPeer;

// Measures the window and its controls in pixels of the client area, and copies what the window
// draws. The measuring calls read the live widgets, so they answer for the size and font of the
// moment. ContentRect builds on the others: it starts from Geometry, then uses NeededWidth for
// check boxes and radio buttons, and LabelLines with VisibleLabelLines for labels. Grab turns the
// drawn window into plain numbers that tests can compare, while SaveImage writes it to a file.
ui::PixelRect DialogHandle::ClientRect() const {
    return {0, 0, m_window->width(), m_window->height()};
}

ui::PixelRect DialogHandle::Geometry(std::size_t templateIndex) const {
    const QRect place = m_window->ControlAt(templateIndex).Widget()->geometry();
    return {place.x(), place.y(), place.width(), place.height()};
}

int DialogHandle::NeededWidth(std::size_t templateIndex) const {
    const ControlPeer& control = m_window->ControlAt(templateIndex);
    const QWidget& widget = *control.Widget();
    const QFontMetrics metrics(widget.font());
    // The ampersand marks the access key and takes no width: "&Open" is measured as "Open".
    const QString text = ui::ToQt(control.GetText()).remove(QLatin1Char('&'));
    switch (control.Kind()) {
    case res::ControlKind::PushButton:
        if (control.Template().style & res::BS_ICON) {
            return 32 + 4;
        }
        return metrics.horizontalAdvance(text) + 6; // the button's bevel on both sides
    case res::ControlKind::RadioButton:
    case res::ControlKind::CheckBox:
        // The size hint counts the indicator and the gap as well, which the font metrics alone
        // would miss.
        return widget.sizeHint().width();
    case res::ControlKind::GroupBox:
        // A caption 50 pixels wide needs 62.
        return text.isEmpty() ? 0 : 8 + metrics.horizontalAdvance(text) + 4;
    case res::ControlKind::Icon:
        return 32;
    default:
        return 0;
    }
}

ui::PixelRect DialogHandle::ContentRect(std::size_t templateIndex) const {
    const ui::PixelRect whole = Geometry(templateIndex);
    const ControlPeer& control = m_window->ControlAt(templateIndex);
    const int lineHeight = QFontMetrics(control.Widget()->font()).height();
    switch (control.Kind()) {
    case res::ControlKind::RadioButton:
    case res::ControlKind::CheckBox: {
        // Centred in the control's height: with y 10, height 30 and a hint of 20, the content
        // starts at y 15. The width is not capped, so a caption too wide for its control gives a
        // rectangle that reaches past it.
        const int height = std::min(whole.height, control.Widget()->sizeHint().height());
        return {whole.x, whole.y + (whole.height - height) / 2, NeededWidth(templateIndex), height};
    }
    case res::ControlKind::Label: {
        // Five wrapped lines in a label with room for three count as three.
        const int lines =
            std::min(static_cast<int>(LabelLines(templateIndex).size()), VisibleLabelLines(templateIndex));
        return {whole.x, whole.y, whole.width, lines * lineHeight};
    }
    default:
        return whole;
    }
}

std::vector<std::string> DialogHandle::LabelLines(std::size_t templateIndex) const {
    const ControlPeer& control = m_window->ControlAt(templateIndex);
    std::vector<std::string> lines;
    if (control.Kind() != res::ControlKind::Label) {
        return lines;
    }
    const QLabel& label = *static_cast<const QLabel*>(control.Widget());
    for (const QString& paragraph : label.text().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, label.font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides how much text the line takes, so it is set before the line's start
            // and length are read.
            line.setLineWidth(label.contentsRect().width());
            lines.push_back(paragraph.mid(line.textStart(), line.textLength()).trimmed().toStdString());
        }
        layout.endLayout();
    }
    return lines;
}

int DialogHandle::VisibleLabelLines(std::size_t templateIndex) const {
    const QWidget& widget = *m_window->ControlAt(templateIndex).Widget();
    // Whole lines only: a height of 40 with lines of 16 gives 2.
    return widget.height() / QFontMetrics(widget.font()).height();
}

Image DialogHandle::Grab() const {
    QApplication::processEvents();
    // This format holds each pixel as one 32-bit 0xAARRGGBB number, which the cast below relies
    // on.
    const QImage shot = m_window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    Image image{shot.width(), shot.height(), {}};
    image.pixels.reserve(static_cast<std::size_t>(shot.width()) * static_cast<std::size_t>(shot.height()));
    for (int y = 0; y < shot.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(shot.constScanLine(y));
        image.pixels.insert(image.pixels.end(), row, row + shot.width());
    }
    return image;
}

bool DialogHandle::SaveImage(const std::string& path) const {
    // The picture then shows the preview after any pending update; a window without a pane is
    // saved as it is.
    if (ui::PreviewPane* pane = m_window->Pane()) {
        pane->Flush();
    }
    return m_window->grab().save(QString::fromStdString(path), "PNG");
}

} // namespace corvane::testing
