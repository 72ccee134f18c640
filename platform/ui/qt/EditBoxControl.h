// An edit box: one line of typed text, whose every change notifies EN_CHANGE and whose loss of the focus
// notifies EN_KILLFOCUS.
#pragma once

#include "platform/ui/qt/ControlPeer.h"

namespace corvane::ui {

class EditBoxControl final : public ControlPeer {
  public:
    EditBoxControl(ControlHost& host, const res::ControlTemplate& control, std::size_t index);

    CString GetText() const override;
    /// The program's own change notifies once, as a typed change does.
    void SetText(const CString& text) override;
    QLineEdit* Edit() const override { return m_edit; }

  private:
    QLineEdit* m_edit;
    bool m_settingText = false;
};

} // namespace corvane::ui
