// The driver's probes of the accessible tree beyond a dialog's own controls: the window menu, the entries of
// a list, and the progress window of a long batch, each found from the application's root as a screen
// reader finds it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QContextMenuEvent>
#include <QListView>
#include <QMenu>
#include <QTimer>

#include "platform/ui/qt/DialogWindow.h"
#include "platform/ui/qt/Text.h"
#include "platform/ui/testing/DialogDriver.h"

namespace corvane::testing {

namespace {

// Roles without a case here all come out as "other", so a test cannot tell them apart by this
// name.
std::string roleName(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Dialog:
        return "dialog";
    case QAccessible::PushButton:
        return "push button";
    case QAccessible::ProgressBar:
        return "progress bar";
    case QAccessible::PopupMenu:
        return "popup menu";
    case QAccessible::MenuItem:
        return "menu item";
    case QAccessible::Separator:
        return "separator";
    case QAccessible::StaticText:
        return "label";
    default:
        return "other";
    }
}

// Copies everything into plain strings and flags, so a node stays usable after the menu or window
// it came from has closed and its accessible object is gone.
AccessibleNode nodeOf(QAccessibleInterface& accessible) {
    AccessibleNode node;
    node.role = roleName(accessible.role());
    node.name = ui::FromQt(accessible.text(QAccessible::Name)).str();
    node.description = ui::FromQt(accessible.text(QAccessible::Description)).str();
    node.value = ui::FromQt(accessible.text(QAccessible::Value)).str();
    node.accelerator = ui::FromQt(accessible.text(QAccessible::Accelerator)).str();
    node.checkable = accessible.state().checkable;
    node.checked = accessible.state().checked;
    return node;
}

// Depth first, each parent before its children, so the list reads from the top of the window down.
// A child the interface cannot supply is skipped together with whatever lies below it.
void walk(QAccessibleInterface& accessible, std::vector<AccessibleNode>& nodes) {
    nodes.push_back(nodeOf(accessible));
    for (int i = 0; i < accessible.childCount(); ++i) {
        if (QAccessibleInterface* child = accessible.child(i)) {
            walk(*child, nodes);
        }
    }
}

// The top-level object of the application's accessible tree that stands for widget, or nullptr.
QAccessibleInterface* underRoot(QWidget* widget) {
    // The match is by object identity, not by name or role, so two windows with the same title are
    // not confused. A null root skips the loop and ends in nullptr.
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(qApp);
    for (int i = 0; root && i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (child && child->object() == widget) {
            return child;
        }
    }
    return nullptr;
}

} // namespace

std::vector<AccessibleNode> DialogHandle::WindowMenuAccessibleTree() {
    std::vector<AccessibleNode> nodes;
    // Tells the two failures apart: still false means no popup came up, while true with an empty
    // list means the menu opened but was not found under its window.
    bool seen = false;
    // The menu runs a loop of its own: it is read from inside it, then closed.
    QTimer::singleShot(0, qApp, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            return;
        }
        seen = true;
        QAccessibleInterface* window = underRoot(m_window);
        QAccessibleInterface* accessible = nullptr;
        // The menu has to be a child of this window's own accessible object. One that hangs
        // elsewhere in the tree counts as missing.
        for (int i = 0; window && i < window->childCount(); ++i) {
            if (QAccessibleInterface* child = window->child(i); child && child->object() == menu) {
                accessible = child;
            }
        }
        if (accessible) {
            // The menu itself is the first node and its entries follow without separators: a menu
            // of Move, a separator and Close gives three nodes.
            nodes.push_back(nodeOf(*accessible));
            for (int i = 0; i < accessible->childCount(); ++i) {
                QAccessibleInterface* entry = accessible->child(i);
                if (entry && entry->role() != QAccessible::Separator) {
                    nodes.push_back(nodeOf(*entry));
                }
            }
        }
        // Ends the menu's loop; until then the sendEvent below does not return. That is also why
        // the timer is set before the event is sent.
        menu->close();
    });
    // Four pixels in from the bottom right corner: in a window of 300 by 200 the click lands at
    // (296, 196). The event needs the point both in window and in screen coordinates.
    const QPoint at(m_window->width() - 4, m_window->height() - 4);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, m_window->mapToGlobal(at));
    QApplication::sendEvent(m_window, &event);
    if (!seen) {
        ADD_FAILURE() << "a right-click opened no window menu";
    } else if (nodes.empty()) {
        ADD_FAILURE() << "the window menu is not in the accessible tree";
    }
    return nodes;
}

// A missing control and a control without a list view both fail the test. An index for which the
// list has no entry does not: it gives an empty string.
std::string DialogHandle::ListEntryAccessibleName(int id, int index) const {
    ui::ControlPeer* control = m_window->Control(id);
    QListView* view = control ? control->List() : nullptr;
    QAccessibleInterface* list = view ? QAccessible::queryAccessibleInterface(view) : nullptr;
    if (!list) {
        ADD_FAILURE() << "control " << id << " is no accessible list";
        return {};
    }
    QAccessibleInterface* entry = list->child(index);
    return entry ? ui::FromQt(entry->text(QAccessible::Name)).str() : std::string();
}

// With no progress window visible the result is empty and the test does not fail, so the caller
// has to check for that. A visible window that is absent from the tree does fail it.
std::vector<AccessibleNode> DialogDriver::ProgressAccessibleTree() {
    std::vector<AccessibleNode> nodes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("progress") && widget->isVisible()) {
            if (QAccessibleInterface* accessible = underRoot(widget)) {
                walk(*accessible, nodes);
            } else {
                ADD_FAILURE() << "the progress window is not in the accessible tree";
            }
        }
    }
    return nodes;
}

} // namespace corvane::testing
