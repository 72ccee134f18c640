// Add Text to File Name: inserts a typed text at the start, before the extension, or beside a selected text.
#pragma once

#include "dialogs/COptionDlg.h"
#include "engine/AddText.h"
#include "platform/ui/CEdit.h"

namespace corvane {

class CAddTextDlg : public COptionDlg {
  public:
    static constexpr int IDC_TEXT_TO_ADD = 1082;
    static constexpr int IDC_SELECTED_TEXT = 1104;
    static constexpr int IDC_ADD = 1105;
    static constexpr int IDC_BEGINNING = 1121;
    static constexpr int IDC_END = 1122;
    static constexpr int IDC_BEFORE_SELECTED = 1123;
    static constexpr int IDC_AFTER_SELECTED = 1124;

    /// Takes the position group's checked id (0 when none); returns its place, AfterSelectedText for any other id.
    static constexpr TextPlace TextPlaceFor(int checkedId) {
        switch (checkedId) {
        case IDC_BEGINNING:
            return TextPlace::Beginning;
        case IDC_END:
            return TextPlace::End;
        case IDC_BEFORE_SELECTED:
            return TextPlace::BeforeSelectedText;
        default:
            return TextPlace::AfterSelectedText;
        }
    }

    explicit CAddTextDlg(CWnd* pParent = nullptr);
    ~CAddTextDlg() override;

  protected:
    const MessageMapBase& GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

    void RunCommand(const BatchContext& context, int commandId) override;
    std::function<void(const BatchContext&)> BatchAside(int commandId) override;
    int PreviewCommand() override;

    void OnAdd();
    void OnChangeTextToAdd();
    void OnBeforeOrAfter();
    void OnBeginningOrEnd();

    /// Reads both boxes and the position group as they stand now.
    AddTextOptions ReadOptions();
    /// Renames the selection through the engine with what the controls hold.
    void AddTextToFiles(const BatchContext& context);

    // Protected so that a test can see which control each one is bound to.
    CEdit m_editSelectedText;
    CEdit m_editTextToAdd;
};

} // namespace corvane
