// A fixture for one option dialog: files of a temporary folder, selected in order, and the dialog run
// through its real modal loop.
#pragma once

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/CList.h"
#include "platform/ui/testing/DialogDriver.h"
#include "tests/engine/Folder.h"

namespace corvane::testing {

using Ids = std::vector<int>;

/// Which of ids are checked, in the order given.
inline Ids CheckedAmong(const DialogHandle& w, std::initializer_list<int> ids) {
    Ids checked;
    for (const int id : ids) {
        if (w.IsChecked(id)) {
            checked.push_back(id);
        }
    }
    return checked;
}

/// Which of ids are enabled, in the order given.
inline Ids EnabledAmong(const DialogHandle& w, std::initializer_list<int> ids) {
    Ids enabled;
    for (const int id : ids) {
        if (w.IsEnabled(id)) {
            enabled.push_back(id);
        }
    }
    return enabled;
}

template <class Dialog, unsigned TemplateId> class OptionDialogFixture : public ::testing::Test {
  protected:
    TempDir m_dir;
    DialogDriver m_driver;
    CList<CString> m_selection;

    /// Creates each file holding its own name and selects it, in this order.
    void Select(std::initializer_list<std::string> names) {
        for (const std::string& name : names) {
            m_dir.Touch(name);
            m_selection.AddTail(CString(name));
        }
    }
    int Run(DialogDriver::Step step) {
        m_driver.OnModal(TemplateId, std::move(step));
        Dialog dlg;
        dlg.SetSelectedFiles(&m_selection);
        return dlg.DoModal();
    }
    FolderContents Contents() const { return testing::Contents(m_dir); }
};

} // namespace corvane::testing
