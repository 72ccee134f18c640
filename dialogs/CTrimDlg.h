// Trim: cuts characters from the left, the right or the middle of the selection's base names.
#pragma once

#include "dialogs/COptionDlg.h"
#include "engine/Trim.h"
#include "platform/ui/CEdit.h"

namespace corvane {

// Change is the template's IDOK button, routed through the message map; OnOK is never reached.
class CTrimDlg : public COptionDlg {
  public:
    static constexpr int IDC_TRIM_LEFT = 1130;
    static constexpr int IDC_TRIM_RIGHT = 1131;
    static constexpr int IDC_TRIM_MIDDLE = 1132;
    static constexpr int IDC_HOW_MANY = 1133;
    static constexpr int IDC_FROM = 1134;
    static constexpr int IDC_TO = 1135;

    /// Takes the trim group's checked id (0 when none); returns its choice, Middle for any other id.
    static constexpr TrimChoice TrimChoiceFor(int checkedId) {
        switch (checkedId) {
        case IDC_TRIM_LEFT:
            return TrimChoice::Left;
        case IDC_TRIM_RIGHT:
            return TrimChoice::Right;
        default:
            return TrimChoice::Middle;
        }
    }

    explicit CTrimDlg(CWnd* pParent = nullptr);
    ~CTrimDlg() override;

  protected:
    const MessageMapBase& GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

    void RunCommand(const BatchContext& context, int commandId) override;
    std::function<void(const BatchContext&)> BatchAside(int commandId) override;
    int PreviewCommand() override;

    void OnChange();
    void OnTrimMiddle();
    void OnTrimLeftOrRight();
    void OnChangeHowMany();
    void OnChangeFromOrTo();

    /// Reads the trim group and all three boxes, enabled or not, as they stand now.
    TrimOptions ReadOptions();
    /// Renames the selection through the engine with what the controls hold.
    void TrimFiles(const BatchContext& context);

    // Protected so that a test can see which control each one is bound to.
    CEdit m_editTo;
    CEdit m_editFrom;
    CEdit m_editHowMany;
};

} // namespace corvane
