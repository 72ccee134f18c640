// What the six option dialogs share: the borrowed selection list and the one way to cancel.
#pragma once

#include <span>

#include "platform/core/CList.h"
#include "platform/core/CString.h"
#include "platform/ui/CDialog.h"

namespace corvane {

class COptionDlg : public CDialog {
  public:
    /// The main window's selection list, borrowed for one showing; never changed or freed here.
    void SetSelectedFiles(const CList<CString>* pSelectedFiles) { m_pSelectedFiles = pSelectedFiles; }

    /// Cancel, Escape and the close box: ends the dialog with IDCANCEL and renames nothing.
    void OnCancel() override;

  protected:
    COptionDlg(UINT templateId, CWnd* pParent) : CDialog(templateId, pParent) {}

    /// The selection list's names in list order; empty when none was set.
    std::span<const CString> SelectedNames() const;

    const CList<CString>* m_pSelectedFiles = nullptr;
};

} // namespace corvane
