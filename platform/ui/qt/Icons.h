// Icon handles of the program's icon resources, as Qt images.
#pragma once

#include <QIcon>
#include <QPixmap>

#include "platform/ui/Types.h"

namespace corvane::ui {

/// The handle of icon resource id, or nullptr when the program has no such icon.
HICON LoadIconResource(unsigned id);
/// The icon drawn at size (16 or 32); a null pixmap for a null handle.
QPixmap IconPixmap(HICON icon, int size);
/// Both sizes.
QIcon MakeQIcon(HICON icon);

} // namespace corvane::ui
