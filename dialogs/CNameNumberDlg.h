// Name and Number: running numbers, appended to each name or to a new common name, or beside a selected text.
#pragma once

#include "dialogs/COptionDlg.h"
#include "engine/NameNumber.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CEdit.h"

namespace corvane {

class CNameNumberDlg : public COptionDlg {
  public:
    // Control ids of template 133.
    static constexpr int IDC_NEW_FILE_NAME = 1005;
    static constexpr int IDC_START_NUMBER = 1039;
    static constexpr int IDC_NO_SPACES = 1043;
    static constexpr int IDC_SPACES = 1044;
    static constexpr int IDC_CUSTOM = 1045;
    static constexpr int IDC_CUSTOM_SEPARATOR = 1046;
    static constexpr int IDC_BEFORE_NAME = 1049;
    static constexpr int IDC_AFTER_NAME = 1050;
    static constexpr int IDC_OPTIONAL_TEXT = 1079;
    static constexpr int IDC_TEXT_BEFORE = 1080;
    static constexpr int IDC_TEXT_AFTER = 1081;
    static constexpr int IDC_SELECTED_TEXT = 1082;
    static constexpr int IDC_SELECTION_BEFORE = 1083;
    static constexpr int IDC_SELECTION_AFTER = 1084;
    static constexpr int IDC_REMOVE_NUMBERS = 1107;
    static constexpr int IDC_BOTH_SIDES = 1109;
    static constexpr int IDC_NUMBER_POSITION = 1110; ///< group box; its caption tells selection mode
    static constexpr int IDC_BEFORE_LABEL = 1111;
    static constexpr int IDC_AFTER_LABEL = 1112;
    static constexpr int IDC_INSERT_GROUP = 1113;
    static constexpr int IDC_SELECTED_TEXT_LABEL = 1114;
    static constexpr int IDC_NOTE = 1115;
    static constexpr int IDC_NOTE_CONTINUED = 1116;
    static constexpr int IDC_FULLY_RENAME_GROUP = 1117;
    static constexpr int IDC_NEW_FILE_NAME_LABEL = 1118;
    static constexpr int IDC_SELECTION_POSITION = 1119;
    static constexpr int IDC_TEXT_POSITION = 1120;
    static constexpr int IDC_FULLY_RENAME = 3;
    static constexpr int IDC_APPEND = IDOK;

    /// Takes the Number Position group's checked id (0 when none); returns AfterName for After Name, BeforeName
    /// for any other id.
    static constexpr NumberPosition NumberPositionFor(int checkedId) {
        return checkedId == IDC_AFTER_NAME ? NumberPosition::AfterName : NumberPosition::BeforeName;
    }
    /// Takes the Text Position group's checked id (0 when none); returns Before for Before, After for any other id.
    static constexpr TextPosition TextPositionFor(int checkedId) {
        return checkedId == IDC_TEXT_BEFORE ? TextPosition::Before : TextPosition::After;
    }
    /// Takes the Selection Position group's checked id (0 when none); returns Before for Before, After for any
    /// other id.
    static constexpr SelectionPosition SelectionPositionFor(int checkedId) {
        return checkedId == IDC_SELECTION_BEFORE ? SelectionPosition::Before : SelectionPosition::After;
    }
    /// Takes the Separator group's checked id (0 when none); returns NoSpaces for No Spaces, Spaces for Spaces,
    /// Custom for any other id.
    static constexpr SeparatorChoice SeparatorChoiceFor(int checkedId) {
        switch (checkedId) {
        case IDC_NO_SPACES:
            return SeparatorChoice::NoSpaces;
        case IDC_SPACES:
            return SeparatorChoice::Spaces;
        default:
            return SeparatorChoice::Custom;
        }
    }

    explicit CNameNumberDlg(CWnd* pParent = nullptr);
    ~CNameNumberDlg() override;

  protected:
    const MessageMapBase& GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

    void RunCommand(const BatchContext& context, int commandId) override;
    std::function<void(const BatchContext&)> BatchAside(int commandId) override;
    int PreviewCommand() override;

    void OnAppendFileName();
    void OnFullyRenameFile();
    void OnChangeNewFileName();
    void OnChangeSelectedText();
    void OnChangeOptionalText();
    void OnNoSpaces();
    void OnSpaces();
    void OnCustom();
    void OnRemoveAllNumbers();
    void OnSeparateOnBothSides();

    /// Reads the controls as they stand now, disabled ones included.
    NameNumberOptions ReadOptions();
    /// Numbers the selection in this mode with what the controls hold.
    void NumberFiles(const BatchContext& context, NumberMode mode);

    CButton m_checkBothSides;
    CButton m_checkRemoveNumbers;
    CEdit m_editSelectedText;
    CEdit m_editOptionalText;
    CEdit m_editNewFileName;
    CEdit m_editStartNumber;
    CEdit m_editCustomSeparator;
    CButton m_buttonFullyRename;
    CButton m_buttonAppend;

  private:
    /// Enables or disables every control of one of the dialog's control sets at once.
    void EnableSet(std::span<const int> ids, bool enable);
    /// Writes one label set into the Number Position group box and its two radio labels.
    void ShowNumberPositionLabels(std::span<const char* const> labels);
};

} // namespace corvane
