// Byte strings at the edge of the Qt port: UTF-8 in and out; bytes that are not UTF-8 shown as Latin-1.
#pragma once

#include <QString>

#include "platform/core/CString.h"

namespace corvane::ui {

QString ToQt(const CString& text);
CString FromQt(const QString& text);

} // namespace corvane::ui
