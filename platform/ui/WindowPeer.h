// The layer's inside view of a window: what CWnd and its subclasses ask of the toolkit. Implemented by
// the Qt port; no Qt type appears here.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/NameBlocks.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/Types.h"

namespace corvane {
class CDialog;
class CWnd;
class CMenu;
class PreviewSource;
namespace res {
enum class ControlKind;
struct DialogTemplate;
} // namespace res
} // namespace corvane

namespace corvane::ui {

class ListPeer {
  public:
    virtual ~ListPeer() = default;
    virtual void ResetContent() = 0;
    virtual int AddString(const CString& text) = 0;
    virtual int GetCount() = 0;
    virtual int GetCurSel() = 0;
    virtual int SetCurSel(int index) = 0;
    virtual int GetSel(int index) = 0;
    virtual int SetSel(int index, bool select) = 0;
    virtual int GetSelCount() = 0;
    virtual std::vector<int> GetSelItems() = 0;
    /// The entry's bytes, valid until the list next changes; nothing for an index out of range.
    virtual std::optional<std::string_view> GetText(int index) = 0;
    /// The entries' bytes where the list keeps them; see CListBox.
    virtual std::optional<NameBlocks> EntriesInPlace() { return std::nullopt; }
    virtual int SelItemRangeEx(int first, int last) = 0;
    /// Gives entries a description for their tooltips and for screen readers; see CListBox.
    virtual void SetEntryDescriber(std::function<CString(std::string_view entry)> describe) { (void)describe; }
    virtual int SelectItems(const std::vector<int>& indices) = 0;
    virtual int SetCaretIndex(int index, bool scroll) = 0;
};

class WindowPeer {
  public:
    virtual ~WindowPeer() = default;

    virtual int Id() const = 0;
    virtual CString GetText() const = 0;
    virtual void SetText(const CString& text) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void Enable(bool enable) = 0;
    virtual void Focus() = 0;
    virtual bool HasFocus() const = 0;
    virtual LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual ListPeer* AsList() { return nullptr; }
    /// What screen readers call the window, in place of the name the layer gives it.
    virtual void SetAccessibleName(const CString&) {}

    // A dialog's own services; a control has none of these.
    virtual CWnd* DlgItem(int) { return nullptr; }
    virtual void CheckRadio(int, int, int) {}
    virtual int CheckedRadio(int, int) { return 0; }
    virtual CMenu* SystemMenu(bool) { return nullptr; }
    virtual HICON SetIcon(HICON, bool) { return nullptr; }
    virtual bool Iconic() const { return false; }
    virtual void AddShortcut(const CString&, UINT) {}
    virtual void AcceptDrops(bool) {}
    virtual void SetToolTip(const CString&) {}
    virtual LRESULT DefaultProcessing() { return 0; }
};

/// The preview pane of a dialog's window (see CPreviewList).
class PreviewPeer {
  public:
    virtual ~PreviewPeer() = default;
    virtual void SetUpdate(std::function<void()> update) = 0;
    /// settle: finishes at once an update that goes on aside; Flush calls it after any pending update.
    virtual void SetSettle(std::function<void()> settle) = 0;
    virtual void Schedule() = 0;
    virtual void Flush() = 0;
    virtual void AwaitSummary() = 0;
    virtual void Show(const PreviewSource& source, const CString& summary) = 0;
    virtual std::size_t ShownRowsEnd() const = 0;
    virtual void ShowFirstRows(const PreviewSource& source) = 0;
    /// Puts two check boxes with these texts under the summary line, both unchecked; ticking one asks for an
    /// update.
    virtual void AddChoices(const CString& first, const CString& second) = 0;
    /// Enables each check box as told.
    virtual void EnableChoices(bool first, bool second) = 0;
    virtual bool IsChoiceChecked(int which) const = 0;
};

/// The window of a dialog while its DoModal runs: what CDialog asks of it.
class DialogPeer : public WindowPeer {
  public:
    /// Runs OnInitDialog, shows the window and runs its modal loop; the result of the last End.
    virtual int RunModal() = 0;
    /// Ends the modal loop with result once the current handler returns.
    virtual void End(int result) = 0;
    /// Binds member to the first control with id (see DDX_Control); false when the template has none.
    virtual bool BindControl(int id, CWnd& member) = 0;
    /// The window's preview pane, made and placed under the template's controls on the first call.
    virtual PreviewPeer& AttachPreview() = 0;
    /// Before AttachPreview: the pane shall have two check boxes with these texts under its summary line, and
    /// the window room for them.
    virtual void OfferPreviewChoices(const CString& first, const CString& second) = 0;
    /// The pane, or nullptr when none was attached.
    virtual PreviewPeer* Preview() = 0;
};

/// Builds the window of dialog from its template, its controls made and its message map checked; it shows
/// only in RunModal. The Qt port makes it; the portable side needs no Qt header for it.
std::unique_ptr<DialogPeer> MakeDialogWindow(CDialog& dialog, const res::DialogTemplate& dialogTemplate, CWnd* parent);

/// The control with the focus in the innermost open dialog, or nullptr.
CWnd* FocusedWindow();

/// Attaches CWnd objects to their windows; the only way in to CWnd's peer.
class WindowBinding {
  public:
    static void Attach(CWnd& window, WindowPeer* peer);
    static WindowPeer* Peer(const CWnd& window);
    static bool Accepts(const CWnd& window, res::ControlKind kind);
};

} // namespace corvane::ui
