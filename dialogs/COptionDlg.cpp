#include "dialogs/COptionDlg.h"

namespace corvane {

void COptionDlg::OnCancel() {
    EndDialog(IDCANCEL);
}

std::span<const CString> COptionDlg::SelectedNames() const {
    return m_pSelectedFiles ? m_pSelectedFiles->Items() : std::span<const CString>();
}

} // namespace corvane
