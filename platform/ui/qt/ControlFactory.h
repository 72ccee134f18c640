// The one place that knows which class serves which kind of control. A new kind is a class of its own
// (derived from ControlPeer, one header and source) and a line here; the switch lists every kind, so the
// compiler names the one left out.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/ui/qt/ControlPeer.h"

namespace corvane::ui {

std::unique_ptr<ControlPeer> MakeControl(ControlHost& host, const res::ControlTemplate& control, std::size_t index);

} // namespace corvane::ui
