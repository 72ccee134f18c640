#include "platform/ui/qt/IconControl.h"

#include <QLabel>

#include "platform/ui/qt/Icons.h"

namespace corvane::ui {

IconControl::IconControl(ControlHost& host, const res::ControlTemplate& control, std::size_t index)
    : ControlPeer(host, control, index) {
    auto* label = new QLabel(&host.Surface());
    label->setPixmap(IconPixmap(LoadIconResource(control.resource), 32));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Attach(label, false);
    label->resize(32, 32); // an icon control takes the size of its icon
}

} // namespace corvane::ui
