// A push button: a command, and the dialog's default button when its template says so.
#pragma once

#include "platform/ui/qt/ButtonControl.h"

namespace corvane::ui {

class PushButtonControl final : public ButtonControl {
  public:
    PushButtonControl(ControlHost& host, const res::ControlTemplate& control, std::size_t index);

  protected:
    void ShowText(const QString& text) override;
};

} // namespace corvane::ui
