// Case and Space: one case rule and one spacing rule, applied in two passes over the selection.
#pragma once

#include <vector>

#include "dialogs/COptionDlg.h"
#include "engine/CaseSpace.h"
#include "platform/core/CString.h"
#include "platform/ui/CButton.h"

namespace corvane {

class CCaseSpaceDlg : public COptionDlg {
  public:
    // Controls of template 135.
    static constexpr int IDC_CASE_NO_CHANGE = 1100;
    static constexpr int IDC_LOWERCASE = 1101;
    static constexpr int IDC_UPPERCASE = 1102;
    static constexpr int IDC_CAPITALIZE = 1106;
    static constexpr int IDC_SPACE_NO_CHANGE = 1043;
    static constexpr int IDC_ADD_SPACES_BETWEEN_CAPS = 1062;
    static constexpr int IDC_AND_NUMBERS = 1082;
    static constexpr int IDC_REMOVE_SPACES = 1063;
    static constexpr int IDC_REMOVE_SPACES_AND_CAPITALIZE = 1065;
    static constexpr int IDC_TRIM_SPACES = 1066;
    static constexpr int IDC_SINGLE_SPACING = 1067;
    static constexpr int IDC_CHANGE = 1064;
    static constexpr int IDC_EVERY_LANGUAGE = 1107;

    /// Takes the case group's checked id (0 when none); returns its rule, NoChange for any other id.
    static constexpr CaseRule CaseRuleFor(int checkedId) {
        switch (checkedId) {
        case IDC_LOWERCASE:
            return CaseRule::Lowercase;
        case IDC_UPPERCASE:
            return CaseRule::Uppercase;
        case IDC_CAPITALIZE:
            return CaseRule::Capitalize;
        default:
            return CaseRule::NoChange;
        }
    }
    /// Takes the spacing group's checked id (0 when none); returns its rule, NoChange for any other id.
    static constexpr SpacingRule SpacingRuleFor(int checkedId) {
        switch (checkedId) {
        case IDC_ADD_SPACES_BETWEEN_CAPS:
            return SpacingRule::AddSpacesBetweenCaps;
        case IDC_REMOVE_SPACES:
            return SpacingRule::RemoveSpaces;
        case IDC_REMOVE_SPACES_AND_CAPITALIZE:
            return SpacingRule::RemoveSpacesAndCapitalize;
        case IDC_TRIM_SPACES:
            return SpacingRule::TrimSpaces;
        case IDC_SINGLE_SPACING:
            return SpacingRule::ReduceToSingleSpacing;
        default:
            return SpacingRule::NoChange;
        }
    }

    explicit CCaseSpaceDlg(CWnd* pParent = nullptr);
    ~CCaseSpaceDlg() override;

  protected:
    bool TakesEachFileOnce() const override { return false; } // the case first, then the spacing
    const MessageMapBase& GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

    void RunCommand(const BatchContext& context, int commandId) override;
    std::function<void(const BatchContext&)> BatchAside(int commandId) override;
    int PreviewCommand() override;

    void OnChange();
    void OnAddSpacesBetweenCaps();
    void OnOtherSpacingRule();

    /// Reads both groups, And Numbers (enabled or not) and "Letters of every language", as they stand now.
    CaseSpaceOptions ReadOptions();

  private:
    /// The case pass: reads the case rule and renames every entry by it.
    void ChangeCase(const BatchContext& context);
    /// The spacing pass: reads the spacing rule and And Numbers, and renames every entry from its current name.
    void ChangeSpacing(const BatchContext& context);

    CButton m_andNumbers;
    CButton m_everyLanguage;
    /// Each entry's name as the case pass left it; filled and emptied within one press of "Change".
    std::vector<CString> m_currentNames;
};

} // namespace corvane
