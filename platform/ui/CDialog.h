// Dialogs built from a template of res/, run modally.
#pragma once

#include <memory>

#include "platform/ui/CWnd.h"

namespace corvane {

namespace res {
struct DialogTemplate;
}
namespace ui {
class DialogPeer;
class DialogWindow;
} // namespace ui

class CDialog;
class CPreviewList;

/// Handed to DoDataExchange; the program exchanges no values through it, only binds controls.
class CDataExchange {
  public:
    explicit CDataExchange(CDialog* dialog) : m_pDlgWnd(dialog) {}
    CDialog* m_pDlgWnd;
    bool m_bSaveAndValidate = false;
};

/// Binds member to control id of the dialog, once. An id that the template lacks, a control of another
/// kind than the member's class, or a second binding of the same control aborts with a message.
void DDX_Control(CDataExchange* pDX, int id, CWnd& member);

class CDialog : public CWnd {
  public:
    /// A dialog on template templateId; without parent, the application's main window owns it.
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    /// Builds the window, runs OnInitDialog, shows it and runs its modal loop; returns the value of the
    /// last EndDialog. The owner is disabled meanwhile.
    virtual int DoModal();
    /// Ends the modal loop with result, once the current handler returns.
    void EndDialog(int result);

    UINT GetTemplateId() const { return m_templateId; }

    /// Runs DoDataExchange; true puts the focus on the first enabled control with a tab stop.
    virtual bool OnInitDialog();
    /// BN_CLICKED of IDOK (Enter without another default button) when the map has no entry: EndDialog(IDOK).
    virtual void OnOK();
    /// Escape, the close box, and BN_CLICKED of IDCANCEL without a map entry: EndDialog(IDCANCEL).
    virtual void OnCancel();
    /// Called once the window shows, before its loop takes input: what is to be said over the window, once
    /// it can be seen, rather than before it appears. Does nothing in the base class.
    virtual void OnShown();

  protected:
    /// A dialog on a template that is not in the registry (the message box).
    CDialog(const res::DialogTemplate& dialogTemplate, CWnd* parent);
    virtual void DoDataExchange(CDataExchange* pDX);
    /// Called after each notification of a control has gone through the message map (also one the map has
    /// no entry for), unless that ended the dialog.
    virtual void OnNotified(Notification code, int id);
    /// Called before each notification of a control goes through the message map. Does nothing in the base class.
    virtual void BeforeNotified(Notification code, int id);

  private:
    friend class ui::DialogWindow;
    friend class CPreviewList;
    friend void DDX_Control(CDataExchange*, int, CWnd&);

    UINT m_templateId;
    const res::DialogTemplate* m_template;
    CWnd* m_parent;
    ui::DialogPeer* m_window = nullptr; ///< alive during DoModal
};

} // namespace corvane
