// A dialog with a preview may be resized: the controls keep their places and the preview takes every pixel
// the window gains.
#pragma once

#include <vector>

#include <QSize>

class QWidget;

namespace corvane::ui {

class PreviewPane;

/// Lets the person resize window, from opening (its size now) up. pane grows by what the window gains; the
/// widgets below it (a message box's buttons) keep their distance to the bottom edge and stay centred, and
/// every other widget stays where it is.
void GiveExtraRoomToPreview(QWidget& window, PreviewPane& pane, QSize opening, const std::vector<QWidget*>& below);

} // namespace corvane::ui
