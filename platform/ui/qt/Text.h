// Byte strings at the edge of the Qt port: UTF-8 in and out; bytes that are not UTF-8 shown as Latin-1.
#pragma once

#include <string>

#include <QString>

#include "platform/core/CString.h"

namespace corvane::ui {

QString ToQt(const CString& text);
CString FromQt(const QString& text);
/// A file path for Qt's file functions, read as UTF-8.
QString PathToQt(const std::string& path);

} // namespace corvane::ui
