#include "platform/ui/qt/ButtonControl.h"

#include <QAbstractButton>

#include "platform/ui/qt/Icons.h"
#include "platform/ui/qt/Text.h"

namespace corvane::ui {

ButtonControl::ButtonControl(ControlHost& host, const res::ControlTemplate& control, std::size_t index)
    : ControlPeer(host, control, index) {}

void ButtonControl::AttachButton(QAbstractButton* button) {
    m_button = button;
    QObject::connect(button, &QAbstractButton::clicked, button, [this] { Notify(BN_CLICKED); });
    Attach(button, true);
}

LRESULT ButtonControl::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case BM_CLICK:
        if (m_button->isEnabled()) {
            m_button->click();
        }
        return 0;
    case BM_SETIMAGE:
        if (wParam == IMAGE_ICON) {
            return reinterpret_cast<LRESULT>(SetButtonIcon(reinterpret_cast<HICON>(lParam)));
        }
        return 0;
    default:
        return 0;
    }
}

void ButtonControl::ShowText(const QString& text) {
    m_button->setText(text);
}

HICON ButtonControl::SetButtonIcon(HICON icon) {
    const HICON previous = m_icon;
    m_icon = icon;
    m_button->setIcon(MakeQIcon(icon));
    if (icon) {
        m_button->setIconSize(QSize(32, 32));
    }
    m_button->setText(icon && (Template().style & res::BS_ICON) ? QString() : ToQt(Text()));
    return previous;
}

} // namespace corvane::ui
