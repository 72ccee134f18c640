// A window of the dialog layer: a dialog or one of its controls.
#pragma once

#include <vector>

#include "platform/core/CString.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/Types.h"

namespace corvane {

namespace ui {
class WindowPeer;
class WindowBinding;
} // namespace ui

namespace res {
enum class ControlKind;
}

class CMenu;

class CWnd : public CCmdTarget {
  public:
    CWnd() = default;
    ~CWnd() override;

    /// The control with this id in this dialog, or nullptr. A control bound with DDX_Control is its member.
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;

    /// Enables or disables; returns true when the window was disabled before. A disabled control keeps its
    /// text and check state, and can still be read.
    bool EnableWindow(bool enable = true);
    bool IsWindowEnabled() const;

    /// The text as UTF-8 bytes: a control's text or content, a dialog's caption.
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    /// Sets the text; an edit box notifies EN_CHANGE.
    void SetWindowText(const CString& text);

    /// Gives this window the keyboard focus; returns the control that had it, or nullptr.
    CWnd* SetFocus();
    /// The control that has the keyboard focus in the innermost open dialog, or nullptr.
    static CWnd* GetFocus();

    /// Checks id and clears every other radio button whose id lies in first..last.
    void CheckRadioButton(int firstId, int lastId, int checkId);
    /// The lowest id in first..last whose radio button is checked; 0 when none is.
    int GetCheckedRadioButton(int firstId, int lastId);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    /// What screen readers call this control, for one that no caption before it in the template names (the
    /// layer names edit boxes and lists after the label before them). The text is read, never shown.
    void SetAccessibleName(const CString& name);

    /// The window's system menu, or nullptr when it has none. revert is accepted and ignored.
    CMenu* GetSystemMenu(bool revert);
    /// Sets the big or the small icon of the window; returns the previous one.
    HICON SetIcon(HICON icon, bool bigIcon);
    bool IsIconic() const;
    /// The text shown when the pointer rests on the window (empty for none).
    void SetToolTip(const CString& text);
    /// Lets files and folders dragged from a file manager be dropped on the window (see OnDropFiles).
    void DragAcceptFiles(bool accept = true);
    /// What was dropped on a window that accepts files: their paths on disk, as UTF-8 bytes.
    virtual void OnDropFiles(const std::vector<CString>& paths);
    /// Makes keys ("Ctrl+Z", "Ctrl+Shift+Z") send the system command id to OnSysCommand while this window is
    /// active and no dialog over it is open.
    void AddShortcut(const CString& keys, UINT id);

    /// True while the window exists (between the start and the end of its dialog's DoModal).
    bool IsWindow() const { return m_peer != nullptr; }

    /// A command of the system menu: the program's own items and Minimize, Restore, Close.
    virtual void OnSysCommand(UINT id, LPARAM lParam);

  protected:
    /// The default processing of the message being handled (for OnSysCommand: minimize, restore, close).
    LRESULT Default();
    /// Whether a control of this kind can be bound to an object of this class.
    virtual bool AcceptsKind(res::ControlKind kind) const;

    ui::WindowPeer& Peer() const;

  private:
    friend class ui::WindowBinding;
    ui::WindowPeer* m_peer = nullptr;
};

} // namespace corvane
