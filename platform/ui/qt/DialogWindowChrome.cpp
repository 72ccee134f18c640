// What the window is to the window manager and the desktop: its system menu and close box, its icons, the
// files dropped on it and the frame it draws when the window manager draws none.
#include "platform/ui/qt/DialogWindow.h"

#include <utility>
#include <vector>

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QShortcut>
#include <QUrl>
#include <qdrawutil.h>

#include "platform/ui/CDialog.h"
#include "platform/ui/qt/Icons.h"
#include "platform/ui/qt/Text.h"

namespace corvane::ui {

namespace {

QString menuText(const CString& text) {
    return ToQt(text);
}

} // namespace

void DialogWindow::SysCommand(UINT id, LPARAM lParam) {
    const UINT previous = std::exchange(m_sysCommand, id);
    m_dialog.OnSysCommand(id, lParam);
    m_sysCommand = previous;
}

LRESULT DialogWindow::DefaultProcessing() {
    switch (m_sysCommand) {
    case SC_CLOSE:
        // Closing is the Cancel command, refused while a Cancel button is there but disabled.
        if (ControlPeer* cancel = Control(IDCANCEL); cancel && !cancel->IsEnabled()) {
            return 0;
        }
        Command(IDCANCEL);
        return 0;
    case SC_MINIMIZE:
        showMinimized();
        return 0;
    case SC_RESTORE:
        showNormal();
        return 0;
    default:
        return 0;
    }
}

CMenu* DialogWindow::SystemMenu(bool) {
    return HasSystemMenu() ? &m_systemMenu : nullptr;
}

void DialogWindow::AddShortcut(const CString& keys, UINT id) {
    auto* shortcut = new QShortcut(QKeySequence(ToQt(keys), QKeySequence::PortableText), this);
    QObject::connect(shortcut, &QShortcut::activated, this, [this, id] { SysCommand(id, 0); });
}

HICON DialogWindow::SetIcon(HICON icon, bool big) {
    HICON& slot = big ? m_bigIcon : m_smallIcon;
    const HICON previous = std::exchange(slot, icon);
    QIcon image;
    if (m_smallIcon) {
        image.addPixmap(IconPixmap(m_smallIcon, 16));
    }
    if (m_bigIcon) {
        image.addPixmap(IconPixmap(m_bigIcon, 32));
    }
    setWindowIcon(image);
    return previous;
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    // The close box is a system command; the window itself closes only when DoModal ends.
    event->ignore();
    if (HasSystemMenu()) {
        SysCommand(SC_CLOSE, 0);
    }
}

namespace {
// The local files among what is being dragged; links to the web are no paths.
std::vector<CString> droppedPaths(const QMimeData* data) {
    std::vector<CString> paths;
    if (data) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile()) {
                paths.push_back(FromQt(url.toLocalFile()));
            }
        }
    }
    return paths;
}
} // namespace

void DialogWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedPaths(event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void DialogWindow::dropEvent(QDropEvent* event) {
    const std::vector<CString> paths = droppedPaths(event->mimeData());
    if (!paths.empty()) {
        event->acceptProposedAction();
        m_dialog.OnDropFiles(paths);
    }
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (HasSystemMenu()) {
        showSystemMenu(event->globalPos());
    }
}

void DialogWindow::showSystemMenu(const QPoint& globalPos) {
    QMenu menu(this);
    for (const CMenu::Item& item : m_systemMenu.Items()) {
        if (item.flags & MF_SEPARATOR) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(menuText(item.text));
        action->setData(item.id);
        if (item.id == SC_MINIMIZE) {
            action->setEnabled(!isMinimized());
        } else if (item.id == SC_RESTORE) {
            action->setEnabled(isMinimized());
        } else {
            action->setEnabled(!(item.flags & MF_GRAYED));
        }
        action->setCheckable(item.checkable);
        action->setChecked((item.flags & MF_CHECKED) != 0);
    }
    if (const QAction* chosen = menu.exec(globalPos)) {
        SysCommand(chosen->data().toUInt(), 0);
    }
}

void DialogWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // Without a caption bar the window manager draws no border at all, so the modal frame is ours to draw;
    // otherwise the box would melt into the window behind it.
    if ((m_template.style & res::DS_MODALFRAME) && !(m_template.style & res::WS_CAPTION)) {
        QPainter painter(this);
        qDrawWinPanel(&painter, rect(), palette(), false);
    }
}

} // namespace corvane::ui
