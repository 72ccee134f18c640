// A group box: a frame with a caption around the controls of one group.
#pragma once

#include "platform/ui/qt/ControlPeer.h"

namespace corvane::ui {

class GroupBox;

class GroupBoxControl final : public ControlPeer {
  public:
    GroupBoxControl(ControlHost& host, const res::ControlTemplate& control, std::size_t index);

  protected:
    void ShowText(const QString& text) override;

  private:
    GroupBox* m_box;
};

} // namespace corvane::ui
