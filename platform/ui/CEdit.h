// Single-line edit boxes; texts come and go as UTF-8 bytes.
#pragma once

#include "platform/ui/CWnd.h"

namespace corvane {

class CEdit : public CWnd {
  protected:
    bool AcceptsKind(res::ControlKind kind) const override;
};

} // namespace corvane
