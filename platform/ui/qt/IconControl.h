// An icon control: the picture of an icon resource at its own size.
#pragma once

#include "platform/ui/qt/ControlPeer.h"

namespace corvane::ui {

class IconControl final : public ControlPeer {
  public:
    IconControl(ControlHost& host, const res::ControlTemplate& control, std::size_t index);
};

} // namespace corvane::ui
