// The dialog font as a QFont (inside the Qt port only).
#pragma once

#include "platform/ui/DialogUnits.h"

#include <QFont>

namespace corvane::ui {

QFont DialogQFont(const DialogFontInfo& info);

} // namespace corvane::ui
