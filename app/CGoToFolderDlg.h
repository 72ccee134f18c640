// Go to Folder: asks for a folder by its path, typed or pasted.
#pragma once

#include "platform/core/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"

namespace corvane {

class CGoToFolderDlg : public CDialog {
  public:
    static constexpr int IDC_FOLDER_PATH = 1000;

    explicit CGoToFolderDlg(CWnd* pParent = nullptr);
    ~CGoToFolderDlg() override;

    /// What the box held when OK was pressed; before the dialog opens, what the box starts with.
    const CString& Path() const { return m_path; }
    void SetPath(const CString& path) { m_path = path; }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    CEdit m_pathEdit;
    CString m_path;
};

} // namespace corvane
