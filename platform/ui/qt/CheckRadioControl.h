// A check box or a radio button: a box before its caption, checked by a click when its template says BS_AUTO.
// Radio buttons form groups that the window keeps; none checked is possible.
#pragma once

#include "platform/ui/qt/ButtonControl.h"

namespace corvane::ui {

class CheckRadioControl final : public ButtonControl {
  public:
    CheckRadioControl(ControlHost& host, const res::ControlTemplate& control, std::size_t index);

    bool IsChecked() const override;
    void SetChecked(bool checked) override;

    /// A click's change of state: none without BS_AUTO; a check box toggles, a radio button checks itself
    /// and clears its group.
    void NextCheckState();
    /// An arrow key on a radio button: the next or previous radio button of its group is clicked.
    void MoveInGroup(Direction direction);

  protected:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;
};

} // namespace corvane::ui
