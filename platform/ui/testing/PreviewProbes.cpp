// The driver's probes of a preview that a person reads in full: its columns, its rows as a screen reader
// meets them, the keyboard's way through them, and the window resized around it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QTableView>

#include "platform/ui/qt/DialogWindow.h"
#include "platform/ui/qt/PreviewPane.h"
#include "platform/ui/qt/Text.h"
#include "platform/ui/testing/DialogDriver.h"

namespace corvane::testing {

namespace {

// Flushes the pane before handing it out, so a probe that comes through here reads the preview
// after the flush. A dialog without one is recorded as a failure that lets the test run on, so
// callers must handle nullptr.
ui::PreviewPane* paneOf(ui::DialogWindow& window) {
    ui::PreviewPane* pane = window.Pane();
    if (!pane) {
        ADD_FAILURE() << "the dialog has no preview";
        return nullptr;
    }
    pane->Flush();
    return pane;
}

// Takes a null interface as having no text, so callers can pass on what a lookup gave them
// unchecked.
std::string textOf(QAccessibleInterface* accessible, QAccessible::Text which) {
    return accessible ? ui::FromQt(accessible->text(which)).str() : std::string();
}

} // namespace

std::vector<std::string> DialogHandle::PreviewColumns() const {
    std::vector<std::string> columns;
    if (const ui::PreviewPane* pane = paneOf(*m_window)) {
        const ui::PreviewModel& model = pane->Model();
        for (int column = 0; column < model.columnCount(); ++column) {
            columns.push_back(ui::FromQt(model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()).str());
        }
    }
    return columns;
}

std::vector<std::string> DialogHandle::PreviewAccessibleRow(int row) const {
    std::vector<std::string> cells;
    const ui::PreviewPane* pane = paneOf(*m_window);
    if (!pane) {
        return cells;
    }
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&pane->View());
    QAccessibleTableInterface* cellsOf = table ? table->tableInterface() : nullptr;
    if (!cellsOf) {
        ADD_FAILURE() << "the preview is no accessible table";
        return cells;
    }
    // The row is not checked here: where cellAt gives null, the cell becomes an empty string, so
    // the result keeps one entry per column.
    for (int column = 0; column < cellsOf->columnCount(); ++column) {
        cells.push_back(textOf(cellsOf->cellAt(row, column), QAccessible::Name));
    }
    return cells;
}

AccessibleInfo DialogHandle::FocusedAccessible() const {
    // A focus change may still wait in the event queue, so that is worked off before the focus is
    // read.
    QApplication::processEvents();
    AccessibleInfo info;
    QWidget* focused = m_window->focusWidget();
    QAccessibleInterface* accessible = focused ? QAccessible::queryAccessibleInterface(focused) : nullptr;
    // An item view's focus is its current cell, a child of the view's own interface.
    for (QAccessibleInterface* child = accessible ? accessible->focusChild() : nullptr; child;
         child = child->focusChild()) {
        // An interface that names itself as its focus child would keep this loop going for ever.
        if (child == accessible) {
            break;
        }
        accessible = child;
    }
    info.name = textOf(accessible, QAccessible::Name);
    info.description = textOf(accessible, QAccessible::Description);
    return info;
}

bool DialogHandle::PreviewHasFocus() const {
    QApplication::processEvents();
    // Goes past paneOf on purpose of the result: a dialog without a preview is a plain false here,
    // not a test failure, and nothing is flushed.
    const ui::PreviewPane* pane = m_window->Pane();
    return pane && m_window->focusWidget() == &pane->View();
}

int DialogHandle::PreviewCurrentRow() const {
    const ui::PreviewPane* pane = paneOf(*m_window);
    // The row is -1 without a preview and also when no cell is current, as an invalid index has
    // row -1.
    return pane ? pane->View().currentIndex().row() : -1;
}

ui::PixelRect DialogHandle::ResizeTo(int width, int height) {
    // The lower limit is applied first, then the upper: 100 x 900 within limits of 300 x 200 and
    // 800 x 600 becomes 300 x 600.
    const QSize wanted = QSize(width, height).expandedTo(m_window->minimumSize()).boundedTo(m_window->maximumSize());
    m_window->resize(wanted);
    QApplication::processEvents();
    // Read back from the window, so the caller gets the size it has and not the one asked for.
    return {0, 0, m_window->width(), m_window->height()};
}

std::pair<ui::PixelRect, ui::PixelRect> DialogHandle::SizeLimits() const {
    const QSize least = m_window->minimumSize();
    const QSize most = m_window->maximumSize();
    return {{0, 0, least.width(), least.height()}, {0, 0, most.width(), most.height()}};
}

} // namespace corvane::testing
