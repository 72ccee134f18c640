// What screen readers are told about the windows, where the widgets' own classes would misstate it.
#pragma once

class QWidget;

namespace corvane::ui {

enum class AccessibleRole { Dialog, Alert, Grouping };

/// Puts the layer's accessible interfaces before Qt's own; once, from StartToolkit.
void InstallAccessibility();

/// Makes a plain widget of the layer (a window, a group box) report role instead of a generic one.
void SetAccessibleRole(QWidget& widget, AccessibleRole role);

} // namespace corvane::ui
