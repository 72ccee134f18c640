// Replace: replaces every occurrence of a text in the base names of the selection.
#pragma once

#include "dialogs/COptionDlg.h"
#include "engine/Replace.h"
#include "platform/ui/CEdit.h"

namespace corvane {

class CReplaceDlg : public COptionDlg {
  public:
    static constexpr int IDC_CHANGE = 1064;
    static constexpr int IDC_EDIT_REPLACE = 1076;
    static constexpr int IDC_EDIT_WITH = 1077;

    explicit CReplaceDlg(CWnd* pParent = nullptr);
    ~CReplaceDlg() override;

  protected:
    const MessageMapBase& GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

    /// Reads both boxes, renames the selection through the engine and ends the dialog with 0.
    void RunCommand(const BatchContext& context, int commandId) override;
    int PreviewCommand() override;

    void OnChange();
    void OnChangeReplace();

    /// Reads both boxes as they stand now.
    ReplaceOptions ReadOptions() const;

    // Protected so that a test can see which control each one is bound to.
    CEdit m_editWith;
    CEdit m_editReplace;
};

} // namespace corvane
