// Extension: add, change or remove the extension of every selected name.
#pragma once

#include "dialogs/COptionDlg.h"
#include "engine/Extension.h"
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

    /// Takes the Action group's checked id (0 when none); returns its action, Change (the opening choice) for any
    /// other id.
    static constexpr ExtensionAction ExtensionActionFor(int checkedId) {
        switch (checkedId) {
        case IDC_ADD_EXTENSION:
            return ExtensionAction::Add;
        case IDC_REMOVE_EXTENSION:
            return ExtensionAction::Remove;
        default:
            return ExtensionAction::Change;
        }
    }
    /// Takes the When Adding group's checked id (0 when none); returns its choice, Overwrite for any other id.
    static constexpr WhenAdding WhenAddingFor(int checkedId) {
        switch (checkedId) {
        case IDC_DONT_ADD_NEW:
            return WhenAdding::DontAddNew;
        case IDC_ADD_NEW:
            return WhenAdding::AddNew;
        case IDC_ADD_IF_DIFFERENT:
            return WhenAdding::AddIfDifferent;
        default:
            return WhenAdding::Overwrite;
        }
    }

    explicit CExtensionDlg(CWnd* pParent = nullptr);
    ~CExtensionDlg() override;

  protected:
    const MessageMapBase& GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

    void RunCommand(const BatchContext& context, int commandId) override;
    std::function<void(const BatchContext&)> BatchAside(int commandId) override;
    int PreviewCommand() override;

    void OnChange();
    void OnAddExtension();
    void OnChangeOrRemoveExtension();

    /// Reads the edit box and both groups as they stand now.
    ExtensionOptions ReadOptions();

  private:
    /// The rename pass: renames every entry with what the controls hold.
    void ChangeExtensions(const BatchContext& context);
    void EnableWhenAdding(bool enable);

    CEdit m_extensionEdit;
};

} // namespace corvane
