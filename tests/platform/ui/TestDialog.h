// A small dialog of the tests' own: an edit box, two radio groups with a check box inside the first, a
// sorted single-selection list, an extended list and three push buttons. Every notification is logged.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "res/Templates.h"

namespace corvane::testing {

inline constexpr unsigned IDD_TEST = 9001;
inline constexpr int IDC_NAME = 201;
inline constexpr int IDC_ALPHA = 301, IDC_BETA = 302, IDC_EXTRA = 303, IDC_GAMMA = 304;
inline constexpr int IDC_ONE = 311, IDC_TWO = 312;
inline constexpr int IDC_SINGLE = 401, IDC_MULTI = 402;
inline constexpr int IDC_APPLY = 501;

/// The ids of the program's own templates, for a test over each of them.
std::vector<unsigned> BuiltInTemplateIds();
/// A test's name for one of those templates: "Template135".
inline std::string TemplateCaseName(unsigned id) {
    return "Template" + std::to_string(id);
}

/// Registers the test template while it lives.
class TestTemplate {
  public:
    TestTemplate();
    ~TestTemplate();
    TestTemplate(const TestTemplate&) = delete;
    TestTemplate& operator=(const TestTemplate&) = delete;
    static const res::DialogTemplate& Get();
};

class CTestDlg : public CDialog {
  public:
    CTestDlg() : CDialog(IDD_TEST) {}

    std::vector<std::string> m_log;
    std::function<void(CTestDlg&)> m_onInit;  ///< runs at the end of OnInitDialog
    std::function<void(CTestDlg&)> m_onApply; ///< runs when Apply is clicked
    CEdit m_name;
    CButton m_extra;
    CListBox m_single;
    CListBox m_multi;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSysCommand(UINT id, LPARAM lParam) override;
    const MessageMapBase& GetMessageMap() const override;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;

  private:
    template <int Id> void OnClicked() { m_log.push_back("clicked " + std::to_string(Id)); }
    void OnApply();
    void OnChangeName() { m_log.push_back("change 201"); }
    void OnKillFocusName() { m_log.push_back("killfocus 201"); }
    void OnSelChangeSingle() { m_log.push_back("selchange 401"); }
    void OnSelChangeMulti() { m_log.push_back("selchange 402"); }
};

} // namespace corvane::testing
