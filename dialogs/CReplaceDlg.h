// Replace: replaces every occurrence of a text, or every match of a pattern, in the base names of the selection.
#pragma once

#include <optional>

#include "dialogs/COptionDlg.h"
#include "engine/PatternReplace.h"
#include "engine/Replace.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CEdit.h"

namespace corvane {

class CReplaceDlg : public COptionDlg {
  public:
    static constexpr int IDC_CHANGE = 1064;
    static constexpr int IDC_EDIT_REPLACE = 1076;
    static constexpr int IDC_EDIT_WITH = 1077;
    static constexpr int IDC_REGULAR_EXPRESSION = 1078;

    explicit CReplaceDlg(CWnd* pParent = nullptr);
    ~CReplaceDlg() override;

  protected:
    const MessageMapBase& GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

    /// Reads both boxes, renames the selection through the engine and ends the dialog with 0.
    void RunCommand(const BatchContext& context, int commandId) override;
    std::function<void(const BatchContext&)> BatchAside(int commandId) override;
    int PreviewCommand() override;
    /// While "Regular expression" is checked: why the pattern or the replacement cannot run yet, and where.
    CString PreviewProblem() override;

    void OnChange();
    void OnChangeReplace();
    void OnChangeWith();
    void OnRegularExpression();

    /// Reads both boxes as they stand now.
    ReplaceOptions ReadOptions() const;
    bool IsRegularExpression();

    // Protected so that a test can see which control each one is bound to.
    CEdit m_editWith;
    CEdit m_editReplace;
    CButton m_checkRegularExpression;

  private:
    /// Compiles the pattern afresh when the boxes or the check box change, and enables Change by it.
    void UpdateChange();

    std::optional<PatternReplace> m_pattern; ///< while "Regular expression" is checked and the box holds text
};

} // namespace corvane
