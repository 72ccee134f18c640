/*
 * Runs a template-based dialog whose window lives for one DoModal call. The constructor settles
 * the template, DoModal builds the window and runs its loop, and OnOK and OnCancel both leave
 * through EndDialog. The default OnInitDialog calls DoDataExchange, where DDX_Control binds
 * members to controls; an override that relies on those bindings has to call the base version
 * first.
 */
#include "platform/ui/CDialog.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/ui/Toolkit.h"
#include "platform/ui/WindowPeer.h"
#include "res/Templates.h"

namespace corvane {

namespace {

[[noreturn]] void fail(const char* message, unsigned dialog, int id = 0) {
    std::fprintf(stderr, "corvane: dialog %u: %s (control %d)\n", dialog, message, id);
    std::abort();
}

} // namespace

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_templateId(templateId), m_template(res::FindTemplate(templateId)), m_parent(parent) {
    if (!m_template) {
        fail("no such dialog template", templateId);
    }
}

CDialog::CDialog(const res::DialogTemplate& dialogTemplate, CWnd* parent)
    : m_templateId(dialogTemplate.id), m_template(&dialogTemplate), m_parent(parent) {}

CDialog::~CDialog() = default;

int CDialog::DoModal() {
    // The object has a single m_window, so it cannot be opened again from one of its own handlers.
    if (m_window) {
        fail("DoModal while the dialog is already open", m_templateId);
    }
    ui::RequireToolkit();
    // The local pointer owns the window, which is destroyed on return, after RunModal has produced
    // the result. Both constructors leave m_template non-null, so it needs no check here.
    const std::unique_ptr<ui::DialogPeer> window = ui::MakeDialogWindow(*this, *m_template, m_parent);
    return window->RunModal();
}

void CDialog::EndDialog(int result) {
    // Without an open window the result is dropped, not kept for the next DoModal.
    if (m_window) {
        m_window->End(result);
    }
}

bool CDialog::OnInitDialog() {
    CDataExchange exchange(this);
    DoDataExchange(&exchange);
    return true;
}

void CDialog::OnOK() {
    EndDialog(IDOK);
}
void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}
void CDialog::OnShown() {}
void CDialog::DoDataExchange(CDataExchange*) {}
void CDialog::OnNotified(Notification, int) {}

void CDialog::BeforeNotified(Notification, int) {}

void DDX_Control(CDataExchange* pDX, int id, CWnd& member) {
    CDialog* dialog = pDX ? pDX->m_pDlgWnd : nullptr;
    if (!dialog || !dialog->m_window) {
        std::fprintf(stderr, "corvane: DDX_Control for control %d outside a running dialog\n", id);
        std::abort();
    }
    if (!dialog->m_window->BindControl(id, member)) {
        fail("DDX_Control names a control that the template lacks", dialog->m_templateId, id);
    }
}

} // namespace corvane
