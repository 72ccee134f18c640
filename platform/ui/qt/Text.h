// Byte strings at the edge of the Qt port: UTF-8 in and out; bytes that are not UTF-8 shown as Latin-1.
#pragma once

#include <string>
#include <string_view>

#include <QString>

#include "platform/core/CString.h"

namespace corvane::ui {

QString ToQt(std::string_view text);
inline QString ToQt(const CString& text) {
    return ToQt(std::string_view(text.str()));
}
CString FromQt(const QString& text);
/// A file path for Qt's file functions, read as UTF-8.
QString PathToQt(const std::string& path);

} // namespace corvane::ui
