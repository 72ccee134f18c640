// The controls of a dialog: one peer per template entry, holding its widget.
#pragma once

#include <cstddef>
#include <memory>

#include <QWidget>

#include "platform/ui/WindowPeer.h"
#include "res/Templates.h"

class QListView;
class QLineEdit;
class QAbstractButton;

namespace corvane::ui {

class ListBoxModel;
class ListBoxPeer;
struct BaseUnits;

/// What a control asks of the window it sits in.
class ControlHost {
  public:
    /// The parent of the controls' widgets.
    virtual QWidget& Surface() = 0;
    /// The base units of the window's font, which place every control.
    virtual const BaseUnits& Base() const = 0;
    /// A control's notification, for the window's message map.
    virtual void Notify(Notification code, int id) = 0;
    /// Checks the radio button at template index and clears the others of its group.
    virtual void CheckRadioInGroup(std::size_t index) = 0;

  protected:
    ~ControlHost() = default;
};

class ControlPeer final : public WindowPeer {
  public:
    ControlPeer(ControlHost& host, const res::ControlTemplate& control, std::size_t index);
    ~ControlPeer() override;

    int Id() const override { return m_template.id; }
    CString GetText() const override;
    void SetText(const CString& text) override;
    bool IsEnabled() const override;
    void Enable(bool enable) override;
    void Focus() override;
    bool HasFocus() const override;
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) override;
    ListPeer* AsList() override;

    const res::ControlTemplate& Template() const { return m_template; }
    res::ControlKind Kind() const { return m_template.kind; }
    std::size_t Index() const { return m_index; }
    QWidget* Widget() const { return m_widget; }
    QAbstractButton* Button() const;
    QLineEdit* Edit() const;
    QListView* List() const;
    ControlHost& Host() const { return m_host; }

    bool IsChecked() const;
    void SetChecked(bool checked);
    HICON SetButtonIcon(HICON icon);

    /// The object that GetDlgItem gives: the bound member, else a plain CWnd of the layer's own.
    CWnd* Wrapper();
    CWnd* Bound() const { return m_bound; }
    void Bind(CWnd& member);
    void Unbind();

    /// Called by the widgets: a user's action or a change the notification stands for.
    void Notify(Notification code);

  private:
    ControlHost& m_host;
    const res::ControlTemplate& m_template;
    std::size_t m_index;
    QWidget* m_widget = nullptr;
    CString m_text; ///< exact bytes of a control whose text is not typed (labels, buttons)
    HICON m_icon = nullptr;
    bool m_settingText = false;
    std::unique_ptr<ListBoxPeer> m_list;
    std::unique_ptr<CWnd> m_plain;
    CWnd* m_bound = nullptr;
};

} // namespace corvane::ui
