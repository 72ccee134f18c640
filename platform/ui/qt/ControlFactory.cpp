/*
 * Turns a control template into the peer object that serves its kind, handing the host, the
 * template and the index on unchanged. The caller owns the result.
 */
#include "platform/ui/qt/ControlFactory.h"

#include <cstdio>
#include <cstdlib>

#include "platform/ui/qt/CheckRadioControl.h"
#include "platform/ui/qt/EditBoxControl.h"
#include "platform/ui/qt/GroupBoxControl.h"
#include "platform/ui/qt/IconControl.h"
#include "platform/ui/qt/LabelControl.h"
#include "platform/ui/qt/ListBoxControl.h"
#include "platform/ui/qt/PushButtonControl.h"

namespace corvane::ui {

std::unique_ptr<ControlPeer> MakeControl(ControlHost& host, const res::ControlTemplate& control, std::size_t index) {
    using res::ControlKind;
    switch (control.kind) {
    case ControlKind::Label:
        return std::make_unique<LabelControl>(host, control, index);
    case ControlKind::GroupBox:
        return std::make_unique<GroupBoxControl>(host, control, index);
    case ControlKind::Icon:
        return std::make_unique<IconControl>(host, control, index);
    case ControlKind::PushButton:
        return std::make_unique<PushButtonControl>(host, control, index);
    // Both kinds share one class, whose constructor looks at the template's kind again to choose
    // the Qt button.
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
        return std::make_unique<CheckRadioControl>(host, control, index);
    case ControlKind::EditBox:
        return std::make_unique<EditBoxControl>(host, control, index);
    case ControlKind::ListBox:
        return std::make_unique<ListBoxControl>(host, control, index);
    }
    // Reached only when kind holds a value outside the cases above, as a damaged template could.
    // The program stops here, so callers never get a null pointer.
    std::fprintf(stderr, "corvane: a template names an unknown control kind (control %d)\n", control.id);
    std::abort();
}

} // namespace corvane::ui
