// The window of one running dialog: built from its template, it runs the modal loop, routes the
// controls' notifications through the dialog's message map and plays the dialog manager's keys.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QEventLoop>
#include <QWidget>

#include "platform/ui/CMenu.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/WindowPeer.h"
#include "platform/ui/qt/ControlPeer.h"
#include "res/Templates.h"

namespace corvane {
class CDialog;
}

namespace corvane::ui {

class PreviewPane;

class DialogWindow final : public QWidget, public DialogPeer, public ControlHost {
  public:
    DialogWindow(CDialog& dialog, const res::DialogTemplate& dialogTemplate, CWnd* parent);
    ~DialogWindow() override;

    /// The window of a dialog while its DoModal runs, else nullptr.
    static DialogWindow* Of(CDialog& dialog);
    /// The open modal windows, outermost first.
    static std::vector<DialogWindow*> Open();
    /// Called with each modal window once it is shown, just before its loop starts.
    using ModalHook = std::function<void(DialogWindow&)>;
    static ModalHook SetModalHook(ModalHook hook);

    int RunModal() override;
    void End(int result) override;
    bool BindControl(int id, CWnd& member) override;
    PreviewPeer& AttachPreview() override;
    void OfferPreviewChoices(const CString& first, const CString& second) override;
    PreviewPeer* Preview() override;
    /// Attaches the preview pane where the control aboveId stands, moving it and every control under it down
    /// by the pane; 0 puts the pane under every control.
    PreviewPane& AttachPreviewAbove(int aboveId);
    PreviewPane* Pane() const { return m_preview; }
    bool Ended() const { return m_ended; }

    CDialog& Dialog() const { return m_dialog; }
    const res::DialogTemplate& Template() const { return m_template; }
    const BaseUnits& Base() const override { return m_font.base; }
    QWidget& Surface() override { return *this; }
    std::size_t ControlCount() const { return m_controls.size(); }
    ControlPeer& ControlAt(std::size_t index) const { return *m_controls[index]; }
    /// The first control with this id, or nullptr.
    ControlPeer* Control(int id) const;
    ControlPeer* PeerOf(const QWidget* widget) const;

    void Notify(Notification code, int id) override;
    /// A command as the dialog manager sends it for a key: the map's BN_CLICKED entry, else OnOK/OnCancel.
    void Command(int id);
    void CheckRadioInGroup(std::size_t index) override;
    void MoveInRadioGroup(std::size_t index, Direction direction) override;
    void CaptionChanged(std::size_t index) override;
    /// An access key: a label's moves the focus to the control after it; a button's takes the focus and
    /// clicks it, as the mouse would.
    void PressAccessKey(std::size_t index);
    /// Makes the window a message box to screen readers: an alert that reads text.
    void SetAlert(const CString& text);
    void PressEnter();
    void PressEscape();
    void SysCommand(UINT id, LPARAM lParam);
    const CMenu& Menu() const { return m_systemMenu; }
    bool HasSystemMenu() const { return (m_template.style & res::WS_SYSMENU) != 0; }
    HICON Icon(bool big) const { return big ? m_bigIcon : m_smallIcon; }

    // WindowPeer, for the dialog itself.
    int Id() const override { return 0; }
    CString GetText() const override { return m_caption; }
    void SetText(const CString& text) override;
    bool IsEnabled() const override { return m_enabled; }
    void Enable(bool enable) override { m_enabled = enable; }
    void Focus() override;
    bool HasFocus() const override;
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) override;
    CWnd* DlgItem(int id) override;
    void CheckRadio(int first, int last, int id) override;
    int CheckedRadio(int first, int last) override;
    CMenu* SystemMenu(bool revert) override;
    HICON SetIcon(HICON icon, bool big) override;
    bool Iconic() const override { return isMinimized(); }
    void AddShortcut(const CString& keys, UINT id) override;
    void AcceptDrops(bool accept) override { setAcceptDrops(accept); }
    LRESULT DefaultProcessing() override;
    CWnd* FocusedItem();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void verifyMessageMap() const;
    void assignAccessKeys();
    /// Names the edit boxes and lists after the captions before them, and captionless buttons after theirs.
    void nameControls();
    /// The template indices [first, end) of the group that the control at index belongs to.
    std::pair<std::size_t, std::size_t> groupOf(std::size_t index) const;
    QString accessibleWindowName() const;
    void focusFirstTabStop();
    void placeWindow();
    int frameAllowance() const;
    void showSystemMenu(const QPoint& globalPos);

    CDialog& m_dialog;
    const res::DialogTemplate& m_template;
    DialogFontInfo m_font;
    DialogWindow* m_owner = nullptr;
    std::vector<std::unique_ptr<ControlPeer>> m_controls;
    PreviewPane* m_preview = nullptr;      ///< a child widget, made by AttachPreview
    std::vector<CString> m_previewChoices; ///< the check boxes the pane shall have, once made
    CString m_caption;
    CMenu m_systemMenu;
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;
    QEventLoop m_loop;
    bool m_ended = false;
    bool m_enabled = true;
    int m_result = -1;
    UINT m_sysCommand = 0;
    bool m_alert = false;
};

} // namespace corvane::ui
