/*
 * Wraps a one-line Qt edit in a dialog control and turns its signals and focus events into
 * notifications. Typed changes come through textChanged; SetText mutes that path and notifies by
 * itself.
 */
#include "platform/ui/qt/EditBoxControl.h"

#include <climits>

#include <QFocusEvent>
#include <QLineEdit>

#include "platform/ui/qt/Text.h"

namespace corvane::ui {

namespace {

class EditBox final : public QLineEdit {
  public:
    EditBox(EditBoxControl& control, QWidget* parent) : QLineEdit(parent), m_control(control) {}

  protected:
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        // NOTE: a context menu opening is no loss of focus for a dialog's edit box.
        if (event->reason() != Qt::PopupFocusReason) {
            m_control.Notify(EN_KILLFOCUS);
        }
    }

  private:
    EditBoxControl& m_control;
};

} // namespace

EditBoxControl::EditBoxControl(ControlHost& host, const res::ControlTemplate& control, std::size_t index)
    : ControlPeer(host, control, index), m_edit(new EditBox(*this, &host.Surface())) {
    // QLineEdit otherwise cuts text at 32767 characters, so the limit is raised before the first
    // text goes in.
    m_edit->setMaxLength(INT_MAX);
    m_edit->setText(ToQt(Text()));
    QObject::connect(m_edit, &QLineEdit::textChanged, m_edit, [this] {
        if (!m_settingText) {
            Notify(EN_CHANGE);
        }
    });
    Attach(m_edit, true);
}

CString EditBoxControl::GetText() const {
    return FromQt(m_edit->text());
}

void EditBoxControl::SetText(const CString& text) {
    // textChanged fires only when the text differs; muting it and notifying below gives one
    // EN_CHANGE either way, even for equal text.
    m_settingText = true;
    m_edit->setText(ToQt(text));
    m_settingText = false;
    Notify(EN_CHANGE);
}

} // namespace corvane::ui
