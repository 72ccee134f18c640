/*
 * Draws and drives check boxes and radio buttons whose checked state the control decides, not Qt.
 * A click reaches the Qt button first, which calls back through nextCheckState into the control;
 * the control toggles itself or asks the host to check it within its group. Qt emits clicked after
 * that, so the handler for BN_CLICKED already finds the new state. Arrow keys on a radio button
 * take a separate path through the host.
 */
#include "platform/ui/qt/CheckRadioControl.h"

#include <algorithm>
#include <type_traits>

#include <QCheckBox>
#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

#include "platform/ui/qt/Text.h"

namespace corvane::ui {

namespace {

// The check box and radio button geometry the templates are laid out for: a 13-pixel box, the text 4 pixels
// after it, both centred vertically. With it every caption fits inside the width its template gives.
constexpr int kIndicator = 13;
constexpr int kIndicatorGap = 4;

template <class Base> class IndicatorButton final : public Base {
  public:
    IndicatorButton(CheckRadioControl& control, QWidget* parent) : Base(parent), m_control(control) {}

    // An empty caption adds neither text nor gap. A caption 40 pixels wide beside a full box gives
    // 13 + 4 + 40 = 57 pixels.
    QSize sizeHint() const override {
        const QFontMetrics metrics(this->font());
        const int text =
            this->text().isEmpty() ? 0 : kIndicatorGap + metrics.size(Qt::TextShowMnemonic, this->text()).width();
        return {indicator() + text, std::max(indicator(), metrics.height())};
    }

  protected:
    // The whole rectangle takes clicks, including the space right of a short caption, which Qt's
    // own check boxes and radio buttons leave out.
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }

    // Replaces Qt's own toggle, so that a button without BS_AUTO keeps its state when clicked.
    void nextCheckState() override { m_control.NextCheckState(); }

    void keyPressEvent(QKeyEvent* event) override {
        // Arrow keys move the check within a radio group, as they do in the desktop's own radio groups.
        if (std::is_same_v<Base, QRadioButton> && !(event->modifiers() & ~Qt::KeypadModifier)) {
            switch (event->key()) {
            case Qt::Key_Up:
            case Qt::Key_Left:
                m_control.MoveInGroup(Direction::Previous);
                return;
            case Qt::Key_Down:
            case Qt::Key_Right:
                m_control.MoveInGroup(Direction::Next);
                return;
            default:
                break;
            }
        }
        Base::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionButton option;
        option.initFrom(this);
        option.state |= this->isChecked() ? QStyle::State_On : QStyle::State_Off;
        if (this->isDown()) {
            option.state |= QStyle::State_Sunken;
        }
        const int box = indicator();
        // Centres the box: in a control 20 pixels high it starts at (20 - 13) / 2 = 3.
        option.rect = QRect(0, (this->height() - box) / 2, box, box);
        constexpr bool radio = std::is_same_v<Base, QRadioButton>;
        this->style()->drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &option,
                                     &painter, this);
        if (this->text().isEmpty()) {
            return;
        }
        const QRect textRect(box + kIndicatorGap, 0, this->width() - box - kIndicatorGap, this->height());
        int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        // The style decides whether access keys are underlined; when they are not, the mark is
        // hidden and not drawn as an ampersand.
        if (!this->style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this)) {
            flags |= Qt::TextHideMnemonic;
        }
        this->style()->drawItemText(&painter, textRect, flags, this->palette(), this->isEnabled(), this->text(),
                                    QPalette::WindowText);
        if (this->hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            // The focus frame hugs the drawn caption with one pixel more on either side, cut to
            // the widget so that a long caption cannot push it outside.
            focus.rect = painter.boundingRect(textRect, flags, this->text()).adjusted(-1, 0, 1, 0) & this->rect();
            this->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }

  private:
    // A control lower than the box gets a box as high as itself.
    int indicator() const { return std::min(kIndicator, this->height()); }

    CheckRadioControl& m_control;
};

} // namespace

// The surface is the button's Qt parent and so owns it, while the button keeps a reference to this
// control for its callbacks.
CheckRadioControl::CheckRadioControl(ControlHost& host, const res::ControlTemplate& control, std::size_t index)
    : ButtonControl(host, control, index) {
    QAbstractButton* button = nullptr;
    if (control.kind == res::ControlKind::RadioButton) {
        auto* radio = new IndicatorButton<QRadioButton>(*this, &host.Surface());
        radio->setText(ToQt(Text()));
        radio->setAutoExclusive(false); // the dialog keeps its groups itself, so none checked is possible
        button = radio;
    } else {
        auto* check = new IndicatorButton<QCheckBox>(*this, &host.Surface());
        check->setText(ToQt(Text()));
        button = check;
    }
    AttachButton(button);
}

bool CheckRadioControl::IsChecked() const {
    return Button().isChecked();
}

// Qt emits no clicked signal for setChecked, so a check set by the program raises no BN_CLICKED.
// For a radio button this leaves the rest of its group untouched; clearing the others goes through
// NextCheckState.
void CheckRadioControl::SetChecked(bool checked) {
    Button().setChecked(checked);
}

void CheckRadioControl::NextCheckState() {
    // Without BS_AUTO the click still notifies BN_CLICKED, and the state stays as it was unless
    // the program sets it.
    if (!(Template().style & res::BS_AUTO)) {
        return;
    }
    if (Kind() == res::ControlKind::RadioButton) {
        Host().CheckRadioInGroup(Index());
    } else {
        Button().setChecked(!Button().isChecked());
    }
}

void CheckRadioControl::MoveInGroup(Direction direction) {
    Host().MoveInRadioGroup(Index(), direction);
}

LRESULT CheckRadioControl::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case BM_GETCHECK:
        return IsChecked() ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        // Any value other than BST_CHECKED clears the check.
        SetChecked(wParam == static_cast<WPARAM>(BST_CHECKED));
        return 0;
    default:
        return ButtonControl::Message(message, wParam, lParam);
    }
}

} // namespace corvane::ui
