// The look of every window: the desktop's palette, on the style whose metrics the templates are laid out
// for, with access keys underlined only while Alt is held.
#pragma once

namespace corvane::ui {

/// Sets the application's style and starts watching the Alt key; once, from StartToolkit.
void InstallDesktopStyle();

/// True while Alt is held down in one of the program's windows.
bool AltHeld();

} // namespace corvane::ui
