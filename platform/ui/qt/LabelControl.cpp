#include "platform/ui/qt/LabelControl.h"

#include <QLabel>

#include "platform/ui/qt/Text.h"

namespace corvane::ui {

LabelControl::LabelControl(ControlHost& host, const res::ControlTemplate& control, std::size_t index)
    : ControlPeer(host, control, index), m_label(new QLabel(ToQt(Text()), &host.Surface())) {
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setWordWrap(true);
    Attach(m_label, false);
}

void LabelControl::ShowText(const QString& text) {
    m_label->setText(text);
}

} // namespace corvane::ui
