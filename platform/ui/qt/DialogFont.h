// The dialog font as a QFont (inside the Qt port only).
#pragma once

#include <QFont>

#include "platform/ui/DialogUnits.h"

namespace corvane::ui {

QFont DialogQFont(const DialogFontInfo& info);

} // namespace corvane::ui
