// Images of open dialogs, for the render tool and for looking at windows in tests.
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "platform/ui/CDialog.h"
#include "platform/ui/Toolkit.h"
#include "platform/ui/qt/DialogWindow.h"
#include "platform/ui/qt/Text.h"

namespace corvane::ui {

// The capture-free lambda given to DialogWindow reads the static when a dialog starts and turns
// the window into the CDialog that the hook expects. An empty hook clears DialogWindow's too. The
// previous one is returned so that a caller can put it back.
ModalStartHook SetModalStartHook(ModalStartHook hook) {
    static ModalStartHook current;
    ModalStartHook previous = std::exchange(current, std::move(hook));
    if (current) {
        DialogWindow::SetModalHook([](DialogWindow& window) { current(window.Dialog()); });
    } else {
        DialogWindow::SetModalHook({});
    }
    return previous;
}

// The wanted size is raised to the window's minimum, then cut to its maximum. While the
// constructor's fixed size holds, the two are equal, so the window keeps its size and the result
// is still true; false means that the dialog has no window.
bool GrowDialog(CDialog& dialog, int extraWidth, int extraHeight) {
    DialogWindow* window = DialogWindow::Of(dialog);
    if (!window) {
        return false;
    }
    const QSize wanted = (window->size() + QSize(extraWidth, extraHeight))
                             .expandedTo(window->minimumSize())
                             .boundedTo(window->maximumSize());
    window->resize(wanted);
    // Lets what the resize has queued, such as repaints, run before the caller looks at the
    // window.
    QCoreApplication::processEvents();
    return true;
}

bool SaveDialogImage(CDialog& dialog, const std::string& path, ImageFrame frame) {
    DialogWindow* window = DialogWindow::Of(dialog);
    if (!window) {
        return false;
    }
    // grab() renders the widgets without the window system's frame, so a full image needs the
    // frame painted below.
    const QPixmap client = window->grab();
    if (frame == ImageFrame::ClientOnly) {
        return client.save(PathToQt(path), "PNG");
    }
    const unsigned style = window->Template().style;
    const int border = 3;
    const int caption = (style & res::WS_CAPTION) ? 20 : 0;
    // A 300 by 200 client with a caption gives 306 by 226: three pixels on each side and 20 more
    // on top.
    QImage image(client.width() + 2 * border, client.height() + 2 * border + caption, QImage::Format_RGB32);
    QPainter painter(&image);
    const QPalette& colours = window->palette();
    painter.fillRect(image.rect(), colours.color(QPalette::Window));
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.setPen(colours.color(QPalette::Light));
    painter.drawRect(image.rect().adjusted(1, 1, -2, -2));
    if (caption) {
        const QRect bar(border, border, client.width(), caption - 1);
        painter.fillRect(bar, colours.color(QPalette::Highlight));
        painter.setPen(colours.color(QPalette::HighlightedText));
        QFont font = window->font();
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(bar.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, window->windowTitle());
        int right = bar.right() - 2;
        const auto box = [&](const QString& glyph) {
            // Each 16-pixel button moves right by 18, so the minimize box lands two pixels to the
            // left of the close box.
            const QRect button(right - 16, bar.top() + 2, 16, 14);
            painter.fillRect(button, colours.color(QPalette::Button));
            painter.setPen(colours.color(QPalette::ButtonText));
            painter.drawText(button, Qt::AlignCenter, glyph);
            right -= 18;
        };
        if (style & res::WS_SYSMENU) {
            box(QStringLiteral("x"));
        }
        if (style & res::WS_MINIMIZEBOX) {
            box(QStringLiteral("_"));
        }
    }
    painter.drawPixmap(border, border + caption, client);
    painter.end();
    return image.save(PathToQt(path), "PNG");
}

} // namespace corvane::ui
