// Push buttons, check boxes and radio buttons.
#pragma once

#include "platform/ui/CWnd.h"

namespace corvane {

class CButton : public CWnd {
  public:
    /// BM_GETCHECK: BST_CHECKED or BST_UNCHECKED.
    int GetCheck();
    void SetCheck(int check);
    /// BM_SETIMAGE with IMAGE_ICON: the button shows the icon instead of its text; returns the previous one.
    HICON SetIcon(HICON icon);

  protected:
    bool AcceptsKind(res::ControlKind kind) const override;
};

} // namespace corvane
