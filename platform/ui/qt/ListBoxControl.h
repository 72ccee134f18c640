// A list box: entries in a list (sorted by itself under LBS_SORT), one selected or, under LBS_EXTENDEDSEL,
// any number; a selection change that the user makes notifies LBN_SELCHANGE under LBS_NOTIFY.
#pragma once

#include <memory>

#include "platform/ui/qt/ControlPeer.h"

namespace corvane::ui {

class ListBoxControl final : public ControlPeer {
  public:
    ListBoxControl(ControlHost& host, const res::ControlTemplate& control, std::size_t index);
    ~ListBoxControl() override;

    ListPeer* AsList() override { return m_entries.get(); }
    QListView* List() const override;

    /// Called by the view once per mouse or key action that changed the selection.
    void UserChangedSelection();

  protected:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    QListView* m_view = nullptr;
    std::unique_ptr<ListPeer> m_entries;
};

} // namespace corvane::ui
