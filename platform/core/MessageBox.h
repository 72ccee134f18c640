// Message boxes as the program's code sees them. The dialog layer installs the window that asks; tests
// install a script, so code that asks the user (a failed rename) runs without windows.
#pragma once

#include <functional>

#include "platform/core/CString.h"

namespace corvane {

using UINT = unsigned int;

inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_YESNO = 0x4;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

using MessageBoxHandler = std::function<int(const CString& text, UINT type)>;

/// Shows text with the buttons of type, modal, captioned with the program's name; returns the button pressed.
int AfxMessageBox(const CString& text, UINT type = MB_OK);

/// Replaces the handler behind AfxMessageBox and returns the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

} // namespace corvane
