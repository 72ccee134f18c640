// A static text: the caption of the controls beside it, wrapped at its width.
#pragma once

#include "platform/ui/qt/ControlPeer.h"

namespace corvane::ui {

class Label;

class LabelControl final : public ControlPeer {
  public:
    LabelControl(ControlHost& host, const res::ControlTemplate& control, std::size_t index);

  protected:
    void ShowText(const QString& text) override;
    void ShowAccessKey(int index) override;

  private:
    Label* m_label;
};

} // namespace corvane::ui
