// Name from Details: new names from a pattern of fields that each file's own details fill in.
#pragma once

#include <variant>
#include <vector>

#include "dialogs/COptionDlg.h"
#include "engine/DetailPattern.h"
#include "engine/DetailsReader.h"
#include "platform/ui/CEdit.h"

namespace corvane {

class CNameFromDetailsDlg : public COptionDlg {
  public:
    // Controls of its template.
    static constexpr int IDC_PATTERN = 1200;
    static constexpr int IDC_ORDER_FILE_LIST = 1210;
    static constexpr int IDC_ORDER_DATE_TAKEN = 1211;
    static constexpr int IDC_ORDER_DATE_MODIFIED = 1212;
    static constexpr int IDC_ORDER_SIZE = 1213;

    /// What the pattern box holds when the dialog opens: every name as it is.
    static constexpr const char* kStartPattern = "{name}";

    explicit CNameFromDetailsDlg(CWnd* pParent = nullptr);
    ~CNameFromDetailsDlg() override;

    /// The details read when the dialog opened, in the file list's order.
    const std::vector<FileDetails>& Details() const { return m_details; }

  protected:
    const MessageMapBase& GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

    void RunCommand(const BatchContext& context, int commandId) override;
    std::function<void(const BatchContext&)> BatchAside(int commandId) override;
    int PreviewCommand() override;
    CString PreviewProblem() override;
    NameSpan BatchNames() const override { return m_orderedNames; }

    void OnRename();
    void OnChangePattern();
    void OnOrder();

    CEdit m_patternEdit;

  private:
    /// Reads the details of the selection off this thread, with the busy cursor and then a progress window;
    /// false when the person cancelled.
    bool ReadDetails();

    DetailsCache m_cache; ///< for the dialog's life
    std::vector<FileDetails> m_details;
    NameList m_orderedNames;
    std::vector<FileDetails> m_orderedDetails;
    std::variant<DetailPattern, PatternError> m_pattern;
};

} // namespace corvane
