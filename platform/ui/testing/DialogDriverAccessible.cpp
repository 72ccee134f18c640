// The test driver's probes of what accessibility tools see: names, roles, access keys and tooltips.
#include "platform/ui/testing/DialogDriver.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QHelpEvent>
#include <QListView>
#include <QToolTip>

#include "platform/ui/qt/Text.h"
#include "platform/ui/testing/DriverSupport.h"

namespace corvane::testing {

using ui::ControlPeer;

// Reads names, roles, states and tooltips from the live widgets, so that a test can compare them
// with what a screen reader or a resting mouse would meet. Controls are picked by template index,
// or by id for list boxes. The window and its controls share one translation, describe, which asks
// the toolkit's accessible interface and copies the answer into plain values. The tooltip probe
// instead sends the list a help event and reads back what the toolkit then shows.
std::string DialogHandle::ObjectName(std::size_t templateIndex) const {
    return m_window->ControlAt(templateIndex).Widget()->objectName().toStdString();
}

std::string DialogHandle::AccessibleName(std::size_t templateIndex) const {
    return m_window->ControlAt(templateIndex).Widget()->accessibleName().toStdString();
}

namespace {

// An object without an accessible interface fails the test and gives the default info: role Other,
// empty strings, both flags false. The interface belongs to the toolkit's cache, so it is not
// deleted here.
AccessibleInfo describe(QObject* object) {
    AccessibleInfo info;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    if (!accessible) {
        ADD_FAILURE() << "no accessible interface";
        return info;
    }
    using Role = AccessibleInfo::Role;
    switch (accessible->role()) {
    case QAccessible::Dialog:
        info.role = Role::Dialog;
        break;
    case QAccessible::AlertMessage:
        info.role = Role::Alert;
        break;
    case QAccessible::PushButton:
        info.role = Role::PushButton;
        break;
    case QAccessible::RadioButton:
        info.role = Role::RadioButton;
        break;
    case QAccessible::CheckBox:
        info.role = Role::CheckBox;
        break;
    case QAccessible::EditableText:
        info.role = Role::EditBox;
        break;
    case QAccessible::List:
        info.role = Role::List;
        break;
    case QAccessible::StaticText:
        info.role = Role::Label;
        break;
    case QAccessible::Grouping:
        info.role = Role::Grouping;
        break;
    case QAccessible::Graphic:
        info.role = Role::Graphic;
        break;
    // A role without a counterpart stays Other and does not fail the test.
    default:
        break;
    }
    info.name = accessible->text(QAccessible::Name).toStdString();
    info.description = accessible->text(QAccessible::Description).toStdString();
    info.shortcut = accessible->text(QAccessible::Accelerator).toStdString();
    info.checkable = accessible->state().checkable;
    info.checked = accessible->state().checked;
    return info;
}

} // namespace

AccessibleInfo DialogHandle::WindowAccessible() const {
    return describe(m_window);
}

AccessibleInfo DialogHandle::Accessible(std::size_t templateIndex) const {
    return describe(m_window->ControlAt(templateIndex).Widget());
}

char DialogHandle::AccessKey(std::size_t templateIndex) const {
    return m_window->ControlAt(templateIndex).AccessKey();
}

std::optional<std::string> DialogHandle::ListToolTip(int id, int index) const {
    CORVANE_CONTROL(control, id, std::nullopt)
    QListView* view = control->List();
    if (!view) {
        ADD_FAILURE() << "control " << id << " is no list box";
        return std::nullopt;
    }
    // Flushed before the lookup and the layout, so that both work on the same entries.
    modelOf(*view).Flush();
    view->doItemsLayout();
    const QModelIndex item = view->model()->index(index, 0);
    if (!item.isValid()) {
        ADD_FAILURE() << "list box " << id << " has no entry " << index;
        return std::nullopt;
    }
    // The application has one tooltip at a time; one left from before would be read below as this
    // entry's.
    QToolTip::hideText();
    // Where the mouse rests: on the entry's first visible pixels.
    const QRect place = view->visualRect(item) & view->viewport()->rect();
    // In viewport coordinates: a visible part starting at x 0 and covering y 20 to 35 is probed at
    // (2, 27).
    const QPoint at(place.left() + 2, place.center().y());
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &help);
    std::optional<std::string> shown;
    if (QToolTip::isVisible()) {
        shown = ui::FromQt(QToolTip::text()).str();
    }
    QToolTip::hideText();
    return shown;
}

} // namespace corvane::testing
