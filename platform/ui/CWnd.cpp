/*
 * Forwards each window operation to the WindowPeer that WindowBinding::Attach stores in m_peer.
 * Instance calls reach it through Peer(), which ends the process when none is attached, so a
 * window must be attached before use. GetFocus is static and asks the toolkit layer instead. The
 * pointer is borrowed: nothing here deletes the peer.
 */
#include "platform/ui/CWnd.h"

#include <cstdio>
#include <cstdlib>

#include "platform/ui/WindowPeer.h"

namespace corvane {

const MessageMapBase& CCmdTarget::GetMessageMap() const {
    // Static, so the returned reference outlives the call; one empty map serves every class that
    // doesn't override this.
    static const EmptyMessageMap empty;
    return empty;
}

CWnd::~CWnd() = default;

ui::WindowPeer& CWnd::Peer() const {
    if (!m_peer) {
        // NOTE: a window is used outside its dialog's DoModal, or a member was never bound; going on
        // would act on nothing and let the caller believe it had.
        std::fprintf(stderr, "corvane: a window is used while it does not exist\n");
        std::abort();
    }
    return *m_peer;
}

CWnd* CWnd::GetDlgItem(int id) const {
    return Peer().DlgItem(id);
}
int CWnd::GetDlgCtrlID() const {
    return Peer().Id();
}

bool CWnd::EnableWindow(bool enable) {
    ui::WindowPeer& peer = Peer();
    // Read before Enable overwrites the state: enabling a disabled window returns true.
    const bool wasDisabled = !peer.IsEnabled();
    peer.Enable(enable);
    return wasDisabled;
}

bool CWnd::IsWindowEnabled() const {
    return Peer().IsEnabled();
}
void CWnd::GetWindowText(CString& text) const {
    text = Peer().GetText();
}
int CWnd::GetWindowTextLength() const {
    return Peer().GetText().GetLength();
}
void CWnd::SetWindowText(const CString& text) {
    Peer().SetText(text);
}

CWnd* CWnd::SetFocus() {
    ui::WindowPeer& peer = Peer();
    // Must come before Focus(), or the result would be this window rather than the one that lost
    // the focus.
    CWnd* previous = GetFocus();
    peer.Focus();
    return previous;
}

CWnd* CWnd::GetFocus() {
    return ui::FocusedWindow();
}

void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
    Peer().CheckRadio(firstId, lastId, checkId);
}
int CWnd::GetCheckedRadioButton(int firstId, int lastId) {
    return Peer().CheckedRadio(firstId, lastId);
}
void CWnd::SetAccessibleName(const CString& name) {
    Peer().SetAccessibleName(name);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return Peer().Send(message, wParam, lParam);
}
CMenu* CWnd::GetSystemMenu(bool revert) {
    return Peer().SystemMenu(revert);
}
HICON CWnd::SetIcon(HICON icon, bool bigIcon) {
    return Peer().SetIcon(icon, bigIcon);
}
void CWnd::SetToolTip(const CString& text) {
    Peer().SetToolTip(text);
}
void CWnd::DragAcceptFiles(bool accept) {
    Peer().AcceptDrops(accept);
}
// Dropped paths are discarded unless a subclass overrides this.
void CWnd::OnDropFiles(const std::vector<CString>&) {}
void CWnd::AddShortcut(const CString& keys, UINT id) {
    Peer().AddShortcut(keys, id);
}
bool CWnd::IsIconic() const {
    return Peer().Iconic();
}
void CWnd::OnSysCommand(UINT, LPARAM) {
    // An override must still call Default() for ids it doesn't handle, or Minimize, Restore and
    // Close stop working.
    Default();
}
LRESULT CWnd::Default() {
    return Peer().DefaultProcessing();
}
bool CWnd::AcceptsKind(res::ControlKind) const {
    return true;
}

namespace ui {

void WindowBinding::Attach(CWnd& window, WindowPeer* peer) {
    // Replaces any earlier peer without deleting it; nullptr detaches, after which IsWindow() is
    // false.
    window.m_peer = peer;
}
WindowPeer* WindowBinding::Peer(const CWnd& window) {
    return window.m_peer;
}
bool WindowBinding::Accepts(const CWnd& window, res::ControlKind kind) {
    return window.AcceptsKind(kind);
}

} // namespace ui

} // namespace corvane
