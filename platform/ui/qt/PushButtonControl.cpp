#include "platform/ui/qt/PushButtonControl.h"

#include <QPushButton>

#include "platform/ui/qt/Text.h"

namespace corvane::ui {

namespace {

// The whole face of the button takes the click, up to its edge.
class PushButton final : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace

PushButtonControl::PushButtonControl(ControlHost& host, const res::ControlTemplate& control, std::size_t index)
    : ButtonControl(host, control, index) {
    auto* button = new PushButton(ToQt(Text()), &host.Surface());
    button->setAutoDefault(false);
    button->setDefault((control.style & res::BS_DEFPUSHBUTTON) != 0);
    AttachButton(button);
}

void PushButtonControl::ShowText(const QString& text) {
    // A button that shows an icon in place of its text keeps the text for when the icon goes.
    if (!Icon() || !(Template().style & res::BS_ICON)) {
        ButtonControl::ShowText(text);
    }
}

} // namespace corvane::ui
