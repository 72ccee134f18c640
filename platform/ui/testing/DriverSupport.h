// What the sources of the test driver share: the lookup of a control by id, which fails the test when the
// dialog lacks it, and the model behind a list box.
#pragma once

#include <gtest/gtest.h>

#include <QListView>

#include "platform/ui/qt/DialogWindow.h"
#include "platform/ui/qt/ListBoxModel.h"

namespace corvane::testing {

inline ui::ListBoxModel& modelOf(QListView& view) {
    return *static_cast<ui::ListBoxModel*>(view.model());
}

} // namespace corvane::testing

#define CORVANE_CONTROL(name, id, ...)                                                                                 \
    ControlPeer* name = m_window->Control(id);                                                                         \
    if (!name) {                                                                                                       \
        ADD_FAILURE() << "dialog " << TemplateId() << " has no control " << (id);                                      \
        return __VA_ARGS__;                                                                                            \
    }
