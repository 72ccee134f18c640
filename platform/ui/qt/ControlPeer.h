// The controls of a dialog: one peer per template entry, holding its widget. This is what every kind has in
// common; each kind is a class of its own (MakeControl picks it), and the window is a ControlHost to them.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/ui/WindowPeer.h"
#include "res/Templates.h"

class QLineEdit;
class QListView;
class QString;
class QWidget;

namespace corvane::ui {

struct BaseUnits;

enum class Direction { Previous, Next };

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
    /// An arrow key on the radio button at template index: the next (or previous) one of its group takes the
    /// focus and is clicked.
    virtual void MoveInRadioGroup(std::size_t, Direction) {}
    /// The control at template index shows a new caption, which may name another control.
    virtual void CaptionChanged(std::size_t) {}

  protected:
    ~ControlHost() = default;
};

class ControlPeer : public WindowPeer {
  public:
    ~ControlPeer() override;
    ControlPeer(const ControlPeer&) = delete;
    ControlPeer& operator=(const ControlPeer&) = delete;

    int Id() const final { return m_template.id; }
    /// The exact bytes last set, or the template's text; an edit box gives what it holds.
    CString GetText() const override { return m_text; }
    void SetToolTip(const CString& text) override;
    /// Shows text (as the kind shows a text) and keeps its bytes.
    void SetText(const CString& text) override;
    bool IsEnabled() const final;
    void Enable(bool enable) final;
    void Focus() final;
    bool HasFocus() const final;
    /// The text messages, which every kind understands, else the kind's own messages; 0 for any other.
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) final;
    void SetAccessibleName(const CString& name) final;
    /// True once the program named the control itself; the layer's names from captions then stay away.
    bool NamedByProgram() const { return m_namedByProgram; }

    const res::ControlTemplate& Template() const { return m_template; }
    res::ControlKind Kind() const { return m_template.kind; }
    std::size_t Index() const { return m_index; }
    QWidget* Widget() const { return m_widget; }

    /// A check box's or radio button's state; false for every other kind, which has none.
    virtual bool IsChecked() const { return false; }
    virtual void SetChecked(bool) {}
    /// The edit box's or the list box's own widget, for typing and clicking into it; nullptr for other kinds.
    virtual QLineEdit* Edit() const { return nullptr; }
    virtual QListView* List() const { return nullptr; }

    /// The object that GetDlgItem gives: the bound member, else a plain CWnd of the layer's own.
    CWnd* Wrapper();
    CWnd* Bound() const { return m_bound; }
    void Bind(CWnd& member);
    void Unbind();

    /// Called by the widgets: a user's action or a change the notification stands for.
    void Notify(Notification code);

    /// Underlines key (a lower-case letter or digit) in the caption, where it shows, while Alt is held.
    void SetAccessKey(char key);
    char AccessKey() const { return m_accessKey; }

  protected:
    ControlPeer(ControlHost& host, const res::ControlTemplate& control, std::size_t index);

    /// Takes the kind's widget, made on Host().Surface(), and places it as the template says: id, size and
    /// place, tab stop (a control that cannot take the focus never gets it) and disabled state.
    void Attach(QWidget* widget, bool focusable);
    ControlHost& Host() const { return m_host; }
    /// The bytes of the text, exactly as set.
    const CString& Text() const { return m_text; }

    /// The kind's own messages.
    virtual LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    /// Shows a new text; a kind that shows none keeps only the bytes.
    virtual void ShowText(const QString& text);
    /// Shows the access key at index of the shown text (-1 for none); a kind without a caption shows none.
    virtual void ShowAccessKey(int) {}
    /// The caption with its access key marked by '&', as a button shows it (literal '&' doubled).
    QString MarkedCaption() const;
    /// Where the access key is in the shown text, -1 when it has none there.
    int AccessKeyIndex() const;

  private:
    ControlHost& m_host;
    const res::ControlTemplate& m_template;
    std::size_t m_index;
    QWidget* m_widget = nullptr;
    CString m_text; ///< exact bytes of a control whose text is not typed (labels, buttons)
    std::unique_ptr<CWnd> m_plain;
    CWnd* m_bound = nullptr;
    char m_accessKey = 0;
    bool m_namedByProgram = false;
};

} // namespace corvane::ui
