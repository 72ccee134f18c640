// The look of every window: the desktop's palette, on the style whose metrics the templates are laid out
// for, with access keys underlined only while Alt is held.
#pragma once

class QEvent;

namespace corvane::ui {

/// Sets the application's style and starts watching the Alt key; once, from StartToolkit.
void InstallDesktopStyle();

/// True while Alt is held down in one of the program's windows.
bool AltHeld();

/// Tells the Alt watch of a key event that a filter is about to drop: a busy handler's or a batch's gate
/// swallows keys before the watch sees them, and an Alt released then would leave every underline showing.
void NoteDroppedKey(const QEvent& event);

} // namespace corvane::ui
