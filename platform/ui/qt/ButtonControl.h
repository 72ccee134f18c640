// What push buttons, check boxes and radio buttons share: a click notifies BN_CLICKED, BM_CLICK presses
// the button, BM_SETIMAGE gives it an icon.
#pragma once

#include "platform/ui/qt/ControlPeer.h"

class QAbstractButton;

namespace corvane::ui {

class ButtonControl : public ControlPeer {
  protected:
    ButtonControl(ControlHost& host, const res::ControlTemplate& control, std::size_t index);

    /// Takes the kind's button and places it (see Attach); a button can take the focus.
    void AttachButton(QAbstractButton* button);
    QAbstractButton& Button() const { return *m_button; }
    HICON Icon() const { return m_icon; }

    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ShowText(const QString& text) override;
    void ShowAccessKey(int index) override;

  private:
    /// Shows the caption with its access key marked, unless an icon takes the caption's place.
    void showCaption();
    /// Shows icon (null for none) beside the text, or in its place on a BS_ICON button; returns the previous.
    HICON SetButtonIcon(HICON icon);

    QAbstractButton* m_button = nullptr;
    HICON m_icon = nullptr;
};

} // namespace corvane::ui
