#include "platform/ui/qt/ButtonControl.h"

#include <QAbstractButton>
#include <QKeySequence>

#include "platform/ui/qt/Icons.h"
#include "platform/ui/qt/Text.h"

namespace corvane::ui {

ButtonControl::ButtonControl(ControlHost& host, const res::ControlTemplate& control, std::size_t index)
    : ControlPeer(host, control, index) {}

void ButtonControl::AttachButton(QAbstractButton* button) {
    m_button = button;
    QObject::connect(button, &QAbstractButton::clicked, button, [this] { Notify(BN_CLICKED); });
    Attach(button, true);
    showCaption();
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

void ButtonControl::ShowText(const QString&) {
    showCaption();
}

void ButtonControl::ShowAccessKey(int) {
    showCaption();
}

void ButtonControl::showCaption() {
    m_button->setText(m_icon && (Template().style & res::BS_ICON) ? QString() : MarkedCaption());
    // NOTE: a button grabs its text's mnemonic as a shortcut of its own, which would click it only later
    // (an animated click) and make the window's key for it ambiguous; the window presses access keys itself.
    m_button->setShortcut(QKeySequence());
}

HICON ButtonControl::SetButtonIcon(HICON icon) {
    const HICON previous = m_icon;
    m_icon = icon;
    m_button->setIcon(MakeQIcon(icon));
    if (icon) {
        m_button->setIconSize(QSize(32, 32));
    }
    showCaption();
    return previous;
}

} // namespace corvane::ui
