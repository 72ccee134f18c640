// Extension: add, change or remove the extension of every selected name.
#pragma once

#include "dialogs/COptionDlg.h"
#include "platform/ui/CEdit.h"

namespace corvane {

class CExtensionDlg : public COptionDlg {
  public:
    // Controls of template 136.
    static constexpr int IDC_EXTENSION = 1069;
    static constexpr int IDC_ADD_EXTENSION = 1066;
    static constexpr int IDC_CHANGE_EXTENSION = 1067;
    static constexpr int IDC_REMOVE_EXTENSION = 1068;
    static constexpr int IDC_DONT_ADD_NEW = 1072;
    static constexpr int IDC_ADD_NEW = 1073;
    static constexpr int IDC_ADD_IF_DIFFERENT = 1074;
    static constexpr int IDC_OVERWRITE = 1075;
    static constexpr int IDC_CHANGE = 1064;

    explicit CExtensionDlg(CWnd* pParent = nullptr);
    ~CExtensionDlg() override;

  protected:
    const MessageMapBase& GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

    void OnChange();
    void OnAddExtension();
    void OnChangeOrRemoveExtension();

  private:
    /// The rename pass: reads the edit box and both groups, and renames every entry.
    void ChangeExtensions();
    void EnableWhenAdding(bool enable);

    CEdit m_extensionEdit;
};

} // namespace corvane
