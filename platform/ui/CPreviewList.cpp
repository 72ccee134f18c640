/*
 * Passes preview requests on to the pane of a dialog's window, and keeps track of which preview
 * message boxes should use. OfferChoices has to come before Attach, which hands both texts to the
 * window and then creates the pane with its callbacks. Without a pane, the forwarding calls do
 * nothing and the queries return 0 or false.
 */
#include "platform/ui/CPreviewList.h"

#include "platform/ui/CDialog.h"
#include "platform/ui/WindowPeer.h"

namespace corvane {

void CPreviewList::Attach(CDialog& dialog, std::function<void()> update, std::function<void()> settle) {
    m_dialog = &dialog;
    // Both callbacks are kept only by the pane, so attaching before the window exists remembers
    // the dialog but drops update and settle.
    if (dialog.m_window) {
        if (m_choices.size() == 2) {
            dialog.m_window->OfferPreviewChoices(m_choices[0], m_choices[1]);
        }
        ui::PreviewPeer& pane = dialog.m_window->AttachPreview();
        pane.SetUpdate(std::move(update));
        pane.SetSettle(std::move(settle));
    }
}

// The pane lives as long as the dialog's window, so it is looked up each time rather than kept.
ui::PreviewPeer* CPreviewList::peer() const {
    // Null before Attach and whenever the dialog has no window, so callers test the result each
    // time.
    return m_dialog && m_dialog->m_window ? m_dialog->m_window->Preview() : nullptr;
}

bool CPreviewList::IsAttached() const {
    return peer() != nullptr;
}

void CPreviewList::Invalidate() {
    if (ui::PreviewPeer* pane = peer()) {
        pane->Schedule();
    }
}

void CPreviewList::Flush() {
    if (ui::PreviewPeer* pane = peer()) {
        pane->Flush();
    }
}

void CPreviewList::Show(const PreviewSource& source, const CString& summary) {
    if (ui::PreviewPeer* pane = peer()) {
        pane->Show(source, summary);
    }
}

std::size_t CPreviewList::ShownRowsEnd() const {
    const ui::PreviewPeer* pane = peer();
    return pane ? pane->ShownRowsEnd() : 0;
}

void CPreviewList::ShowFirstRows(const PreviewSource& source) {
    if (ui::PreviewPeer* pane = peer()) {
        pane->ShowFirstRows(source);
    }
}

void CPreviewList::AwaitSummary() {
    if (ui::PreviewPeer* pane = peer()) {
        pane->AwaitSummary();
    }
}

void CPreviewList::OfferChoices(const CString& first, const CString& second) {
    // Only stored here; a pane that is already attached does not learn of the change.
    m_choices = {first, second};
}

void CPreviewList::EnableChoices(bool first, bool second) {
    if (ui::PreviewPeer* pane = peer()) {
        pane->EnableChoices(first, second);
    }
}

bool CPreviewList::IsChoiceChecked(int which) const {
    const ui::PreviewPeer* pane = peer();
    return pane && pane->IsChoiceChecked(which);
}

namespace {

// The innermost living PreviewInMessageBoxes, or null when there is none.
const PreviewInMessageBoxes* g_current = nullptr;

} // namespace

PreviewInMessageBoxes::PreviewInMessageBoxes(const PreviewSource& source, CString summary)
    : m_source(source), m_summary(std::move(summary)), m_previous(g_current) {
    // Objects form a stack through m_previous: with A alive, creating B makes B current, and
    // destroying B makes A current again.
    g_current = this;
}

PreviewInMessageBoxes::~PreviewInMessageBoxes() {
    // Relies on destruction in reverse order of creation, as nested local scopes give; otherwise a
    // pointer to a destroyed object could be restored.
    g_current = m_previous;
}

void PreviewInMessageBoxes::OfferChoices(CString first, CString second, ChoicesUpdate update) {
    m_choices = {std::move(first), std::move(second)};
    m_update = std::move(update);
}

const PreviewInMessageBoxes* PreviewInMessageBoxes::Current() {
    return g_current;
}

} // namespace corvane
