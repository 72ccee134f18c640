// A dialog with a preview under its controls may be resized: the controls keep their places and the preview
// takes every pixel the window gains.
#pragma once

#include <QSize>

class QWidget;

namespace corvane::ui {

class PreviewPane;

/// Lets the person resize window, from opening (its size now) up, with pane, which stands under every
/// control and margin pixels from the window's left, right and bottom edges, filling what it gains.
void GiveExtraRoomToPreview(QWidget& window, PreviewPane& pane, QSize opening, int margin);

} // namespace corvane::ui
