/*
 * Shows a dialog's icon as a picture in a label, chosen once at construction. The question,
 * warning and information ids take the widget style's message box icons; other ids are loaded as
 * icon resources.
 */
#include "platform/ui/qt/IconControl.h"

#include <QLabel>
#include <QStyle>

#include "platform/ui/Toolkit.h"
#include "platform/ui/qt/Icons.h"

namespace corvane::ui {

namespace {

QPixmap iconPixmap(const QWidget& widget, unsigned resource) {
    const auto standard = [&](QStyle::StandardPixmap icon) {
        // Asking the label's own style makes these icons match the look of the running desktop,
        // which is why the label must exist before its pixmap is chosen.
        return widget.style()->standardIcon(icon, nullptr, &widget).pixmap(32, 32);
    };
    switch (resource) {
    case IDI_QUESTION:
        return standard(QStyle::SP_MessageBoxQuestion);
    case IDI_WARNING:
        return standard(QStyle::SP_MessageBoxWarning);
    case IDI_INFORMATION:
        return standard(QStyle::SP_MessageBoxInformation);
    default:
        return IconPixmap(LoadIconResource(resource), 32);
    }
}

} // namespace

IconControl::IconControl(ControlHost& host, const res::ControlTemplate& control, std::size_t index)
    : ControlPeer(host, control, index) {
    auto* label = new QLabel(&host.Surface());
    label->setPixmap(iconPixmap(*label, control.resource));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Attach(label, false);
    label->resize(32, 32); // an icon control takes the size of its icon
}

} // namespace corvane::ui
